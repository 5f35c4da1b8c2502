#include "platform/render/MeshLibrary.h"

#include <array>
#include <cmath>
#include <fstream>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <map>
#include <mutex>
#include <sstream>
#include <tuple>

namespace engine {
namespace {

// Our view puts a camera's +x on the right of the screen while it looks
// along +z, so a face seen from outside has its right at normal x up. Faces
// are emitted counter-clockwise as seen from outside (GL's default front).
struct Builder {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;

    // A rectangle facing `normal`, with `up` (half extent) as seen from outside
    // and `halfWidth` to either side; texture u runs to the viewer's right.
    void face(glm::vec3 center, glm::vec3 normal, glm::vec3 up, float halfWidth) {
        glm::vec3 right = glm::normalize(glm::cross(normal, up)) * halfWidth;
        quad({center - right - up, center + right - up, center + right + up, center - right + up},
             normal);
    }
    // Corners bottom-left, bottom-right, top-right, top-left as seen from the front.
    void quad(std::array<glm::vec3, 4> p, glm::vec3 n) {
        static constexpr glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        uint32_t base = static_cast<uint32_t>(vertices.size());
        for (int i = 0; i < 4; ++i) vertices.push_back({p[i], n, uv[i]});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    // Corners counter-clockwise as seen from the front.
    void triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec2 ua, glm::vec2 ub, glm::vec2 uc) {
        glm::vec3 n = glm::normalize(glm::cross(c - a, b - a));
        uint32_t base = static_cast<uint32_t>(vertices.size());
        vertices.push_back({a, n, ua});
        vertices.push_back({b, n, ub});
        vertices.push_back({c, n, uc});
        indices.insert(indices.end(), {base, base + 1, base + 2});
    }
    std::shared_ptr<Mesh> done(const char* name) {
        return std::make_shared<Mesh>(name, std::move(vertices), std::move(indices));
    }
};

const glm::vec3 X{1, 0, 0}, Y{0, 1, 0}, Z{0, 0, 1};

std::shared_ptr<const Mesh> makeBox() {
    Builder b;
    for (glm::vec3 n : {X, -X, Z, -Z}) b.face(n * 0.5f, n, Y * 0.5f, 0.5f);
    b.face(Y * 0.5f, Y, Z * 0.5f, 0.5f);
    b.face(-Y * 0.5f, -Y, Z * 0.5f, 0.5f);
    return b.done("Box");
}

std::shared_ptr<const Mesh> makePlane() {
    Builder b;
    b.face({0, 0, 0}, Y, Z * 0.5f, 0.5f);
    return b.done("Plane");
}

std::shared_ptr<const Mesh> makeQuad() {
    Builder b;
    b.face({0, 0, 0}, -Z, Y * 0.5f, 0.5f);
    return b.done("Quad");
}

std::shared_ptr<Mesh> makeCylinder(int segments) {
    Builder b;
    const float r = 0.5f, tau = glm::two_pi<float>();
    auto ring = [&](float a, float y) { return glm::vec3(r * std::sin(a), y, r * std::cos(a)); };
    auto capUv = [](glm::vec3 p) { return glm::vec2(p.x + 0.5f, p.z + 0.5f); };
    for (int i = 0; i < segments; ++i) {
        float a0 = tau * static_cast<float>(i) / static_cast<float>(segments),
              a1 = tau * static_cast<float>(i + 1) / static_cast<float>(segments);
        // A growing angle moves to the viewer's left, so u runs the other way.
        float u0 = 1 - static_cast<float>(i) / static_cast<float>(segments),
              u1 = 1 - static_cast<float>(i + 1) / static_cast<float>(segments);
        glm::vec3 n0(std::sin(a0), 0, std::cos(a0)), n1(std::sin(a1), 0, std::cos(a1));
        uint32_t base = static_cast<uint32_t>(b.vertices.size());
        b.vertices.push_back({ring(a1, -0.5f), n1, {u1, 0}});
        b.vertices.push_back({ring(a0, -0.5f), n0, {u0, 0}});
        b.vertices.push_back({ring(a0, 0.5f), n0, {u0, 1}});
        b.vertices.push_back({ring(a1, 0.5f), n1, {u1, 1}});
        b.indices.insert(b.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    // The caps are fans around their centres, sharing the rim's corners.
    for (float y : {0.5f, -0.5f}) {
        uint32_t centre = static_cast<uint32_t>(b.vertices.size());
        glm::vec3 n(0, y > 0 ? 1.f : -1.f, 0), middle(0, y, 0);
        b.vertices.push_back({middle, n, capUv(middle)});
        for (int i = 0; i < segments; ++i) {
            glm::vec3 p = ring(tau * static_cast<float>(i) / static_cast<float>(segments), y);
            b.vertices.push_back({p, n, capUv(p)});
        }
        for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
            uint32_t a = centre + 1 + i, c = centre + 1 + (i + 1) % static_cast<uint32_t>(segments);
            if (y > 0) b.indices.insert(b.indices.end(), {centre, c, a});
            else b.indices.insert(b.indices.end(), {centre, a, c});
        }
    }
    return b.done("Cylinder");
}

std::shared_ptr<Mesh> makeSphere(int slices, int stacks) {
    Builder b;
    const float pi = glm::pi<float>(), tau = glm::two_pi<float>();
    for (int j = 0; j <= stacks; ++j) {
        float phi = pi * static_cast<float>(j) / static_cast<float>(stacks);
        for (int i = 0; i <= slices; ++i) {
            float theta = tau * static_cast<float>(i) / static_cast<float>(slices);
            glm::vec3 n(std::sin(phi) * std::sin(theta), -std::cos(phi),
                        std::sin(phi) * std::cos(theta));
            b.vertices.push_back({n * 0.5f, n,
                                  {1 - static_cast<float>(i) / static_cast<float>(slices),
                                   static_cast<float>(j) / static_cast<float>(stacks)}});
        }
    }
    for (int j = 0; j < stacks; ++j)
        for (int i = 0; i < slices; ++i) {
            uint32_t a = static_cast<uint32_t>(j * (slices + 1) + i), c = a + static_cast<uint32_t>(slices) + 1;
            b.indices.insert(b.indices.end(), {a + 1, a, c, a + 1, c, c + 1});
        }
    return b.done("Sphere");
}

// A round shape with two coarser versions for when it looks small. The
// outline of an n-sided circle of radius R pixels strays R (1 - cos(pi / n))
// from the true one: 10 sides keep that under a pixel up to 40 pixels
// across, 6 sides up to 15.
std::shared_ptr<const Mesh> withDetailLevels(std::shared_ptr<Mesh> fine, std::shared_ptr<Mesh> middle,
                                             std::shared_ptr<Mesh> coarse, glm::vec3 detailAxes) {
    middle->setCoarser(std::move(coarse), 15, detailAxes);
    fine->setCoarser(std::move(middle), 40, detailAxes);
    return fine;
}

std::shared_ptr<const Mesh> makeCylinder() {
    return withDetailLevels(makeCylinder(16), makeCylinder(10), makeCylinder(6), {1, 0, 1});
}

std::shared_ptr<const Mesh> makeSphere() {
    return withDetailLevels(makeSphere(16, 12), makeSphere(10, 8), makeSphere(6, 4), {1, 1, 1});
}

std::shared_ptr<const Mesh> makeRamp() {
    Builder b;
    glm::vec3 fl(-0.5f, -0.5f, -0.5f), fr(0.5f, -0.5f, -0.5f);      // low front edge
    glm::vec3 bl(-0.5f, -0.5f, 0.5f), br(0.5f, -0.5f, 0.5f);        // back of the floor
    glm::vec3 tl(-0.5f, 0.5f, 0.5f), tr(0.5f, 0.5f, 0.5f);          // top back edge
    b.quad({fl, fr, tr, tl}, glm::normalize(glm::vec3(0, 1, -1)));  // slope
    b.quad({br, bl, tl, tr}, Z);                                    // back
    b.quad({fr, fl, bl, br}, -Y);                                   // floor
    b.triangle(fr, br, tr, {0, 0}, {1, 0}, {1, 1});                 // +x side
    b.triangle(bl, fl, tl, {0, 0}, {1, 0}, {0, 1});                 // -x side
    return b.done("Ramp");
}

// Never destroyed, like the texture cache (see GpuReleaseQueue).
struct Files {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const Mesh>> meshes;
};
Files& files() {
    static Files* f = new Files;
    return *f;
}

}  // namespace

const std::vector<std::pair<std::string, BuiltinMesh>>& MeshLibrary::names() {
    static const std::vector<std::pair<std::string, BuiltinMesh>> table = {
        {"Box", BuiltinMesh::Box},       {"Cylinder", BuiltinMesh::Cylinder},
        {"Plane", BuiltinMesh::Plane},   {"Quad", BuiltinMesh::Quad},
        {"Sphere", BuiltinMesh::Sphere}, {"Ramp", BuiltinMesh::Ramp},
    };
    return table;
}

std::shared_ptr<const Mesh> MeshLibrary::builtin(BuiltinMesh shape) {
    static const auto* shapes = new std::array<std::shared_ptr<const Mesh>, 6>{
        makeBox(), makeCylinder(), makePlane(), makeQuad(), makeSphere(), makeRamp()};
    return (*shapes)[static_cast<size_t>(shape)];
}

std::shared_ptr<const Mesh> MeshLibrary::load(const std::string& path, std::string& error) {
    {
        std::lock_guard lock(files().mutex);
        if (auto it = files().meshes.find(path); it != files().meshes.end()) return it->second;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto mesh = parseObj(text.str(), path, error);
    if (!mesh) {
        error = path + ": " + error;
        return nullptr;
    }
    std::lock_guard lock(files().mutex);
    files().meshes[path] = mesh;
    return mesh;
}

std::shared_ptr<const Mesh> MeshLibrary::parseObj(const std::string& text, const std::string& name,
                                                  std::string& error) {
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uvs;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::map<std::tuple<int, int, int>, uint32_t> seen;
    std::vector<bool> needsNormal;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    auto fail = [&](const std::string& what) {
        error = "line " + std::to_string(lineNumber) + ": " + what;
        return nullptr;
    };
    // OBJ indices count from 1; negative ones count back from the end.
    auto resolve = [](int index, size_t count) {
        return index < 0 ? static_cast<int>(count) + index : index - 1;
    };
    while (std::getline(lines, line)) {
        ++lineNumber;
        std::istringstream words(line);
        std::string tag;
        if (!(words >> tag) || tag[0] == '#') continue;
        if (tag == "v" || tag == "vn") {
            glm::vec3 p;
            if (!(words >> p.x >> p.y >> p.z)) return fail("expected three numbers");
            // OBJ files come from right-handed tools; mirroring x keeps the model's
            // look (its left stays on its left) and its front faces in our view.
            p.x = -p.x;
            (tag == "v" ? positions : normals).push_back(p);
        } else if (tag == "vt") {
            glm::vec2 t;
            if (!(words >> t.x >> t.y)) return fail("expected two numbers");
            uvs.push_back(t);
        } else if (tag == "f") {
            std::vector<uint32_t> corners;
            std::string corner;
            while (words >> corner) {
                int v = 0, t = 0, n = 0;
                char slash;
                std::istringstream c(corner);
                if (!(c >> v)) return fail("bad face corner \"" + corner + "\"");
                if (c >> slash) {
                    if (c.peek() != '/') c >> t;
                    if (c >> slash) c >> n;
                }
                int vi = resolve(v, positions.size());
                int ti = t ? resolve(t, uvs.size()) : -1;
                int ni = n ? resolve(n, normals.size()) : -1;
                if (vi < 0 || vi >= static_cast<int>(positions.size()) ||
                    ti >= static_cast<int>(uvs.size()) || ni >= static_cast<int>(normals.size()) ||
                    (t && ti < 0) || (n && ni < 0))
                    return fail("face corner \"" + corner + "\" points past the list");
                auto key = std::make_tuple(vi, ti, ni);
                auto it = seen.find(key);
                if (it == seen.end()) {
                    Vertex vertex{positions[vi], ni >= 0 ? normals[ni] : glm::vec3(0.f),
                                  ti >= 0 ? uvs[ti] : glm::vec2(0.f)};
                    it = seen.emplace(key, static_cast<uint32_t>(vertices.size())).first;
                    vertices.push_back(vertex);
                    needsNormal.push_back(ni < 0);
                }
                corners.push_back(it->second);
            }
            if (corners.size() < 3) return fail("a face needs three corners");
            for (size_t i = 1; i + 1 < corners.size(); ++i)
                indices.insert(indices.end(), {corners[0], corners[i], corners[i + 1]});
        }
        // Other tags (o, g, s, usemtl, mtllib) do not change the shape.
    }
    if (indices.empty()) {
        error = "no faces";
        return nullptr;
    }
    // Corners without a normal get the sum of their faces' normals.
    for (size_t i = 0; i < indices.size(); i += 3) {
        Vertex &a = vertices[indices[i]], &b = vertices[indices[i + 1]],
               &c = vertices[indices[i + 2]];
        glm::vec3 n = glm::cross(c.position - a.position, b.position - a.position);
        for (uint32_t k : {indices[i], indices[i + 1], indices[i + 2]})
            if (needsNormal[k]) vertices[k].normal += n;
    }
    for (size_t k = 0; k < vertices.size(); ++k)
        if (needsNormal[k]) {
            float len = glm::length(vertices[k].normal);
            vertices[k].normal = len > 0 ? vertices[k].normal / len : glm::vec3(0, 1, 0);
        }
    return std::make_shared<Mesh>(name, std::move(vertices), std::move(indices));
}

}  // namespace engine
