/*
 * Draws a RenderFrame with OpenGL ES 3. After init has built the programs and fixed buffers, draw
 * runs each camera pass in turn (opaque batches, sky, shadows, blended batches, billboards, glows)
 * and puts the overlay on top. Meshes and textures are uploaded when a batch first needs them,
 * found again by id, and deleted when the release queue names them. drawPass leaves the pass, its
 * lighting and fog values in members that useMeshVariant and setMeshLighting read. currentMesh_
 * mirrors the mesh program in use, so it is cleared when a pass binds another one.
 */
#include "platform/render/GlRenderer.h"

#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat4x4.hpp>

#include "platform/core/Log.h"
#include "platform/render/GlShaders.h"
#include "platform/render/GpuReleaseQueue.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Overlay.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureLibrary.h"
#include "platform/render/Window.h"

namespace engine {
namespace {

// Per-instance attributes of the mesh program: four matrix columns, a colour
// and the indices of the point lights that reach the instance.
constexpr GLuint modelAttribute = 3, colorAttribute = 7, lightsAttribute = 8;

// Describes the layout of SpriteInstance to GL through offsetof; the buffer itself is filled with
// SpriteInstance arrays as raw bytes. The assert below catches a change in size but not two
// swapped members, so the order must be kept the same by hand.
struct SpriteVertex {
    glm::vec3 center;
    glm::vec2 size;
    glm::vec4 color;
    float upright;
};
static_assert(sizeof(SpriteVertex) == sizeof(SpriteInstance));

}  // namespace

GlRenderer::GlRenderer() = default;

// Without a finished init this makes no GL calls. Otherwise the context must still be current,
// here and for the program members, which delete themselves after this body.
GlRenderer::~GlRenderer() {
    if (!ready_) return;
    for (auto& [id, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vertices);
        glDeleteBuffers(1, &m.indices);
    }
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t.name);
    GLuint buffers[] = {instanceBuffer_, spriteCorners_, spriteInstances_, overlayVertices_,
                        overlayIndices_};
    glDeleteBuffers(5, buffers);
    GLuint arrays[] = {spriteVao_, overlayVao_, emptyVao_};
    glDeleteVertexArrays(3, arrays);
    // The scene target exists only if some frame was drawn at a reduced scale.
    if (sceneFbo_) {
        glDeleteFramebuffers(1, &sceneFbo_);
        glDeleteTextures(1, &sceneColor_);
        glDeleteRenderbuffers(1, &sceneDepth_);
    }
}

