// The recording's file: every kind of entry, the walking stick's two values
// and a held control among them, reads back as written, and a malformed line is refused with
// its number.
#include <gtest/gtest.h>

#include <fstream>

#include "autopilot/InputRecording.h"
#include "support/TestWorld.h"

namespace {

// The text format is held from both sides: one test saves a list of entries and loads it into a
// second object, the other gives load single bad lines it must reject. Each file lives in a
// temporary folder.
TEST(InputRecording, EveryKindReadsBackAsWritten) {
    testsupport::TempDir dir;
    InputRecording written;
    written.add({3, InputRecording::Kind::Race, 1, 0, {}});
    written.add({4, InputRecording::Kind::Steer, -0.34f, 0, {}});
    written.add({9, InputRecording::Kind::Walk, 0.62f, -0.78f, {}});
    written.add({10, InputRecording::Kind::Walk, 0, 0, {}});
    written.add({12, InputRecording::Kind::Tap, 0, 0, "/HUD/Enter Button"});
    written.add({14, InputRecording::Kind::Press, 0, 0, "/HUD/nitrobutton"});
    written.add({40, InputRecording::Kind::Release, 0, 0, "/HUD/nitrobutton"});
    ASSERT_TRUE(written.save(dir.path / "in.txt"));
    InputRecording read;
    std::string error;
    ASSERT_TRUE(read.load(dir.path / "in.txt", error)) << error;
    // The loop indexes both lists by i, so a difference in length has to end the test here.
    ASSERT_EQ(read.entries().size(), written.entries().size());
    for (size_t i = 0; i < read.entries().size(); ++i) {
        const auto &a = written.entries()[i], &b = read.entries()[i];
        EXPECT_EQ(b.frame, a.frame) << i;
        EXPECT_EQ(b.kind, a.kind) << i;
        // Compared exactly, so the text must keep enough digits for -0.34f to come back as the
        // same float.
        EXPECT_EQ(b.value, a.value) << i;
        EXPECT_EQ(b.ahead, a.ahead) << i;
        EXPECT_EQ(b.path, a.path) << i;
    }
}

TEST(InputRecording, MalformedLinesAreRefusedWithTheirNumber) {
    for (const char* line : {"5 walk 0.5", "5 walk 1.5 0", "5 walk 0 -2", "5 walk 0 0 1", "5 walk x 0", "5 race 2",
                             "5 tap HUD", "-1 steer 0", "5 jump 1", "5 press", "5 release HUD/nitro"}) {
        SCOPED_TRACE(line);
        testsupport::TempDir dir;
        // The bad line comes third, after a comment and a valid entry, so the expected number
        // counts comment lines too. The temporary stream closes with this statement, before load
        // opens the file.
        std::ofstream(dir.path / "in.txt") << "# inputs\n0 race 1\n" << line << "\n";
        InputRecording read;
        std::string error;
        EXPECT_FALSE(read.load(dir.path / "in.txt", error));
        EXPECT_EQ(error.rfind("line 3: ", 0), 0u) << error;
    }
}

}  // namespace
