#pragma once
// A picture on the CPU side: RGBA pixels, 8 bits a channel, rows from the top,
// with its sampling settings. Made empty at a size, from pixels, or from PNG
// or JPEG bytes or files (stb_image). Texture coordinate (0, 0) is the
// bottom-left corner of the picture. The renderer uploads it on first use and
// again after every change (version()). Decoding is safe on any thread;
// changing a texture while a frame draws it is not.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class TextureFilter { Nearest, Linear, Mipmapped };
enum class TextureWrap { Repeat, Clamp };

class Texture {
  public:
    // A texture of the given size in pixels (at least 1 x 1), filled with `rgba`
    // (0xRRGGBBAA; default opaque white).
    Texture(int width, int height, uint32_t rgba = 0xffffffffu);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // A texture holding a copy of `rgba` (width × height × 4 bytes, rows from the top);
    // null when the sizes do not match the data.
    static std::shared_ptr<Texture> fromPixels(int width, int height, const uint8_t* rgba,
                                               size_t bytes);
    // A texture decoded from PNG or JPEG bytes; null when they are not a picture.
    static std::shared_ptr<Texture> fromImage(const void* data, size_t bytes);

    // Replaces the picture with decoded PNG or JPEG bytes; the texture takes the
    // picture's size. False (texture unchanged) when the bytes are not a picture.
    bool loadImage(const void* data, size_t bytes);
    bool loadImage(const std::vector<uint8_t>& bytes) {
        return loadImage(bytes.data(), bytes.size());
    }
    // The same from a file; false when it cannot be read or decoded.
    bool loadFile(const std::string& path);
    // Replaces the whole picture; false (unchanged) when the sizes do not match the data.
    bool setPixels(int width, int height, const uint8_t* rgba, size_t bytes);
    // Overwrites a rectangle (x, y from the top-left); false when it does not fit.
    bool setRegion(int x, int y, int width, int height, const uint8_t* rgba);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // The pixel at (x, y) from the top-left as 0xRRGGBBAA; 0 outside the picture.
    uint32_t pixel(int x, int y) const;

    TextureFilter filter() const { return filter_; }
    void setFilter(TextureFilter f);
    TextureWrap wrap() const { return wrap_; }
    void setWrap(TextureWrap w);

    // Goes up at every change of pixels or settings.
    uint64_t version() const { return version_; }
    // Process-unique id, for the renderer's GPU copy.
    uint64_t id() const { return id_; }

  private:
    int width_, height_;
    std::vector<uint8_t> pixels_;
    TextureFilter filter_ = TextureFilter::Mipmapped;
    TextureWrap wrap_ = TextureWrap::Repeat;
    uint64_t version_ = 1;
    uint64_t id_;
};

}  // namespace engine