// Stops at the first program that fails, with its message in `error`. draw and readPixels do
// nothing until ready_ is set at the very end.
bool GlRenderer::init(std::string& error) {
    // The variant with every feature proves the mesh source; the others follow as frames need them.
    if (!useMeshVariant(glsl::MeshVariantCount - 1).id()) {
        error = lastError_;
        return false;
    }
    if (!skyProgram_.build("sky", glsl::skyVertex, glsl::skyFragment, error) ||
        !spriteProgram_.build("sprite", glsl::spriteVertex, glsl::spriteFragment, error) ||
        !overlayProgram_.build("overlay", glsl::overlayVertex, glsl::overlayFragment, error) ||
        !overlayPlainProgram_.build("overlay plain", glsl::overlayVertex, glsl::overlayPlainFragment, error) ||
        !upscaleProgram_.build("upscale", glsl::upscaleVertex, glsl::upscaleFragment, error))
        return false;
    glGenBuffers(1, &instanceBuffer_);
    glGenVertexArrays(1, &emptyVao_);

    // Sprites: a unit quad of corners, and instance data beside it.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glGenVertexArrays(1, &spriteVao_);
    glBindVertexArray(spriteVao_);
    glGenBuffers(1, &spriteCorners_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteCorners_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &spriteInstances_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteInstances_);
    const GLsizei stride = sizeof(SpriteVertex);
    const GLint sizes[] = {3, 2, 4, 1};
    const size_t offsets[] = {offsetof(SpriteVertex, center), offsetof(SpriteVertex, size),
                              offsetof(SpriteVertex, color), offsetof(SpriteVertex, upright)};
    // Attribute 0, the corner, advances per vertex; 1 to 4 advance once per sprite because of the
    // divisor. The four corners run bottom-left, bottom-right, top-left, top-right, the order a
    // triangle strip needs to make a quad.
    for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(i + 1);
        glVertexAttribPointer(i + 1, sizes[i], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsets[i]));
        glVertexAttribDivisor(i + 1, 1);
    }

    glGenVertexArrays(1, &overlayVao_);
    glBindVertexArray(overlayVao_);
    glGenBuffers(1, &overlayVertices_);
    glGenBuffers(1, &overlayIndices_);
    // Bound before the attributes are described: each glVertexAttribPointer records the buffer
    // that is in GL_ARRAY_BUFFER at that moment, and the vertex array remembers the index buffer.
    glBindBuffer(GL_ARRAY_BUFFER, overlayVertices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayIndices_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex),
                          reinterpret_cast<const void*>(offsetof(OverlayVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex),
                          reinterpret_cast<const void*>(offsetof(OverlayVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex),
                          reinterpret_cast<const void*>(offsetof(OverlayVertex, color)));
    glBindVertexArray(0);

    // Anisotropic filtering in software (Mesa's llvmpipe) costs more than the whole rest of a
    // frame.
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    // The limit may be queried only where the extension exists; elsewhere the enum itself is a GL
    // error. If it is not queried, maxAnisotropy_ keeps its initial value.
    if (extensions && std::strstr(extensions, "GL_EXT_texture_filter_anisotropic") &&
        !Window::isSoftwareRenderer())
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maxAnisotropy_);
    // GL holds an error until it is asked for, so this one check covers all the setup calls above.
    GLenum err = glGetError();
    if (err != GL_NO_ERROR) {
        error = "GL error " + std::to_string(err) + " while setting up the renderer";
        return false;
    }
    ready_ = true;
    return true;
}

// Uploads a mesh the first time its id is seen and afterwards returns the stored buffers without
// looking at the vertices again. The vertex array holds everything that stays the same between
// draws; the per-instance pointers are set by drawBatches.
GlRenderer::GpuMesh& GlRenderer::meshFor(const Mesh& mesh) {
    auto it = meshes_.find(mesh.id());
    if (it != meshes_.end()) return it->second;
    GpuMesh m;
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(Vertex)),
                 mesh.vertices().data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glGenBuffers(1, &m.indices);
    // The vertex array records this binding, so it must be bound by now, and drawBatches need not
    // bind the indices again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(uint32_t)),
                 mesh.indices().data(), GL_STATIC_DRAW);
    m.indexCount = static_cast<GLsizei>(mesh.indices().size());
    // Attributes 3 to 8: four matrix columns, the colour and the light indices. Divisor 1 makes
    // them advance per instance, not per vertex.
    for (GLuint i = 0; i < 6; ++i) {
        glEnableVertexAttribArray(modelAttribute + i);
        glVertexAttribDivisor(modelAttribute + i, 1);
    }
    // Unbound so that a later index buffer binding cannot change this mesh's vertex array.
    glBindVertexArray(0);
    return meshes_.emplace(mesh.id(), m).first->second;
}

// Fills levels 1 and up of the texture bound to GL_TEXTURE_2D; level 0 must be there already.
// `pixels` is a copy of its own because each level is made from the one before, which is then
// thrown away.
void GlRenderer::uploadMipLevels(int width, int height, std::vector<uint8_t> pixels) {
    // Halved by a box filter on the CPU: a software GL builds mip levels by
    // drawing, which first compiles shaders for it (tens of ms a texture).
    for (int level = 1; width > 1 || height > 1; ++level) {
        // GL expects each side to be halved, rounded down and kept at 1 or more, until both are 1:
        // 5 x 3 gives 2 x 1, then 1 x 1. With a level left out, the texture would be incomplete
        // for a mipmapped filter.
        int w = std::max(1, width / 2), h = std::max(1, height / 2);
        std::vector<uint8_t> half(static_cast<size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The clamp matters once a side is down to 1: both samples then take the same row
                // or column. With an odd side the last one is left out: width 5 averages columns 0
                // and 1, then 2 and 3.
                int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
                int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
                for (int c = 0; c < 4; ++c) {
                    auto at = [&](int px, int py) { return pixels[(static_cast<size_t>(py) * width + px) * 4 + c]; };
                    // Adding 2 before dividing by 4 rounds to nearest: 10, 11, 11 and 11 sum to 43
                    // and give 11, where plain division would give 10 and darken each level a
                    // little.
                    half[(static_cast<size_t>(y) * w + x) * 4 + c] =
                        static_cast<uint8_t>((at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1) + 2) / 4);
                }
            }
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, half.data());
        pixels.swap(half);
        width = w;
        height = h;
    }
}

