#pragma once
// The files of the preference store in its folder: "prefs.db" with SQLite's
// "-wal" and "-shm" beside it, the last good copy "prefs.db.backup", damaged
// files kept as "prefs.db.damaged-<local time>" (plus "-wal", "-shm"), and
// temp files named after the writing process ("...tmp-<pid>") so that two
// processes on one folder never share one.
//
// A repair is done in steps that leave the folder repairable when the process
// is killed between any two of them: the backup is copied to a temp file and
// synced, the damaged files are linked to their kept names, the damaged -wal
// and -shm are removed, and only then is the copy renamed over prefs.db. A
// restore temp left by a dead process therefore means a repair was cut short.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class SqliteConnection;

class PrefFiles {
  public:
    struct Repair {
        std::string keptAs;     // the kept name of the damaged prefs.db; empty when there was none
        bool restored = false;  // the backup is in place of prefs.db
        std::string problem;    // why the repair stopped; empty when it finished
    };

    explicit PrefFiles(std::filesystem::path folder);

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path database() const { return folder_ / "prefs.db"; }
    std::filesystem::path backup() const { return folder_ / "prefs.db.backup"; }

    // Keeps prefs.db and its -wal and -shm under damaged names and puts a copy of the
    // backup in its place (without a backup prefs.db is removed, so the store starts
    // empty). Nothing is removed unless it is kept or replaced first.
    Repair repair();
    // Copies SOURCE's database with SQLite's backup API into a temp file renamed
    // to prefs.db.backup; returns empty on success, else what went wrong.
    std::string writeBackup(SqliteConnection& source);
    // Deletes temp files whose writing process is gone (killed mid-copy); true when
    // one of them was a restore, i.e. a repair was cut short.
    bool removeStaleTemps();
    // True when prefs.db is missing yet a backup or a damaged copy says there was one.
    bool storeWentMissing() const;

    // Tests only: called with the name of each repair step as it is done
    // ("backup copied", "damaged kept", "log removed", "restored").
    static void setStepHook(std::function<void(std::string_view step)> hook);

  private:
    std::filesystem::path tempName(const std::string& base) const;
    std::string keepDamaged();

    std::filesystem::path folder_;
};

}  // namespace engine
