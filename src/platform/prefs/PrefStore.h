#pragma once
// The preference store: the player's state that outlives a scene, a map from
// key to a 32-bit int, a 32-bit float or a string (docs/preferences.md).
//
// Reads and writes go to an in-memory map, so a write is seen at once by every
// later read. Changed keys stay pending until commit() writes them in one
// transaction; the engine commits at the end of every frame and at quit.
//
// The file is "prefs.db", SQLite in WAL mode with synchronous=NORMAL. A commit
// is appended to the -wal file and only counts once its commit frame is there;
// after the process is killed (SIGKILL) the kernel still holds every byte that
// was written, so every finished commit survives, and a torn last commit fails
// its checksum and is dropped on the next open. The file is never damaged that
// way. NORMAL leaves out the fsync of every commit (FULL would cost one per
// frame); a power cut may lose the last commits but does not damage the file
// either, and closing the store checkpoints with a sync. Should WAL be refused
// (a file system without shared memory) the store uses synchronous=FULL.
//
// Floats are stored by their 32 bits as an INTEGER (0 to 2^32 - 1), so every
// float, NaN and -0 included, reads back exactly.
//
// Another process holding the file's lock is waited for up to busyTimeout and
// never taken for damage. A damaged file (not a database, failed integrity
// check) is moved aside, the last good copy ("prefs.db.backup", taken at every
// open that found the file sound) is put back, and the game goes on; without
// one it starts empty (PrefFiles does it in steps that survive a kill).
//
// A file that cannot be opened (a full disk) is never written over: the store
// goes on with the values a read-only look at the file or its backup finds,
// retries at every commit and logs one error line for the whole run of
// failures (docs/preferences.md). Not thread-safe: the main thread only.
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/prefs/PrefFiles.h"
#include "platform/prefs/PrefValue.h"
#include "platform/prefs/SqliteConnection.h"

namespace engine {

struct PrefEntry {
    std::string key;
    PrefKind kind;
    std::string value;  // int in decimal, float through formatNumber, string as it is
};

class PrefStore {
  public:
    // Opens or creates "prefs.db" in FOLDER (created if missing). A damaged file is
    // repaired and a busy one waited for (see above), never thrown for; throws
    // PrefFolderError only when FOLDER cannot be made or written.
    explicit PrefStore(const std::filesystem::path& folder,
                       std::chrono::milliseconds busyTimeout = std::chrono::seconds(5));
    // Commits pending changes.
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // The int under KEY; FALLBACK when missing or of another kind.
    int getInt(const std::string& key, int fallback = 0) const;
    // The float under KEY; FALLBACK when missing or of another kind.
    float getFloat(const std::string& key, float fallback = 0.f) const;
    // The string under KEY; FALLBACK when missing or of another kind.
    std::string getString(const std::string& key, const std::string& fallback = "") const;

    // Stores VALUE under KEY, replacing a value of any kind; the same value is no change.
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);

    // KEY with its kind and value; nullopt when missing.
    std::optional<PrefEntry> entry(const std::string& key) const;
    // Every key with its kind and value, sorted by key.
    std::vector<PrefEntry> list() const;
    // True while the file is open and read; false after a start or commit that could
    // not open it (the values then come from a read-only copy or are missing).
    bool isOpen() const { return ready_; }
    // Why the file could not be opened; empty while it is open or has been written since.
    const std::string& openProblem() const { return openProblem_; }
    // True while some write has not been committed.
    bool hasPendingChanges() const { return !pending_.empty(); }
    // Writes the pending changes in one transaction; true on success or with nothing
    // pending. On failure (busy past the time-out, a write error) logs an error line
    // and keeps the changes pending for the next commit.
    bool commit();
    // commit() of every pending change except those to HELD keys, which stay
    // pending (kept in memory for a later commit()).
    bool commitExcept(const std::set<std::string, std::less<>>& held);

    // $XDG_DATA_HOME/busline (when absolute), else ~/.local/share/busline; "busline" in the
    // working folder when there is no home at all.
    static std::filesystem::path defaultFolder();

  private:
    enum class OpenResult { Ready, Busy, Damaged, Failed };
    // Where the values in memory came from.
    enum class Source { Nothing, Copy, File };
    struct Slot {
        PrefValue current;
        std::optional<PrefValue> stored;  // what the file holds; none when not there
    };
    struct StoredRow {
        std::string key;
        PrefValue value;
    };

    const PrefValue* find(const std::string& key) const;
    void set(const std::string& key, PrefValue value);
    // Opens, checks, repairs and loads the file; on failure PROBLEM says why.
    OpenResult openFile(std::string& problem);
    // One attempt; closes the connection unless Ready.
    OpenResult tryOpen(std::string& problem);
    OpenResult checkAndLoad(std::string& problem);
    OpenResult readRows(SqliteConnection& db, std::vector<StoredRow>& rows, std::string& problem);
    // Reads the values of the file, or else of its backup, without writing anything;
    // returns what was read from, empty when nothing could be.
    std::string readCopy();
    void reportFailure(const std::string& line);
    // Repairs the files (PrefFiles::repair) and logs the one line saying so; false,
    // with PROBLEM set, when the repair could not be done.
    bool repairLogged(const std::string& what, std::string& problem);
    void adoptStoredRows(const std::vector<StoredRow>& rows);
    void closeFile();
    bool writePending(std::string& problem, bool& busy);

    PrefFiles files_;
    std::chrono::milliseconds busyTimeout_;
    SqliteConnection db_;
    Statement begin_, write_, end_, rollback_;
    bool ready_ = false;  // the file is open, checked and loaded
    Source source_ = Source::Nothing;
    bool failing_ = false;  // the error line of the current run of failures is out
    std::string openProblem_;
    std::map<std::string, Slot, std::less<>> values_;
    std::set<std::string, std::less<>> pending_;
};

}  // namespace engine
