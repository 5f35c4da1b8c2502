#pragma once
// The files of the preference store in its folder: "prefs.db" with SQLite's
// "-wal" and "-shm" beside it, the last good copy "prefs.db.backup", damaged
// files moved aside as "prefs.db.damaged-<local time>" (plus "-wal", "-shm"),
// and temp files named after the writing process ("...tmp-<pid>") so that two
// processes on one folder never share one.
#include <filesystem>
#include <string>

namespace engine {

class SqliteConnection;

class PrefFiles {
  public:
    explicit PrefFiles(std::filesystem::path folder);

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path database() const { return folder_ / "prefs.db"; }
    std::filesystem::path backup() const { return folder_ / "prefs.db.backup"; }

    // Renames prefs.db and its -wal and -shm to prefs.db.damaged-<time>[-wal|-shm];
    // returns the new name of prefs.db, or empty when it could not be moved.
    std::string moveDamagedAside();
    // Puts a copy of the backup in place of prefs.db (copied to a temp name, then
    // renamed); false when there is no backup or the copy fails.
    bool restoreBackup();
    // Copies SOURCE's database with SQLite's backup API into a temp file renamed
    // to prefs.db.backup; returns empty on success, else what went wrong.
    std::string writeBackup(SqliteConnection& source);
    // Deletes temp files whose writing process is gone (killed mid-copy).
    void removeStaleTemps();

  private:
    std::filesystem::path tempName(const std::string& base) const;

    std::filesystem::path folder_;
};

}  // namespace engine
