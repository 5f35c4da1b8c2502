// The recorded inputs' file: every kind of entry survives a save and a load,
// and a malformed line is refused with its number.
#include <gtest/gtest.h>

#include <fstream>

#include "autopilot/InputRecording.h"
#include "support/TestPaths.h"

namespace {

using Kind = InputRecording::Kind;

TEST(InputRecordingTest, EveryKindRoundTrips) {
    testsupport::TempDir dir;
    InputRecording out;
    out.add({0, Kind::Race, 1, {}});
    out.add({3, Kind::Steer, -0.5f, {}});
    out.add({7, Kind::Tap, 0, "/HUD/Stop Button"});
    out.add({9, Kind::Press, 0, "/HUD/nitrobutton"});
    out.add({40, Kind::Release, 0, "/HUD/nitrobutton"});
    ASSERT_TRUE(out.save(dir.path / "r.txt"));
    InputRecording in;
    std::string error;
    ASSERT_TRUE(in.load(dir.path / "r.txt", error)) << error;
    ASSERT_EQ(in.entries().size(), out.entries().size());
    for (size_t i = 0; i < in.entries().size(); ++i) {
        EXPECT_EQ(in.entries()[i].frame, out.entries()[i].frame) << i;
        EXPECT_EQ(in.entries()[i].kind, out.entries()[i].kind) << i;
        EXPECT_EQ(in.entries()[i].value, out.entries()[i].value) << i;
        EXPECT_EQ(in.entries()[i].path, out.entries()[i].path) << i;
    }
}

TEST(InputRecordingTest, MalformedLinesAreRefusedWithTheirNumber) {
    testsupport::TempDir dir;
    for (auto [line, message] : {std::pair{"5 press", "line 2: bad entry"}, {"5 release HUD/nitro", "line 2: bad entry"},
                                 {"5 hold /HUD/nitro", "line 2: bad entry"}, {"5 race 2", "line 2: bad entry"},
                                 {"x tap /HUD", "line 2: expected FRAME"}}) {
        {
            std::ofstream f(dir.path / "bad.txt");
            f << "# inputs\n" << line << "\n";
        }
        InputRecording in;
        std::string error;
        EXPECT_FALSE(in.load(dir.path / "bad.txt", error)) << line;
        EXPECT_EQ(error.rfind(message, 0), 0u) << line << ": " << error;
    }
}

}  // namespace
