/*
 * Keeps a picture's pixels and sampling settings in memory and counts their changes, which tells
 * the renderer when its GPU copy is stale. Files go through loadFile to loadImage, and decoded
 * bytes end in setPixels, the one place where the size changes. Input is checked before anything
 * is stored, so a failed call leaves the old picture in place.
 */
#include "platform/render/Texture.h"

#include <stb_image.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/render/GpuReleaseQueue.h"

namespace engine {

Texture::Texture(int width, int height, uint32_t rgba)
    : width_(std::max(1, width)), height_(std::max(1, height)), id_(GpuReleaseQueue::newId()) {
    pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    // Split by shifts, so the bytes lie in R, G, B, A order whatever the machine's byte order:
    // 0xff800040 gives 255, 128, 0, 64.
    const uint8_t c[4] = {uint8_t(rgba >> 24), uint8_t(rgba >> 16), uint8_t(rgba >> 8),
                          uint8_t(rgba)};
    for (size_t i = 0; i < pixels_.size(); i += 4) std::memcpy(&pixels_[i], c, 4);
}

Texture::~Texture() {
    // Only the id is queued, since the GPU copy belongs to the renderer.
    GpuReleaseQueue::release(GpuReleaseQueue::Kind::Texture, id_);
}

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, const uint8_t* rgba,
                                             size_t bytes) {
    // The single pixel is a placeholder that setPixels replaces.
    auto t = std::make_shared<Texture>(1, 1);
    if (!t->setPixels(width, height, rgba, bytes)) return nullptr;
    return t;
}

std::shared_ptr<Texture> Texture::fromImage(const void* data, size_t bytes) {
    auto t = std::make_shared<Texture>(1, 1);
    if (!t->loadImage(data, bytes)) return nullptr;
    return t;
}

bool Texture::loadImage(const void* data, size_t bytes) {
    // stb_image takes the length as an int, so larger buffers are refused before the cast.
    if (!data || bytes == 0 || bytes > static_cast<size_t>(INT32_MAX)) return false;
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb_image deliver RGBA whatever the file holds; channels receives the
    // file's own count and is not used.
    stbi_uc* decoded = stbi_load_from_memory(static_cast<const stbi_uc*>(data),
                                             static_cast<int>(bytes), &w, &h, &channels, 4);
    if (!decoded) return false;
    // setPixels copies the data, so the decoder's buffer can be freed whether or not it succeeded.
    bool ok = setPixels(w, h, decoded, static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(decoded);
    return ok;
}

bool Texture::loadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    return loadImage(bytes);
}

bool Texture::setPixels(int width, int height, const uint8_t* rgba, size_t bytes) {
    if (width < 1 || height < 1 || !rgba ||
        bytes != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return false;
    width_ = width;
    height_ = height;
    pixels_.assign(rgba, rgba + bytes);
    ++version_;
    return true;
}

bool Texture::setRegion(int x, int y, int width, int height, const uint8_t* rgba) {
    if (!rgba || x < 0 || y < 0 || width < 1 || height < 1 || x + width > width_ ||
        y + height > height_)
        return false;
    for (int row = 0; row < height; ++row)
        std::memcpy(&pixels_[(static_cast<size_t>(y + row) * width_ + x) * 4],
                    rgba + static_cast<size_t>(row) * width * 4, static_cast<size_t>(width) * 4);
    ++version_;
    return true;
}

uint32_t Texture::pixel(int x, int y) const {
    // A fully transparent black pixel also reads as 0, so the result alone does not show that a
    // position was outside.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

void Texture::setFilter(TextureFilter f) {
    filter_ = f;
    // Sampling settings count as a change too, even when the same value is set again.
    ++version_;
}

void Texture::setWrap(TextureWrap w) {
    wrap_ = w;
    ++version_;
}

}  // namespace engine
