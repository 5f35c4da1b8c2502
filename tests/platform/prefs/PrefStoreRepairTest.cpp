// A damaged store file is moved aside, the last good copy taken at the last
// open is put back, and the game goes on; without a good copy it starts empty.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <random>

#include "PrefTestSupport.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefFiles.h"
#include "platform/prefs/PrefStore.h"
#include "support/TestPaths.h"

namespace {
using engine::PrefStore;
namespace fs = std::filesystem;

constexpr int kKeys = 60;  // enough rows for a file of several pages

std::string randomBytes(size_t size) {
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

// Damages FILE in place.
using Damage = std::function<void(const fs::path& file)>;

struct DamageCase {
    const char* name;
    Damage damage;
    // A -wal is put beside the file (SQLite itself drops one beside an empty file).
    bool withLog = true;
};

class PrefRepair : public ::testing::Test {
  protected:
    // The first run stores the values; the second one's open takes the backup and
    // then writes "late", which only prefs.db holds.
    void SetUp() override {
        {
            PrefStore prefs(dir.path);
            prefs.setInt("UserCash", 1234);
            for (int i = 0; i < kKeys; ++i)
                prefs.setString("key" + std::to_string(i), "value " + std::to_string(i));
        }
        {
            PrefStore prefs(dir.path);
            prefs.setInt("late", 1);
        }
        ASSERT_FALSE(fs::exists(file().string() + "-wal")) << "a closed store leaves no log";
        engine::Log::startCapture();
    }
    void TearDown() override { engine::Log::stopCapture(); }
    fs::path file() const { return dir.path / "prefs.db"; }
    fs::path backup() const { return dir.path / "prefs.db.backup"; }
    std::vector<std::string> damagedNames() const {
        return preftest::namesStartingWith(dir.path, "prefs.db.damaged-");
    }
    // The damaged store files moved aside, without their -wal and -shm.
    size_t damagedStores() const {
        size_t count = 0;
        for (const std::string& name : damagedNames()) {
            if (!name.ends_with("-wal") && !name.ends_with("-shm")) ++count;
        }
        return count;
    }
    // The store works on: writes commit and read back without complaint.
    void expectUsable(PrefStore& prefs) {
        prefs.setInt("after", 5);
        EXPECT_TRUE(prefs.commit());
        engine::Log::startCapture();
        PrefStore reopened(dir.path);
        EXPECT_EQ(reopened.getInt("after"), 5);
        EXPECT_EQ(preftest::capturedErrors(), "");
    }
    testsupport::TempDir dir;
};

class PrefRepairFromBackup : public PrefRepair, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PrefRepairFromBackup, RestoresTheLastGoodCopyAndKeepsTheDamagedFile) {
    GetParam().damage(file());
    std::string damagedBytes = preftest::readBytes(file());
    std::string damagedLog = randomBytes(5000);
    if (GetParam().withLog) preftest::writeBytes(file().string() + "-wal", damagedLog);

    PrefStore prefs(dir.path);
    EXPECT_EQ(prefs.getInt("UserCash"), 1234);
    EXPECT_EQ(prefs.getString("key59"), "value 59");
    EXPECT_EQ(prefs.list().size(), kKeys + 1u);
    EXPECT_EQ(prefs.getInt("late", -1), -1) << "the copy is the one taken at the last open";
    std::string errors = preftest::capturedErrors();
    EXPECT_NE(errors.find("prefs.db is damaged ("), std::string::npos) << errors;
    EXPECT_NE(errors.find("and restored the last good copy"), std::string::npos) << errors;

