#pragma once
// GLSL ES 3.00 sources of the GL renderer's programs: lit and unlit meshes
// (instanced), the sky gradient, camera-facing sprites (billboards and
// glows, instanced) and the 2D overlay.
#include <string>

namespace engine::glsl {

// The mesh program comes in variants, one bit per feature a material uses;
// each is compiled the first time a frame needs it and kept.
enum MeshVariant : unsigned {
    MeshLit = 1,          // ambient and sun light
    MeshPointLights = 2,  // and the few point lights that reach each object
    MeshFog = 4,
    MeshTintMask = 8,  // opaque: the texture's alpha masks the tint
    MeshBoxUv = 16,    // texture coordinates in metres on each face of a box
    MeshTextured = 32,  // without it the surface is its colour alone: no texture fetched
    MeshFogPerVertex = 64,  // with MeshFog: the fog's ramp worked out per vertex, not per pixel
    MeshVariantCount = 128,
};
// A mesh shader's full source for a variant: the version line, its defines, then `body`.
std::string meshSource(const char* body, unsigned variant);

extern const char* const meshVertex;
extern const char* const meshFragment;
extern const char* const skyVertex;
extern const char* const skyFragment;
extern const char* const spriteVertex;
extern const char* const spriteFragment;
extern const char* const overlayVertex;
extern const char* const overlayFragment;
extern const char* const overlayPlainFragment;  // quads without a texture

}  // namespace engine::glsl
