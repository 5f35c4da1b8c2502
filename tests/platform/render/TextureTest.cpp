// Textures from pixels and from PNG or JPEG bytes, as the icon and consent
// pictures arrive: a 512 x 512 texture takes the size of the picture loaded
// into it, and bytes that are not a picture leave it as it was.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <vector>

#include "platform/render/ProceduralTextures.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureLibrary.h"
#include "support/TestPaths.h"

using engine::Texture;

namespace {

// A 4 x 2 picture: red, green, blue, white over black, grey, yellow, half-transparent cyan.
std::vector<uint8_t> samplePixels() {
    // Four bytes a pixel in the order red, green, blue, alpha, top row first: 4 x 2 x 4 = 32
    // bytes, the second row starting at byte 16.
    return {255, 0, 0, 255, 0,   255, 0,   255, 0,   0,   255, 255, 255, 255, 255, 255,
            0,   0, 0, 255, 128, 128, 128, 255, 255, 255, 0,   255, 0,   255, 255, 128};
}

std::vector<uint8_t> encode(bool jpeg) {
    std::vector<uint8_t> out;
    // stb takes a plain function pointer, so the lambda captures nothing and gets the vector
    // through the context argument. It appends, because the writer may hand over its output in
    // several pieces.
    auto sink = [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::vector<uint8_t>*>(context);
        bytes->insert(bytes->end(), static_cast<uint8_t*>(data),
                      static_cast<uint8_t*>(data) + size);
    };
    std::vector<uint8_t> px = samplePixels();
    if (jpeg) {
        // JPEG has no alpha and blurs colour; a flat 16 x 16 orange block survives well enough.
        std::vector<uint8_t> flat(16 * 16 * 3);
        for (size_t i = 0; i < flat.size(); i += 3)
            flat[i] = 240, flat[i + 1] = 130, flat[i + 2] = 20;
        stbi_write_jpg_to_func(sink, &out, 16, 16, 3, flat.data(), 95);
    } else {
        // The last argument is the row stride in bytes: 4 pixels x 4 channels = 16.
        stbi_write_png_to_func(sink, &out, 4, 2, 4, px.data(), 16);
    }
    return out;
}

TEST(TextureTest, PngBytesReplaceA512TextureWithThePicture) {
    Texture t(512, 512);
    // Taken before the load, so the last check can see that new pixels raised it.
    uint64_t version = t.version();
    std::vector<uint8_t> png = encode(false);
    ASSERT_TRUE(t.loadImage(png));
    EXPECT_EQ(t.width(), 4);
    EXPECT_EQ(t.height(), 2);
    EXPECT_EQ(t.pixels(), samplePixels());
    // pixel() packs red into the top byte and alpha into the lowest: cyan 0, 255, 255 with alpha
    // 128 reads 0x00ffff80.
    EXPECT_EQ(t.pixel(3, 1), 0x00ffff80u);
    EXPECT_GT(t.version(), version);
}

TEST(TextureTest, JpegBytesDecode) {
    // Both encoded vectors are temporaries that live until the end of this statement, so the
    // pointer stays valid through the call.
    auto t = Texture::fromImage(encode(true).data(), encode(true).size());
    ASSERT_TRUE(t);
    ASSERT_EQ(t->width(), 16);
    uint32_t p = t->pixel(8, 8);
    // JPEG is lossy, hence 6 levels of tolerance; alpha is exact because a picture without it
    // decodes as opaque.
    EXPECT_NEAR(int(p >> 24), 240, 6);
    EXPECT_NEAR(int((p >> 16) & 0xff), 130, 6);
    EXPECT_NEAR(int((p >> 8) & 0xff), 20, 6);
    EXPECT_EQ(p & 0xff, 255u);
}

TEST(TextureTest, BytesThatAreNotAPictureLeaveTheTextureAlone) {
    Texture t(512, 512, 0x102030ffu);
    std::vector<uint8_t> png = encode(false);
    // Twenty bytes keep the 8-byte PNG signature but end inside the header chunk, after the width,
    // so the data starts like a picture and then breaks off.
    std::vector<uint8_t> cut(png.begin(), png.begin() + 20);
    std::vector<uint8_t> text = {'<', 'h', 't', 'm', 'l', '>'};
    for (const auto& bad : {cut, text, std::vector<uint8_t>{}}) {
        EXPECT_FALSE(t.loadImage(bad));
        EXPECT_EQ(t.width(), 512);
        // The far corner still has the fill colour, and lies inside only if the size is still 512.
        EXPECT_EQ(t.pixel(511, 511), 0x102030ffu);
    }
    EXPECT_FALSE(t.loadFile("/no/such/picture.png"));
}

TEST(TextureTest, PixelsAndRegionsCheckTheirSizes) {
    std::vector<uint8_t> px = samplePixels();
    // 4 x 3 pixels need 48 bytes and only 32 are given.
    EXPECT_FALSE(Texture::fromPixels(4, 3, px.data(), px.size()));
    auto t = Texture::fromPixels(4, 2, px.data(), px.size());
    ASSERT_TRUE(t);
    const uint8_t magenta[8] = {255, 0, 255, 255, 255, 0, 255, 255};
    // Covers x 2 and 3 of the second row; the grey at x 1 beside it must stay.
    EXPECT_TRUE(t->setRegion(2, 1, 2, 1, magenta));
    EXPECT_EQ(t->pixel(3, 1), 0xff00ffffu);
    EXPECT_EQ(t->pixel(1, 1), 0x808080ffu);
    // Starting at x 3, two pixels would end at 5, past the width of 4.
    EXPECT_FALSE(t->setRegion(3, 1, 2, 1, magenta));
}

TEST(TextureTest, LibraryMakesBuiltinsAndReadsFilesOnce) {
    std::string error;
    for (const std::string& name : engine::ProceduralTextures::names()) {
        auto t = engine::TextureLibrary::get("builtin:" + name, error);
        ASSERT_TRUE(t) << name;
        // Compares pointers: the second call must return the same texture, not an equal copy.
        EXPECT_EQ(engine::TextureLibrary::get("builtin:" + name, error), t);
    }
    EXPECT_FALSE(engine::TextureLibrary::get("builtin:marble", error));
    EXPECT_EQ(error, "no builtin texture \"builtin:marble\"");
    EXPECT_FALSE(engine::TextureLibrary::get("textures/missing.png", error));
    EXPECT_NE(error.find("cannot read a PNG or JPEG picture"), std::string::npos);
}

}  // namespace