// Returns the GL name for a texture, uploading it when it is new or its version has changed; null
// means the white texture. An upload binds it to the active texture unit, but a texture already up
// to date is not bound, so callers bind the result themselves.
GLuint GlRenderer::textureFor(const Texture* texture) {
    if (!texture) texture = TextureLibrary::white().get();
    GpuTexture& t = textures_[texture->id()];
    if (t.name && t.version == texture->version()) return t.name;
    // A changed texture keeps its GL name and only gets new contents.
    if (!t.name) glGenTextures(1, &t.name);
    glBindTexture(GL_TEXTURE_2D, t.name);
    // Rows are kept from the top; GL's first row is the bottom one.
    const int w = texture->width(), h = texture->height();
    std::vector<uint8_t> flipped(texture->pixels().size());
    const size_t row = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y)
        std::memcpy(&flipped[static_cast<size_t>(h - 1 - y) * row],
                    &texture->pixels()[static_cast<size_t>(y) * row], row);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    GLint wrap = texture->wrap() == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    switch (texture->filter()) {
        case TextureFilter::Nearest:
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            break;
        case TextureFilter::Linear:
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            break;
        case TextureFilter::Mipmapped:
            // Level 0 has been uploaded, so its pixels can be moved from here.
            uploadMipLevels(w, h, std::move(flipped));
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            // Road markings stay readable at a grazing angle.
            if (maxAnisotropy_ > 1)
                glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT,
                                std::min(8.f, maxAnisotropy_));
            break;
    }
    t.version = texture->version();
    return t.name;
}

// Deletes the GL objects of meshes and textures listed in the release queue. It runs at the start
// of draw, when the context is current and no batch of the frame has been drawn yet.
void GlRenderer::releaseDropped() {
    for (const GpuReleaseQueue::Entry& e : GpuReleaseQueue::take()) {
        if (e.kind == GpuReleaseQueue::Kind::Mesh) {
            auto it = meshes_.find(e.id);
            // A mesh that was never drawn has nothing on the GPU to delete.
            if (it == meshes_.end()) continue;
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vertices);
            glDeleteBuffers(1, &it->second.indices);
            meshes_.erase(it);
        } else {
            auto it = textures_.find(e.id);
            if (it == textures_.end()) continue;
            glDeleteTextures(1, &it->second.name);
            textures_.erase(it);
        }
    }
}

