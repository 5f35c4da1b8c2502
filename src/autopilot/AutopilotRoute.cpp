/*
 * Turns a lane's corner points into a polyline on the ground in which each real bend becomes a
 * circular arc touching both of its legs. Near-duplicate points are dropped first, then each inner
 * corner is replaced by sampled arc points, while the first and last points are kept as they are.
 * Straight stretches get no extra points, so the spacing applies to the arcs alone.
 */
#include "autopilot/AutopilotRoute.h"

#include <algorithm>
#include <cmath>

BUSLINE_COMPONENT(AutopilotRoute)

std::vector<glm::vec2> AutopilotRoute::polyline(float spacing) const {
    std::vector<glm::vec2> corners;
    // Points within 1 cm of the last kept one are skipped, because a leg of no length could not be
    // normalized below.
    for (const glm::vec3& p : points)
        if (corners.empty() || glm::length(glm::vec2(p.x, p.z) - corners.back()) > 0.01f) corners.emplace_back(p.x, p.z);
    if (corners.size() < 3) return corners;
    std::vector<glm::vec2> out{corners.front()};
    for (size_t i = 1; i + 1 < corners.size(); ++i) {
        glm::vec2 a = corners[i - 1], b = corners[i], c = corners[i + 1];
        glm::vec2 in = glm::normalize(b - a), outDir = glm::normalize(c - b);
        float turn = std::acos(std::clamp(glm::dot(in, outDir), -1.f, 1.f));
        // A nearly straight corner keeps its point; its tan(turn / 2) would be close to zero, and
        // the radius limit below divides by it.
        if (turn < 0.01f) {
            out.push_back(b);
            continue;
        }
        // Tangent length of the fillet, kept within half of each leg.
        float half = std::tan(turn / 2);
        // Two neighbouring arcs share a leg, so each may use half of it at most. With legs of 8 m
        // and 30 m and a 90 degree turn the tangent is capped at 4 m, which cuts a radius of 10 to
        // 4.
        float maxTangent = 0.5f * std::min(glm::length(b - a), glm::length(c - b));
        float radius = std::min(cornerRadius, maxTangent / half);
        float tangent = radius * half;
        glm::vec2 start = b - in * tangent;
        float cross = in.x * outDir.y - in.y * outDir.x;  // > 0: turning towards +y (counter-clockwise)
        glm::vec2 normal = cross > 0 ? glm::vec2(-in.y, in.x) : glm::vec2(in.y, -in.x);
        glm::vec2 centre = start + normal * radius;
        // A radius of 10 turning 90 degrees is 15.7 m of arc; at a spacing of 1.5 that gives 11
        // steps and so 12 points, both tangent points included.
        int steps = std::max(2, static_cast<int>(std::ceil(radius * turn / spacing)));
        glm::vec2 from = start - centre;
        for (int s = 0; s <= steps; ++s) {
            float angle = (cross > 0 ? 1.f : -1.f) * turn * static_cast<float>(s) / static_cast<float>(steps);
            float cs = std::cos(angle), sn = std::sin(angle);
            out.push_back(centre + glm::vec2(from.x * cs - from.y * sn, from.x * sn + from.y * cs));
        }
    }
    out.push_back(corners.back());
    return out;
}
