// Another connection holding the store's lock: waited for up to the time-out,
// never taken for damage, and a commit that times out keeps its changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <thread>

#include "PrefTestSupport.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"
#include "support/TestPaths.h"

namespace {
using engine::PrefStore;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

struct BusyCase {
    const char* name;
    bool walFile;         // the file is already in WAL mode (else a rollback journal)
    const char* lockSql;  // what the other connection runs to take its lock
    bool blocksReaders;   // the lock keeps a new store from even reading the file
};

// Another connection that takes its lock now and drops it on release().
class LockHolder {
  public:
    LockHolder(const std::filesystem::path& file, const char* lockSql) : raw_(file) {
        EXPECT_EQ(raw_.exec(lockSql), SQLITE_OK) << sqlite3_errmsg(raw_.handle());
    }
    void release() { EXPECT_EQ(raw_.exec("COMMIT"), SQLITE_OK); }

  private:
    preftest::RawDb raw_;
};

// Holds the lock from a thread for HOLD, returning once the lock is taken.
std::thread holdFor(const std::filesystem::path& file, const char* lockSql,
                    std::chrono::milliseconds hold) {
    std::promise<void> locked;
    std::future<void> taken = locked.get_future();
    std::thread holder([file, lockSql, hold, locked = std::move(locked)]() mutable {
        LockHolder lock(file, lockSql);
        locked.set_value();
        std::this_thread::sleep_for(hold);
        lock.release();
    });
    taken.wait();
    return holder;
}

class PrefBusy : public ::testing::TestWithParam<BusyCase> {
  protected:
    void SetUp() override {
        if (GetParam().walFile) {
            PrefStore prefs(dir.path);
            prefs.setInt("old", 42);
        } else {
            // The same table, written by a connection in the default journal mode.
            preftest::RawDb raw(file());
            ASSERT_EQ(raw.exec("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT "
                               "NULL, value NOT NULL) WITHOUT ROWID;"
                               "INSERT INTO prefs VALUES('old', 'int', 42)"),
                      SQLITE_OK);
            ASSERT_EQ(raw.text("PRAGMA journal_mode"), "delete");
        }
        engine::Log::startCapture();
    }
    void TearDown() override { engine::Log::stopCapture(); }
    std::filesystem::path file() const { return dir.path / "prefs.db"; }
    void expectNothingTakenForDamage() {
        EXPECT_TRUE(preftest::namesStartingWith(dir.path, "prefs.db.damaged").empty());
        EXPECT_EQ(preftest::capturedErrors().find("damaged"), std::string::npos);
        PrefStore reopened(dir.path);
        EXPECT_EQ(reopened.getInt("old"), 42);
    }
    testsupport::TempDir dir;
};

TEST_P(PrefBusy, AShortLockIsWaitedForAtOpenAndAtCommit) {
    const BusyCase& c = GetParam();
    std::thread holder = holdFor(file(), c.lockSql, 300ms);
    auto start = Clock::now();
    PrefStore prefs(dir.path, 5s);
    auto opening = Clock::now() - start;
    holder.join();
    EXPECT_EQ(prefs.getInt("old"), 42);
    if (c.blocksReaders) {
        EXPECT_GE(opening, 250ms);
    }

    // By now the file is in WAL mode whatever it was, and the open store keeps
    // others from its exclusive locking mode; another writer blocks the commit.
    prefs.setInt("new", 1);
    holder = holdFor(file(), "BEGIN EXCLUSIVE", 300ms);
    start = Clock::now();
    EXPECT_TRUE(prefs.commit());
    EXPECT_GE(Clock::now() - start, 250ms);
    holder.join();
    EXPECT_FALSE(prefs.hasPendingChanges());
    EXPECT_EQ(preftest::capturedErrors(), "");
    expectNothingTakenForDamage();
    EXPECT_EQ(PrefStore(dir.path).getInt("new"), 1);
}

TEST_P(PrefBusy, ALockPastTheTimeOutFailsTheCommitAndKeepsTheChanges) {
    const BusyCase& c = GetParam();
    auto lock = std::make_unique<LockHolder>(file(), c.lockSql);
    PrefStore prefs(dir.path, 150ms);
    // A store that could not read its file starts without the values, yet usable.
    EXPECT_EQ(prefs.getInt("old", -1), c.blocksReaders ? -1 : 42);
    EXPECT_EQ(preftest::capturedErrors().find("busy") != std::string::npos, c.blocksReaders)
        << preftest::capturedErrors();

    prefs.setInt("new", 7);
    // Written where nothing was read, as a first-start default: the file's value wins.
    if (c.blocksReaders) prefs.setInt("old", 0);
    for (int frame = 0; frame < 3; ++frame) EXPECT_FALSE(prefs.commit());
    EXPECT_TRUE(prefs.hasPendingChanges());
    EXPECT_EQ(prefs.getInt("new"), 7);
    // One error line for the whole run of failures: the open's, else the first commit's.
    std::string errors = preftest::capturedErrors();
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_EQ(errors.find("could not commit 1 changes: the store stayed busy") != std::string::npos,
              !c.blocksReaders)
        << errors;

    lock->release();
    lock.reset();
    EXPECT_TRUE(prefs.commit());
    EXPECT_FALSE(prefs.hasPendingChanges());
    // The file's values arrive with the first open that gets through; what was
    // written meanwhile and is not in the file stays.
    EXPECT_EQ(prefs.getInt("old"), 42);
    EXPECT_EQ(prefs.getInt("new"), 7);
    expectNothingTakenForDamage();
    EXPECT_EQ(PrefStore(dir.path).getInt("new"), 7);
}

INSTANTIATE_TEST_SUITE_P(
    PrefStore, PrefBusy,
    ::testing::Values(BusyCase{"WriteLockOnWalFile", true, "BEGIN EXCLUSIVE", false},
                      BusyCase{"ExclusiveLockingModeOnWalFile", true,
                               "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", true},
                      BusyCase{"ExclusiveLockOnRollbackJournalFile", false, "BEGIN EXCLUSIVE",
                               true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
