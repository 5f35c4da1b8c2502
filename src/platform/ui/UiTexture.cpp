/*
 * Holds a picture as a plain RGBA byte array and replaces, resizes or fills it. Files go through
 * fromFile() to fromImageBytes() to loadImageBytes(), which does the decoding and writes the
 * members only once that has succeeded. Each change made here ends in markChanged(), so a reader
 * can compare versions to see that its copy is out of date.
 */
#include "platform/ui/UiTexture.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>

#include "stb_image.h"

namespace engine {
namespace {
// Atomic, so textures made on different threads still get different ids. Counting starts at 1, so
// 0 is not handed out.
std::atomic<uint64_t> g_nextId{1};
}

UiTexture::UiTexture(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(static_cast<size_t>(width_) * height_ * 4, 0),
      id_(g_nextId++) {}

bool UiTexture::loadImageBytes(std::span<const uint8_t> bytes, std::string* error) {
    // stb_image takes the length as an int, so larger inputs are refused before the cast.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
        if (error) *error = "no picture data";
        return false;
    }
    int w = 0, h = 0, channels = 0;
    stbi_uc* data =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) {
        if (error) *error = std::string("not a picture: ") + stbi_failure_reason();
        return false;
    }
    width_ = w;
    height_ = h;
    pixels_.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    markChanged();
    return true;
}

std::shared_ptr<UiTexture> UiTexture::fromImageBytes(std::span<const uint8_t> bytes,
                                                     std::string* error) {
    auto texture = std::make_shared<UiTexture>(1, 1);
    if (!texture->loadImageBytes(bytes, error)) return nullptr;
    return texture;
}

std::shared_ptr<UiTexture> UiTexture::fromFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read " + path;
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    std::string reason;
    auto texture = fromImageBytes(bytes, &reason);
    if (!texture && error) *error = path + ": " + reason;
    return texture;
}

void UiTexture::resize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Rows change their length, so they are copied one by one into a new buffer. Going from 4x4 to
    // 6x2 copies two rows of 16 bytes into rows of 24, and the last 8 bytes of each stay zero.
    std::vector<uint8_t> resized(static_cast<size_t>(width) * height * 4, 0);
    int rows = std::min(height, height_);
    size_t rowBytes = static_cast<size_t>(std::min(width, width_)) * 4;
    for (int y = 0; y < rows; ++y)
        std::memcpy(&resized[static_cast<size_t>(y) * width * 4],
                    &pixels_[static_cast<size_t>(y) * width_ * 4], rowBytes);
    width_ = width;
    height_ = height;
    pixels_ = std::move(resized);
    markChanged();
}

void UiTexture::fill(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = r;
        pixels_[i + 1] = g;
        pixels_[i + 2] = b;
        pixels_[i + 3] = a;
    }
    markChanged();
}

}  // namespace engine
