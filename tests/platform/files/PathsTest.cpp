/*
 * Checks how the persistent, data and streaming folders are chosen from explicit overrides,
 * environment variables and built-in defaults. The overrides and the environment belong to the
 * whole process, so the fixture clears the first around each test and a scope guard restores the
 * second. The folders named in the tests lie under a temporary directory, apart from the source
 * data folder used as the default.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/files/Paths.h"
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;
using engine::Paths;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
  public:
    // The old value is copied into a string before the change, because setenv may invalidate the
    // pointer that getenv returned. A null value unsets the variable.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // The optional tells a variable that was empty from one that was not set, so each comes back
    // as it was.
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

  private:
    // Only the pointer is kept, so the name must outlive the guard; the string literals used here
    // do.
    const char* name_;
    std::optional<std::string> old_;
};

class PathsTest : public testing::Test {
  protected:
    void SetUp() override { Paths::resetOverrides(); }
    void TearDown() override { Paths::resetOverrides(); }
    testsupport::TempDir dir;
};

TEST_F(PathsTest, PersistentFolderFollowsXdgDataHomeAndIsCreated) {
    // HOME points to a different folder, so a wrong fallback to it would show up as a different
    // path.
    ScopedEnv home("HOME", (dir.path / "home").c_str());
    ScopedEnv xdg("XDG_DATA_HOME", (dir.path / "xdg").c_str());
    EXPECT_EQ(Paths::persistentDir(), (dir.path / "xdg" / "busline").string());
    EXPECT_TRUE(fs::is_directory(dir.path / "xdg" / "busline"));
}

TEST_F(PathsTest, PersistentFolderFallsBackToHomeWhenXdgIsUnsetEmptyOrRelative) {
    ScopedEnv home("HOME", (dir.path / "home").c_str());
    const std::string expected = (dir.path / "home" / ".local" / "share" / "busline").string();
    // The cast is needed because a braced list must have a single element type, and a bare nullptr
    // would not match the string literals.
    for (const char* value : {static_cast<const char*>(nullptr), "", "relative/data"}) {
        ScopedEnv xdg("XDG_DATA_HOME", value);
        EXPECT_EQ(Paths::persistentDir(), expected) << (value ? value : "(unset)");
    }
    EXPECT_TRUE(fs::is_directory(expected));
    // A relative value must not leave a folder behind in the working directory either.
    EXPECT_FALSE(fs::exists("relative"));
}

TEST_F(PathsTest, SetFoldersWinAndAreCleanAbsolutePaths) {
    ScopedEnv xdg("XDG_DATA_HOME", (dir.path / "xdg").c_str());
    Paths::setPersistentDir((dir.path / "saves/").string());
    EXPECT_EQ(Paths::persistentDir(), (dir.path / "saves").string());
    EXPECT_TRUE(fs::is_directory(dir.path / "saves"));
    // The folder x is never created, yet the path comes back as assets with the x/.. part removed.
    Paths::setStreamingDir((dir.path / "x/../assets").string());
    EXPECT_EQ(Paths::streamingDir(), (dir.path / "assets").string());
    // An empty string drops the override, so XDG_DATA_HOME set above decides again.
    Paths::setPersistentDir("");
    EXPECT_EQ(Paths::persistentDir(), (dir.path / "xdg" / "busline").string());
}

TEST_F(PathsTest, StreamingFolderSitsInTheDataFolderByDefault) {
    {
        ScopedEnv data("BUSLINE_DATA_DIR", nullptr);
        EXPECT_EQ(Paths::dataDir(), fs::path(BUSLINE_SOURCE_DATA_DIR).lexically_normal().string());
        EXPECT_EQ(Paths::streamingDir(), Paths::dataDir() + "/streaming");
    }
    ScopedEnv data("BUSLINE_DATA_DIR", (dir.path / "installed").c_str());
    EXPECT_EQ(Paths::dataDir(), (dir.path / "installed").string());
    EXPECT_EQ(Paths::streamingDir(), (dir.path / "installed" / "streaming").string());
    // The explicit data folder beats the environment variable, and the streaming folder moves with
    // it because it has no override of its own here.
    Paths::setDataDir((dir.path / "flag").string());
    EXPECT_EQ(Paths::streamingDir(), (dir.path / "flag" / "streaming").string());
}

}  // namespace