// Draws a whole frame and counts its draw calls in frame.stats. Cameras may go to a smaller
// off-screen picture, but the overlay is drawn after the upscale, at full resolution, so text
// stays sharp.
void GlRenderer::draw(RenderFrame& frame) {
    if (!ready_) return;
    releaseDropped();
    frame.stats.drawCalls = 0;
    lastWidth_ = frame.width;
    lastHeight_ = frame.height;
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    glDepthFunc(GL_LEQUAL);
    // The alpha factors ZERO and ONE leave the target's alpha as it was, so blended drawing
    // changes only the colour.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    // A lower render quality draws the cameras into a smaller picture, then scales it up.
    bool scaled = frame.renderScale < 0.999f && !frame.passes.empty();
    // Rounded to whole pixels and at least 1 x 1: 1280 x 720 at scale 0.75 becomes 960 x 540.
    glm::ivec2 scene(std::max(1, static_cast<int>(std::lround(frame.width * frame.renderScale))),
                     std::max(1, static_cast<int>(std::lround(frame.height * frame.renderScale))));
    // Camera viewports are given in full-size pixels; drawPass multiplies them by this to fit the
    // picture it draws into.
    viewportScale_ = scaled ? frame.renderScale : 1.f;
    if (scaled) bindSceneTarget(scene);
    if (frame.passes.empty()) {
        // No camera: a dark screen, as an empty stage.
        glDisable(GL_SCISSOR_TEST);
        // glClear ignores the viewport but obeys the depth mask, and the scissor test when it is
        // on, so both are set to let the whole screen be cleared.
        glViewport(0, 0, frame.width, frame.height);
        glClearColor(0.05f, 0.05f, 0.06f, 1);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (const CameraPass& pass : frame.passes) drawPass(pass, frame.lighting, frame.stats);
    if (scaled) upscaleScene(frame.width, frame.height);
    drawOverlay(frame, frame.stats);
    glBindVertexArray(0);
}

// Binds the off-screen picture for the cameras. Its objects are made on first use, and storage is
// given again only when the size changes, so a steady render scale allocates nothing per frame.
void GlRenderer::bindSceneTarget(glm::ivec2 size) {
    if (!sceneFbo_) {
        glGenFramebuffers(1, &sceneFbo_);
        glGenTextures(1, &sceneColor_);
        glGenRenderbuffers(1, &sceneDepth_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    if (size != sceneSize_) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, sceneColor_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // GL's default minifying filter expects mip levels; without this the single-level texture
        // would be incomplete and sample as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
        sceneSize_ = size;
    }
}

// Stretches the scene picture over the window. It binds framebuffer 0, which stays bound for the
// overlay and for readPixels.
void GlRenderer::upscaleScene(int width, int height) {
    // A textured rectangle rather than glBlitFramebuffer: a software GL's scaling
    // blit costs several times the same filtering done by a plain shader.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    // The window's own depth buffer has not been cleared in a scaled frame, so a depth test here
    // could reject the picture.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    upscaleProgram_.use();
    glUniform1i(upscaleProgram_.uniform("uScene"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneColor_);
    // With no vertex attributes in this array, the vertex shader has to make the six corners, two
    // triangles, by itself.
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    currentMesh_ = nullptr;
}

// Draws one camera's view into its rectangle. Each step relies on the state the one before leaves:
// opaque surfaces fill the depth buffer first, and everything after them is tested against it.
void GlRenderer::drawPass(const CameraPass& pass, const SceneLighting& lighting,
                          FrameStats& stats) {
    // Adding a half before the cut to integers rounds to nearest: 1281 x 0.75 = 960.75 becomes
    // 961. A tiny viewport could round to nothing, so width and height are kept at 1 or more.
    glm::ivec4 v(glm::vec4(pass.viewport) * viewportScale_ + glm::vec4(0.5f));
    v.z = std::max(1, v.z);
    v.w = std::max(1, v.w);
    glViewport(v.x, v.y, v.z, v.w);
    glScissor(v.x, v.y, v.z, v.w);
    // The viewport does not limit glClear; the scissor does. Without it, a camera with a small
    // rectangle would wipe the whole picture.
    glEnable(GL_SCISSOR_TEST);
    // A pixel's distance from the eye is its depth times the length of its ray
    // (x, y, 1): the ray's slope grows by this much per pixel off the centre.
    fogRay_ = glm::vec4(static_cast<float>(v.x) + 0.5f * static_cast<float>(v.z),
                        static_cast<float>(v.y) + 0.5f * static_cast<float>(v.w),
                        2.f / (pass.projection[1][1] * static_cast<float>(v.w)), 0);
    // Makes x - distance * y equal 1 at the fog's start and 0 at its end. For fog from 100 to 300
    // m the pair is 1.5 and 0.005: 1.5 - 0.5 = 1 and 1.5 - 1.5 = 0. The lower bound on the span
    // avoids a division by zero.
    const float fogSpan = std::max(lighting.fogEnd - lighting.fogStart, 1e-3f);
    fogRamp_ = glm::vec2(lighting.fogEnd / fogSpan, 1 / fogSpan);
    glDepthMask(GL_TRUE);
    switch (pass.clear) {
        case CameraClear::Sky:
            // The colour is left alone because drawSky paints it after the opaque batches.
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::Color:
            glClearColor(pass.background.r, pass.background.g, pass.background.b,
                         pass.background.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::Nothing:
            break;
    }

    // A new serial marks the lighting uniforms of all mesh variants as out of date. Clearing
    // currentMesh_ as well makes the first batch go through that check even if it uses the variant
    // that was drawn last.
    ++passSerial_;
    pass_ = &pass;
    lighting_ = &lighting;
    currentMesh_ = nullptr;
    fogEnabled_ = lighting.fog;
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    // Opaque batches arrive sorted near to far and write depth, so the depth test can drop covered
    // fragments of later ones.
    drawBatches(pass.opaque, stats);
    if (pass.clear == CameraClear::Sky) {
        drawSky(pass, lighting, stats);
        // The sky's program is now in use. If currentMesh_ still named the last variant, the next
        // batch using it would skip use() and draw with the sky's program.
        currentMesh_ = nullptr;
    }

    // Shadows lie on the ground: blended, drawn just in front of it.
    glEnable(GL_BLEND);
    // Blended surfaces are tested against the opaque depth but write none, or a near one would cut
    // out others drawn after it.
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-2, -2);
    drawBatches(pass.shadows, stats);
    glDisable(GL_POLYGON_OFFSET_FILL);
    drawBatches(pass.blended, stats);

    glDisable(GL_CULL_FACE);
    // Billboards write depth, unlike the shadows and blended batches before them, so the glows
    // drawn next are tested against them too.
    glDepthMask(GL_TRUE);
    drawSprites(pass, pass.billboards, false, lighting, stats);
    glDepthMask(GL_FALSE);
    // Glows add their light to the picture: overlapping ones only brighten it, so they need no
    // sorting.
    glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
    drawSprites(pass, pass.glows, true, lighting, stats);
    // draw sets the blend function once per frame, so it must be put back here for the next
    // camera.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
}

// Fills what the opaque batches left open. It sets its own depth, blend and cull state, and
// afterwards turns depth writes and culling on again for the steps that follow.
void GlRenderer::drawSky(const CameraPass& pass, const SceneLighting& lighting, FrameStats& stats) {
    skyProgram_.use();
    glm::mat4 inverse = glm::inverse(pass.projection * pass.view);
    glUniformMatrix4fv(skyProgram_.uniform("uInverseViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(inverse));
    glUniform3fv(skyProgram_.uniform("uSkyTop"), 1, glm::value_ptr(lighting.skyTop));
    glUniform3fv(skyProgram_.uniform("uSkyHorizon"), 1, glm::value_ptr(lighting.skyHorizon));
    glUniform3fv(skyProgram_.uniform("uSkyGround"), 1, glm::value_ptr(lighting.skyGround));
    glEnable(GL_DEPTH_TEST);
    // The depth was cleared to 1, the farthest value. LEQUAL lets a fragment at exactly that depth
    // pass, where LESS would reject it.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

// Returns the mesh program for a set of feature bits, building it on first use, and makes it
// current. `variant` is also the index into meshVariants_ and variantPass_, so it must stay below
// glsl::MeshVariantCount.
GlProgram& GlRenderer::useMeshVariant(unsigned variant) {
    std::unique_ptr<GlProgram>& slot = meshVariants_[variant];
    // The slot is filled even when the build fails, so a broken variant is compiled and reported
    // once, not on every frame.
    if (!slot) {
        slot = std::make_unique<GlProgram>();
        std::string vertex = glsl::meshSource(glsl::meshVertex, variant);
        std::string fragment = glsl::meshSource(glsl::meshFragment, variant);
        std::string error;
        if (!slot->build(("mesh variant " + std::to_string(variant)).c_str(), vertex.c_str(), fragment.c_str(), error))
        {
            // During init nothing is logged here; init hands lastError_ to its caller instead.
            lastError_ = error;
            if (ready_) Log::error("cannot build a mesh program: " + error);
        }
    }
    GlProgram& program = *slot;
    if (&program != currentMesh_) {
        program.use();
        currentMesh_ = &program;
        // Uniform values stay with their program, so each variant gets the pass's lighting once,
        // however often batches switch between variants. During init there is no pass yet and this
        // is skipped.
        if (pass_ && variantPass_[variant] != passSerial_) {
            setMeshLighting(program);
            variantPass_[variant] = passSerial_;
        }
    }
    return program;
}

// Sends the values shared by all batches of a pass. The program must be in use already. A variant
// without some feature lacks its uniforms; their location is then -1 and GL ignores the call.
void GlRenderer::setMeshLighting(GlProgram& program) {
    const CameraPass& pass = *pass_;
    const SceneLighting& lighting = *lighting_;
    glm::mat4 viewProjection = pass.projection * pass.view;
    glUniformMatrix4fv(program.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(program.uniform("uAmbient"), 1, glm::value_ptr(lighting.ambient));
    glUniform3fv(program.uniform("uSunDirection"), 1, glm::value_ptr(lighting.sunDirection));
    glUniform3fv(program.uniform("uSunColor"), 1, glm::value_ptr(lighting.sunColor));
    glUniform3fv(program.uniform("uCameraPosition"), 1, glm::value_ptr(pass.position));
    glUniform3fv(program.uniform("uCameraForward"), 1, glm::value_ptr(pass.forward));
    glUniform3fv(program.uniform("uFogColor"), 1, glm::value_ptr(lighting.fogColor));
    glUniform4fv(program.uniform("uFogRay"), 1, glm::value_ptr(fogRay_));
    glUniform2fv(program.uniform("uFogRamp"), 1, glm::value_ptr(fogRamp_));
    glm::vec4 positions[CameraPass::maxPointLights];
    glm::vec3 colors[CameraPass::maxPointLights];
    GLsizei count =
        static_cast<GLsizei>(std::min(pass.pointLights.size(), CameraPass::maxPointLights));
    for (GLsizei i = 0; i < count; ++i) {
        // Position and range share one vec4. The index i is the number that FrameBuilder stored in
        // each instance's `lights`, so the order of pass.pointLights must be kept.
        positions[i] = glm::vec4(pass.pointLights[i].position, pass.pointLights[i].range);
        colors[i] = pass.pointLights[i].color;
    }
    if (count > 0 && program.uniform("uPointPositionRange") >= 0) {
        glUniform4fv(program.uniform("uPointPositionRange"), count, glm::value_ptr(positions[0]));
        glUniform3fv(program.uniform("uPointColor"), count, glm::value_ptr(colors[0]));
    }
    glUniform1i(program.uniform("uTexture"), 0);
}

// Draws each batch with one instanced call. Depth and blend state come from drawPass; the program,
// texture, instance data and, for blended materials, culling are set here.
void GlRenderer::drawBatches(const std::vector<DrawBatch>& batches, FrameStats& stats) {
    for (const DrawBatch& batch : batches) {
        if (batch.instances.empty() || !batch.mesh || batch.mesh->indices().empty()) continue;
        const Material& m = *batch.material;
        bool sprite = m.shader() == Shader::Sprite;
        // Each bit adds a feature to the shader, so a batch pays only for what it uses. The tint
        // bit is left out for blended materials and for textured batches whose instances are all
        // white. A lit, textured, fogged red batch out of reach of point lights gets lit, fog,
        // tint and textured.
        unsigned variant = (m.lit() ? unsigned(glsl::MeshLit) : 0u) | (m.lit() && batch.pointLit ? unsigned(glsl::MeshPointLights) : 0u) |
                           (fogEnabled_ && !sprite ? unsigned(glsl::MeshFog) : 0u) | (m.blended() || (batch.white && m.mainTexture()) ? 0u : unsigned(glsl::MeshTintMask)) |
                           (m.uvMode() == UvMode::Box ? unsigned(glsl::MeshBoxUv) : 0u) |
                           (m.mainTexture() ? unsigned(glsl::MeshTextured) : 0u);
        // FrameBuilder's choice refines the fog bit: None removes it for batches nearer than the
        // fog's start, and Vertex adds the cheaper per-vertex form, but only where fog is on at
        // all.
        if (batch.fog == BatchFog::None) variant &= ~unsigned(glsl::MeshFog);
        else if (batch.fog == BatchFog::Vertex && (variant & glsl::MeshFog)) variant |= glsl::MeshFogPerVertex;
        GlProgram& program = useMeshVariant(variant);
        glm::vec2 scale = m.mainTextureScale(), offset = m.mainTextureOffset();
        if (m.mainTexture()) {
            glUniform4f(program.uniform("uUvTransform"), scale.x, scale.y, offset.x, offset.y);
            glBindTexture(GL_TEXTURE_2D, textureFor(m.mainTexture().get()));
        }
        // Set for each blended batch because the one before may have left culling the other way.
        // Opaque batches keep the culling that drawPass turned on.
        if (m.blended()) {
            // Sprites show both sides; blended lit surfaces keep their back faces culled.
            sprite || batch.shadow ? glDisable(GL_CULL_FACE) : glEnable(GL_CULL_FACE);
        }

        GpuMesh& gpu = meshFor(*batch.mesh);
        glBindVertexArray(gpu.vao);
        // One buffer serves all batches in turn. Giving it new storage each time lets the driver
        // keep the old contents for draws still under way instead of waiting for them.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(batch.instances.size() * sizeof(DrawInstance)),
                     batch.instances.data(), GL_STREAM_DRAW);
        // A mat4 attribute takes four locations, one vec4 column each, 16 bytes apart.
        for (GLuint i = 0; i < 4; ++i)
            glVertexAttribPointer(modelAttribute + i, 4, GL_FLOAT, GL_FALSE, sizeof(DrawInstance),
                                  reinterpret_cast<const void*>(offsetof(DrawInstance, model) +
                                                                i * sizeof(glm::vec4)));
        glVertexAttribPointer(colorAttribute, 4, GL_FLOAT, GL_FALSE, sizeof(DrawInstance),
                              reinterpret_cast<const void*>(offsetof(DrawInstance, color)));
        glVertexAttribPointer(lightsAttribute, 4, GL_FLOAT, GL_FALSE, sizeof(DrawInstance),
                              reinterpret_cast<const void*>(offsetof(DrawInstance, lights)));
        glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batch.instances.size()));
        ++stats.drawCalls;
    }
}

// Draws billboards or glows, one instanced call per texture. The caller sets the depth mask and
// blend function; `additive` only tells the shader which kind it is drawing.
void GlRenderer::drawSprites(const CameraPass& pass, const std::vector<SpriteBatch>& batches,
                             bool additive, const SceneLighting& lighting, FrameStats& stats) {
    if (batches.empty()) return;
    spriteProgram_.use();
    glUniformMatrix4fv(spriteProgram_.uniform("uView"), 1, GL_FALSE, glm::value_ptr(pass.view));
    glUniformMatrix4fv(spriteProgram_.uniform("uProjection"), 1, GL_FALSE,
                       glm::value_ptr(pass.projection));
    glUniform3fv(spriteProgram_.uniform("uCameraPosition"), 1, glm::value_ptr(pass.position));
    glUniform3fv(spriteProgram_.uniform("uCameraForward"), 1, glm::value_ptr(pass.forward));
    // Glows sit a little in front of the lamp they belong to.
    glUniform1f(spriteProgram_.uniform("uPull"), additive ? 0.35f : 0.f);
    glUniform1i(spriteProgram_.uniform("uAdditive"), additive ? 1 : 0);
    glUniform1i(spriteProgram_.uniform("uFog"), lighting.fog ? 1 : 0);
    glUniform3fv(spriteProgram_.uniform("uFogColor"), 1, glm::value_ptr(lighting.fogColor));
    glUniform4fv(spriteProgram_.uniform("uFogRay"), 1, glm::value_ptr(fogRay_));
    glUniform2fv(spriteProgram_.uniform("uFogRamp"), 1, glm::value_ptr(fogRamp_));
    glUniform1i(spriteProgram_.uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteInstances_);
    for (const SpriteBatch& batch : batches) {
        if (batch.sprites.empty()) continue;
        glBindTexture(GL_TEXTURE_2D, textureFor(batch.texture));
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(batch.sprites.size() * sizeof(SpriteInstance)),
                     batch.sprites.data(), GL_STREAM_DRAW);
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(batch.sprites.size()));
        ++stats.drawCalls;
    }
    // Cleared for the same reason as after the sky: the sprite program has replaced the mesh
    // program.
    currentMesh_ = nullptr;
}

// Draws the HUD quads over the finished picture in their given order, since later quads blend over
// earlier ones. All quads go into one vertex and one index buffer, and are then drawn in runs.
void GlRenderer::drawOverlay(const RenderFrame& frame, FrameStats& stats) {
    if (!frame.overlay || frame.overlay->empty()) return;
    const std::vector<OverlayQuad>& quads = frame.overlay->quads();
    // Kept from frame to frame: no allocation once the HUD's size is reached.
    std::vector<OverlayVertex>& vertices = overlayStaging_;
    std::vector<uint32_t>& indices = overlayIndexStaging_;
    vertices.clear();
    indices.clear();
    for (const OverlayQuad& q : quads) {
        uint32_t base = static_cast<uint32_t>(vertices.size());
        for (int i = 0; i < 4; ++i) vertices.push_back({q.corners[i], q.uvs[i], q.color});
        // Two triangles around the quad's corners: the second quad, with base 4, gives 4, 5, 6 and
        // 4, 6, 7.
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    glViewport(0, 0, frame.width, frame.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    for (GlProgram* program : {&overlayProgram_, &overlayPlainProgram_}) {
        program->use();
        glUniform2f(program->uniform("uScreen"), static_cast<float>(frame.width),
                    static_cast<float>(frame.height));
        glUniform1i(program->uniform("uTexture"), 0);
    }
    // The loop above ends with the plain program in use, so this must name the last entry of its
    // list.
    GlProgram* inUse = &overlayPlainProgram_;
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(overlayVao_);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(OverlayVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayIndices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STREAM_DRAW);
    // Runs of quads with the same texture and clip go in one draw call, in order.
    size_t start = 0;
    while (start < quads.size()) {
        size_t end = start + 1;
        // Only neighbours are joined, to keep the drawing order: textures A, A, B, A make three
        // calls, not two.
        while (end < quads.size() && quads[end].texture == quads[start].texture &&
               quads[end].clip == quads[start].clip)
            ++end;
        if (quads[start].clip) {
            const glm::ivec4& c = *quads[start].clip;
            glEnable(GL_SCISSOR_TEST);
            // A negative width or height is a GL error; clamped to 0, the clip simply shows
            // nothing.
            glScissor(c.x, c.y, std::max(0, c.z), std::max(0, c.w));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // Plain colour quads (most of a HUD's panels) fetch no texture.
        GlProgram* program = quads[start].texture ? &overlayProgram_ : &overlayPlainProgram_;
        if (program != inUse) {
            program->use();
            inUse = program;
        }
        if (quads[start].texture) glBindTexture(GL_TEXTURE_2D, textureFor(quads[start].texture.get()));
        // Every quad has six indices, so the run's first quad gives the byte offset: quad 2 starts
        // at 2 * 6 * 4 = 48.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((end - start) * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(start * 6 * sizeof(uint32_t)));
        ++stats.drawCalls;
        start = end;
    }
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
}

// Reads back the picture last drawn as RGBA bytes, top row first. Before init or a first draw it
// returns nothing and sets both sizes to 0. It has to run before the window's buffers are swapped,
// as their contents may be undefined afterwards.
std::vector<uint8_t> GlRenderer::readPixels(int& width, int& height) {
    width = lastWidth_;
    height = lastHeight_;
    if (!ready_ || width <= 0 || height <= 0) {
        width = height = 0;
        return {};
    }
    std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> topDown(bottomUp.size());
    const size_t row = static_cast<size_t>(width) * 4;
    // GL returns the bottom row first: with 720 rows, row 0 of the result is row 719 of what was
    // read.
    for (int y = 0; y < height; ++y)
        std::memcpy(&topDown[static_cast<size_t>(y) * row],
                    &bottomUp[static_cast<size_t>(height - 1 - y) * row], row);
    return topDown;
}

}  // namespace engine
