// The game's own screenshot run of the first level at the default quality:
// 600 frames rendered and swapped, the last one compared with a committed
// reference picture. Software rasterisers round a little differently from
// one CPU to another, so the pictures may differ slightly pixel by pixel but
// not in what they show. To make the picture anew after a deliberate change
// of the look, run this with BUSLINE_WRITE_REFERENCE=1 and look at it.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "support/TestPaths.h"

namespace {

struct Picture {
    int width = 0, height = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels{nullptr, stbi_image_free};
    explicit Picture(const std::filesystem::path& file) {
        int channels = 0;
        pixels.reset(stbi_load(file.c_str(), &width, &height, &channels, 3));
    }
};

TEST(LevelReferenceImage, Frame600OfTheFirstLevelLooksAsCommitted) {
    testsupport::TempDir dir;
    std::filesystem::path shot = dir.path / "level.png";
    std::filesystem::path reference = testsupport::testDir() / "platform/render/gl/reference/level-frame-600.png";
    std::string busline = (testsupport::binaryDir() / "busline").string();
    std::string saved = " --data-dir " + (dir.path / "saved").string();
    // Mode 2, its first level, bus 1: as chosen in the menus.
    for (const char* choice : {"SelectedMode int 2", "CurrentLevel int 0", "SelectedBus int 1"}) {
        std::string set = busline + saved + " --prefs set " + choice;
        ASSERT_EQ(std::system(set.c_str()), 0) << set;
    }
    std::string command = busline + " --scene MYgameplay --screenshot " + shot.string() +
                          " --frames 600 --size 1280x720" + saved + " --log " + (dir.path / "log.txt").string() +
                          " 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    if (std::getenv("BUSLINE_WRITE_REFERENCE")) std::filesystem::copy_file(shot, reference, std::filesystem::copy_options::overwrite_existing);

    Picture actual(shot), expected(reference);
    ASSERT_TRUE(actual.pixels && expected.pixels);
    ASSERT_EQ(actual.width, expected.width);
    ASSERT_EQ(actual.height, expected.height);
    size_t count = static_cast<size_t>(actual.width) * actual.height * 3;
    double sum = 0;
    size_t off = 0;  // pixels more than a fifth of the range apart
    for (size_t i = 0; i < count; i += 3) {
        int worst = 0;
        for (size_t c = 0; c < 3; ++c) {
            int d = std::abs(int(actual.pixels.get()[i + c]) - int(expected.pixels.get()[i + c]));
            sum += d;
            worst = std::max(worst, d);
        }
        if (worst > 51) ++off;
    }
    EXPECT_LT(sum / static_cast<double>(count), 2.0);  // mean difference, of 255
    EXPECT_LT(static_cast<double>(off) / static_cast<double>(count / 3), 0.01);
}

}  // namespace
