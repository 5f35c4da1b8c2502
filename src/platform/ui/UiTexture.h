#pragma once
// CPU-side RGBA8 pictures for the UI: decoded images (PNG, JPEG), the glyph
// atlas of the text renderer and pictures the game makes at run time. The
// renderer uploads a texture when its version changes; the UI never calls GL.
// Pixels are stored row by row from the picture's top row down; texture
// coordinate v = 0 is that first row.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class UiTexture {
  public:
    // A texture of width × height pixels, all transparent black; sizes below 1 become 1.
    UiTexture(int width, int height);

    // Decodes PNG or JPEG bytes; null when they are not a picture (the reason in `error`).
    static std::shared_ptr<UiTexture> fromImageBytes(std::span<const uint8_t> bytes,
                                                     std::string* error = nullptr);
    // Reads and decodes a picture file; null when it cannot (the reason in `error`).
    static std::shared_ptr<UiTexture> fromFile(const std::string& path,
                                               std::string* error = nullptr);

    // Replaces size and pixels with a decoded picture (a texture made first and filled
    // later). False, and the texture unchanged, when the bytes are not a picture.
    bool loadImageBytes(std::span<const uint8_t> bytes, std::string* error = nullptr);

    int width() const { return width_; }
    int height() const { return height_; }
    // width × height × 4 bytes, R G B A, top row first.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // For writers (the glyph atlas): change pixels, then call markChanged().
    std::vector<uint8_t>& mutablePixels() { return pixels_; }
    // Bumps the version so that the renderer uploads the texture again.
    void markChanged() { ++version_; }
    // Resizes, keeping the old pixels at the top-left and clearing the rest.
    void resize(int width, int height);
    // Fills every pixel with one RGBA value (0..255 each).
    void fill(uint8_t r, uint8_t g, uint8_t b, uint8_t a);

    // Goes up on every change of size or pixels.
    uint64_t version() const { return version_; }
    // Unique for the process, never reused: a key for the renderer's caches.
    uint64_t id() const { return id_; }

  private:
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 1;
    uint64_t id_;
};

}  // namespace engine
