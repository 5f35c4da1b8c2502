#pragma once
// GLSL ES 3.00 sources of the GL renderer's programs: lit and unlit meshes
// (instanced), the sky gradient, camera-facing sprites (billboards and
// glows, instanced) and the 2D overlay.
namespace engine::glsl {

extern const char* const meshVertex;
extern const char* const meshFragment;
extern const char* const skyVertex;
extern const char* const skyFragment;
extern const char* const spriteVertex;
extern const char* const spriteFragment;
extern const char* const overlayVertex;
extern const char* const overlayFragment;

}  // namespace engine::glsl