    // The damaged file, its log and its index are kept under names that say so.
    std::vector<std::string> damaged = damagedNames();
    ASSERT_EQ(damaged.size(), GetParam().withLog ? 3u : 1u);
    EXPECT_NE(errors.find("moved it aside as " + damaged[0]), std::string::npos) << errors;
    EXPECT_TRUE(preftest::readBytes(dir.path / damaged[0]) == damagedBytes) << "changed on the way";
    if (GetParam().withLog) {
        EXPECT_EQ(damaged[1], damaged[0] + "-shm");
        EXPECT_EQ(damaged[2], damaged[0] + "-wal");
        EXPECT_TRUE(preftest::readBytes(dir.path / damaged[2]) == damagedLog)
            << "changed on the way";
    }
    expectUsable(prefs);
}

INSTANTIATE_TEST_SUITE_P(
    PrefStore, PrefRepairFromBackup,
    ::testing::Values(
        DamageCase{
            "GarbageBytes",
            [](const fs::path& f) { preftest::writeBytes(f, randomBytes(fs::file_size(f))); }},
        DamageCase{"TruncatedToOnePage", [](const fs::path& f) { fs::resize_file(f, 4096); }},
        DamageCase{"TruncatedToNothing", [](const fs::path& f) { fs::resize_file(f, 0); }, false},
        DamageCase{"TreePageScrambled",
                   [](const fs::path& f) {
                       // The cell pointers of page 2 point past the page: the header
                       // still reads, the integrity check does not pass.
                       std::string bytes = preftest::readBytes(f);
                       for (size_t i = 4096 + 12; i < 4096 + 52; ++i) bytes[i] = '\x7f';
                       preftest::writeBytes(f, bytes);
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

struct NoBackupCase {
    const char* name;
    Damage spoilBackup;
    size_t damagedStores;  // moved aside: the file, then the restored bad copy
};

class PrefRepairWithoutBackup : public PrefRepair,
                                public ::testing::WithParamInterface<NoBackupCase> {};

TEST_P(PrefRepairWithoutBackup, StartsEmptyAndGoesOn) {
    preftest::writeBytes(file(), randomBytes(8192));
    GetParam().spoilBackup(backup());

    PrefStore prefs(dir.path);
    EXPECT_TRUE(prefs.list().empty());
    EXPECT_EQ(prefs.getInt("UserCash", -1), -1);
    std::string errors = preftest::capturedErrors();
    EXPECT_NE(errors.find("starting with an empty store"), std::string::npos) << errors;
    EXPECT_EQ(damagedStores(), GetParam().damagedStores);
    expectUsable(prefs);
}

INSTANTIATE_TEST_SUITE_P(
    PrefStore, PrefRepairWithoutBackup,
    ::testing::Values(
        NoBackupCase{"NoBackup", [](const fs::path& f) { fs::remove(f); }, 1},
        NoBackupCase{"BackupDamagedToo",
                     [](const fs::path& f) { preftest::writeBytes(f, randomBytes(4096)); }, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// A repair killed at one of its steps (or a store file gone with its backup
// there, as an older repair could leave it): the next start restores the
// backup with one error line, and the backup itself stays good.
class PrefRepairCutShort : public PrefRepair, public ::testing::WithParamInterface<const char*> {
  protected:
    // Runs a store on the damaged file in a child that is killed at STEP.
    void killRepairAt(const std::string& step) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            engine::Log::setStderr(false);
            engine::PrefFiles::setStepHook([step](std::string_view reached) {
                if (reached == step) raise(SIGKILL);
            });
            PrefStore prefs(dir.path);
            _exit(0);  // the step was never reached
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "not killed at " << step;
    }
};

TEST_P(PrefRepairCutShort, TheNextStartRestoresTheBackup) {
    const std::string step = GetParam();
    preftest::writeBytes(file(), randomBytes(8192));
    preftest::writeBytes(file().string() + "-wal", randomBytes(5000));
    engine::Log::stopCapture();
    if (step == "store missing") {
        fs::remove(file());
        fs::remove(file().string() + "-wal");
    } else {
        killRepairAt(step);
    }

    engine::Log::startCapture();
    PrefStore prefs(dir.path);
    EXPECT_EQ(prefs.getInt("UserCash"), 1234);
    EXPECT_EQ(prefs.getString("key59"), "value 59");
    std::string errors = preftest::capturedErrors();
    if (step == "restored") {
        EXPECT_EQ(errors, "") << "the repair had finished";
    } else {
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        EXPECT_NE(errors.find("restored the last good copy"), std::string::npos) << errors;
    }
    EXPECT_TRUE(preftest::namesStartingWith(dir.path, "prefs.db.restore.tmp-").empty());
    preftest::RawDb backup(dir.path / "prefs.db.backup");
    EXPECT_EQ(backup.text("SELECT value FROM prefs WHERE key = 'UserCash'"), "1234");
    expectUsable(prefs);
}

INSTANTIATE_TEST_SUITE_P(PrefStore, PrefRepairCutShort,
                         ::testing::Values("backup copied", "damaged kept", "log removed", "restored",
                                           "store missing"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST_F(PrefRepair, TempFilesOfADeadProcessAreRemovedAndALiveOnesKept) {
    pid_t gone = fork();
    if (gone == 0) _exit(0);
    ASSERT_GT(gone, 0);
    waitpid(gone, nullptr, 0);
    std::string dead = "prefs.db.backup.tmp-" + std::to_string(gone);
    std::string alive = "prefs.db.backup.tmp-" + std::to_string(getppid());
    for (const std::string& name : {dead, dead + "-journal", alive})
        preftest::writeBytes(dir.path / name, "x");

    PrefStore prefs(dir.path);
    EXPECT_EQ(preftest::namesStartingWith(dir.path, "prefs.db.backup.tmp-"),
              std::vector<std::string>{alive});
    EXPECT_EQ(prefs.getInt("UserCash"), 1234);
}

}  // namespace
