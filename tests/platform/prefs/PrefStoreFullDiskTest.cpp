// A store that cannot be opened at start (the disk is full) is never written
// over: the game goes on with the values a read-only look finds (in the file,
// else in its backup), writes nothing, says so in one error line, and the
// player's progress is there once the disk has room again. A full disk is
// made with RLIMIT_FSIZE: no regular file of this process may grow.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <random>

#include "PrefTestSupport.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"
#include "support/TestPaths.h"

namespace {
using engine::PrefStore;
namespace fs = std::filesystem;

// While alive, no file of this process grows past its size.
class FullDisk {
  public:
    FullDisk() {
        signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit none = saved_;
        none.rlim_cur = 0;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
    }
    ~FullDisk() { lift(); }
    void lift() {
        if (lifted_) return;
        setrlimit(RLIMIT_FSIZE, &saved_);
        lifted_ = true;
    }

  private:
    rlimit saved_{};
    bool lifted_ = false;
};

// The game's first-start defaults: stored only where no value is stored yet.
void storeFirstStartDefaults(PrefStore& prefs) {
    for (auto [key, value] : {std::pair{"SelectedMode", 2}, std::pair{"CurrentLevel", 0}, std::pair{"SelectedBus", 1}})
        if (!prefs.entry(key)) prefs.setInt(key, value);
}

struct FullDiskCase {
    const char* name;
    bool damaged;  // prefs.db is damaged too, so only the backup can be read
};

class PrefFullDisk : public ::testing::TestWithParam<FullDiskCase> {
  protected:
    void SetUp() override {
        {
            PrefStore prefs(dir.path);
            prefs.setInt("SelectedMode", 2);
            prefs.setInt("CurrentLevel", 5);
            prefs.setInt("SelectedBus", 3);
            prefs.setInt("UserCash", 9000);
        }
        PrefStore{dir.path};  // the backup taken at this open holds the values
        if (GetParam().damaged) {
            std::mt19937 random(3);
            std::string bytes(8192, '\0');
            for (char& c : bytes) c = static_cast<char>(random());
            preftest::writeBytes(dir.path / "prefs.db", bytes);
        }
        engine::Log::startCapture();
    }
    void TearDown() override { engine::Log::stopCapture(); }
    testsupport::TempDir dir;
};

TEST_P(PrefFullDisk, KeepsTheProgressAndWritesNothingUntilTheDiskHasRoom) {
    FullDisk full;
    PrefStore prefs(dir.path);
    EXPECT_FALSE(prefs.isOpen());
    EXPECT_FALSE(prefs.openProblem().empty());
    EXPECT_EQ(prefs.getInt("CurrentLevel"), 5);
    EXPECT_EQ(prefs.getInt("SelectedBus"), 3);
    storeFirstStartDefaults(prefs);
    prefs.setInt("UserCash", 11000);  // won a level meanwhile
    for (int frame = 0; frame < 5; ++frame) EXPECT_FALSE(prefs.commit());
    std::string errors = preftest::capturedErrors();
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_NE(errors.find("could not open"), std::string::npos) << errors;

    full.lift();
    EXPECT_TRUE(prefs.commit());
    EXPECT_TRUE(prefs.isOpen());
    EXPECT_EQ(prefs.getInt("CurrentLevel"), 5);
    EXPECT_EQ(prefs.getInt("UserCash"), 11000);
    PrefStore reopened(dir.path);
    EXPECT_EQ(reopened.getInt("CurrentLevel"), 5);
    EXPECT_EQ(reopened.getInt("SelectedBus"), 3);
    EXPECT_EQ(reopened.getInt("UserCash"), 11000);
}

INSTANTIATE_TEST_SUITE_P(PrefStore, PrefFullDisk,
                         ::testing::Values(FullDiskCase{"SoundFile", false}, FullDiskCase{"DamagedFile", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
