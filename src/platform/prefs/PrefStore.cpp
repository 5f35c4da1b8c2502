/*
 * Holds the preferences in memory and writes the changed ones to an SQLite file, one transaction
 * per commit. Getters and setters touch only memory: each slot in values_ pairs the current value
 * with the one the file is known to hold, and pending_ names the keys still to be written.
 * commit() opens the file first if it is closed, and a failed write leaves its keys pending.
 * Opening checks the file, merges its rows into memory, has PrefFiles repair it when it is
 * damaged, and takes a backup once it has loaded.
 */
#include "platform/prefs/PrefStore.h"

#include <pwd.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/core/NumberFormat.h"
#include "platform/prefs/PrefFolderError.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
// The value column has no declared type, so SQLite stores what is bound without converting it;
// decodeRow() relies on that when it checks the column type.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, "
    "value NOT NULL) WITHOUT ROWID";
constexpr const char* kFindTable =
    "SELECT name FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'";
constexpr const char* kSelectAll = "SELECT key, kind, value FROM prefs";
constexpr const char* kWrite = "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)";

// The pointer is fetched before the size, because fetching may convert the value and change its
// length. SQLite gives a null pointer for NULL and for an empty blob; both become an empty string.
// Zero bytes inside the value survive.
std::string columnBytes(sqlite3_stmt* statement, int column) {
    const void* bytes = sqlite3_column_blob(statement, column);
    int size = sqlite3_column_bytes(statement, column);
    return bytes ? std::string(static_cast<const char*>(bytes), static_cast<size_t>(size)) : "";
}

// The value of a stored row, or nullopt when the row does not hold a valid one.
std::optional<PrefValue> decodeRow(sqlite3_stmt* row) {
    std::optional<PrefKind> kind = parsePrefKind(columnBytes(row, 1));
    if (!kind) return std::nullopt;
    // The type has to be read before any value, since a conversion by a later column call leaves
    // it undefined.
    int type = sqlite3_column_type(row, 2);
    sqlite3_int64 number = sqlite3_column_int64(row, 2);
    switch (*kind) {
        case PrefKind::Int:
            if (type != SQLITE_INTEGER || number < std::numeric_limits<int>::min() ||
                number > std::numeric_limits<int>::max()) {
                return std::nullopt;
            }
            return static_cast<int>(number);
        case PrefKind::Float:
            if (type != SQLITE_INTEGER || number < 0 || number > 0xffffffffLL) return std::nullopt;
            // Floats are stored as their 32 bits in an unsigned integer, so they come back
            // exactly: 1.0 is 0x3f800000, stored as 1065353216.
            return std::bit_cast<float>(static_cast<std::uint32_t>(number));
        case PrefKind::String:
            if (type != SQLITE_TEXT && type != SQLITE_BLOB) return std::nullopt;
            return columnBytes(row, 2);
    }
    return std::nullopt;
}

std::string milliseconds(std::chrono::milliseconds time) {
    return formatNumber(static_cast<long long>(time.count())) + " ms";
}
}  // namespace

// Only an unusable folder throws. A busy or broken file still gives a working object that runs on
// memory, and commit() tries the file again.
PrefStore::PrefStore(const fs::path& folder, std::chrono::milliseconds busyTimeout)
    : files_(folder), busyTimeout_(busyTimeout) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    // A second error code keeps the reason that create_directories() left in ec for the message.
    std::error_code statError;
    if (!fs::is_directory(folder, statError)) {
        throw PrefFolderError("prefs: cannot use the folder " + folder.string() + ": " +
                                 (ec ? ec.message() : "it is not a folder"));
    }
    // SQLite makes its -wal and -shm beside the file and PrefFiles makes its temps there, so the
    // folder itself must be writable and searchable.
    if (access(folder.c_str(), W_OK | X_OK) != 0) {
        throw PrefFolderError("prefs: cannot use the folder " + folder.string() + ": " +
                                 std::strerror(errno));
    }
    std::string problem;
    OpenResult result = openFile(problem);
    if (result == OpenResult::Ready) return;
    // Set before the first commit so that commits failing for the same reason stay quiet, and the
    // first one that writes logs the recovery.
    failing_ = true;
    // A busy file is not damaged, so no copy is read in its place. source_ is left as it was, and
    // the values in the file win when it is loaded later.
    if (result == OpenResult::Busy) {
        openProblem_ = "it stayed busy for " + milliseconds(busyTimeout_);
        Log::error("prefs: " + files_.database().string() + " stayed busy for " +
                   milliseconds(busyTimeout_) +
                   "; starting without its values, it is read again at the next commit");
        return;
    }
    openProblem_ = problem;
    // Nothing is written until the file itself opens; meanwhile the game runs on
    // the values a read-only look at the file (or its backup) finds.
    std::string copy = readCopy();
    Log::error("prefs: could not open " + files_.database().string() + ": " + problem + "; " +
               (copy.empty() ? "starting without its values"
                             : "going on with the values of " + copy + ", writing nothing") +
               " until it opens (tried again at each commit)");
}

PrefStore::~PrefStore() {
    try {
        commit();
    } catch (...) {
        // A destructor must not throw; commit has logged what it could.
    }
    closeFile();
}

const PrefValue* PrefStore::find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second.current;
}

// A key held under another kind gives the fallback, with no conversion: a stored float 2.0 is not
// returned as the int 2.
int PrefStore::getInt(const std::string& key, int fallback) const {
    const PrefValue* value = find(key);
    const int* number = value ? std::get_if<int>(value) : nullptr;
    return number ? *number : fallback;
}

float PrefStore::getFloat(const std::string& key, float fallback) const {
    const PrefValue* value = find(key);
    const float* number = value ? std::get_if<float>(value) : nullptr;
    return number ? *number : fallback;
}

std::string PrefStore::getString(const std::string& key, const std::string& fallback) const {
    const PrefValue* value = find(key);
    const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? *text : fallback;
}

void PrefStore::setInt(const std::string& key, int value) {
    set(key, value);
}
void PrefStore::setFloat(const std::string& key, float value) {
    set(key, value);
}
void PrefStore::setString(const std::string& key, const std::string& value) {
    set(key, value);
}

// Example: the file holds 5. Setting 7 makes the key pending; setting 5 again takes it out, and
// the next commit has nothing to write for it. A new key has no stored value, so it is pending
// from the start.
void PrefStore::set(const std::string& key, PrefValue value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(key, Slot{std::move(value), std::nullopt});
        pending_.insert(key);
        return;
    }
    Slot& slot = it->second;
    // An equal value leaves pending_ alone, so a key already waiting to be written keeps waiting.
    if (samePrefValue(slot.current, value)) return;
    slot.current = std::move(value);
    // Writing back what the file holds undoes the change.
    if (slot.stored && samePrefValue(*slot.stored, slot.current)) {
        pending_.erase(key);
    } else {
        pending_.insert(key);
    }
}

std::optional<PrefEntry> PrefStore::entry(const std::string& key) const {
    const PrefValue* value = find(key);
    if (!value) return std::nullopt;
    return PrefEntry{key, kindOf(*value), formatPrefValue(*value)};
}

std::vector<PrefEntry> PrefStore::list() const {
    std::vector<PrefEntry> entries;
    entries.reserve(values_.size());
    for (const auto& [key, slot] : values_) {
        entries.push_back({key, kindOf(slot.current), formatPrefValue(slot.current)});
    }
    return entries;
}

void PrefStore::reportFailure(const std::string& line) {
    // One line for a run of failures, not one per frame.
    if (!failing_) Log::error(line);
    // commit() clears this after a successful write, so the next run of failures gets a line of
    // its own.
    failing_ = true;
}

// Fills memory from the freshest source that can be read: the file with its log, then the file
// alone, which lacks changes still in the -wal, then the backup. Returns a name for the log line,
// or an empty string when none could be read; source_ then stays as it was.
std::string PrefStore::readCopy() {
    struct Copy {
        std::filesystem::path file;
        bool immutable;
        const char* name;
    };
    for (const Copy& copy : {Copy{files_.database(), false, "prefs.db read-only"},
                             Copy{files_.database(), true, "prefs.db without its log"},
                             Copy{files_.backup(), true, "the last good copy"}}) {
        std::error_code ec;
        if (!fs::is_regular_file(copy.file, ec)) continue;
        SqliteConnection reader;
        if (reader.openReadOnly(copy.file, copy.immutable) != SQLITE_OK) continue;
        // Each candidate gets a full busyTimeout_, so a start can wait longer than one timeout
        // here.
        reader.waitUntil(SqliteConnection::Clock::now() + busyTimeout_);
        std::vector<StoredRow> rows;
        std::string problem;
        // The rows go into a list of their own per candidate, so those of a read that fails
        // halfway never reach values_.
        if (readRows(reader, rows, problem) != OpenResult::Ready) continue;
        // The stored half stays empty because these rows may differ from what prefs.db holds;
        // adoptStoredRows() fills it once the file opens.
        for (const StoredRow& row : rows) values_.try_emplace(row.key, Slot{row.value, std::nullopt});
        source_ = Source::Copy;
        return copy.name;
    }
    return "";
}

bool PrefStore::commit() {
    // With nothing pending the disk is not touched, so this also returns true while the file is
    // closed.
    if (pending_.empty()) return true;
    std::string count = formatNumber(static_cast<long long>(pending_.size()));
    std::string problem;
    bool busy = false;
    if (!ready_) {
        OpenResult result = openFile(problem);
        busy = result == OpenResult::Busy;
        if (result != OpenResult::Ready) {
            reportFailure(
                "prefs: could not commit " + count + " changes: " +
                (busy ? "the store stayed busy for " + milliseconds(busyTimeout_) : problem) +
                "; they stay pending");
            return false;
        }
        // Opening merged the file's rows and rebuilt pending_, which may have left nothing that
        // differs.
        if (pending_.empty()) return true;
    }
    if (!writePending(problem, busy)) {
        reportFailure("prefs: could not commit " + count + " changes: " +
                      (busy ? "the store stayed busy for " + milliseconds(busyTimeout_) : problem) +
                      "; they stay pending");
        // Anything but a lock may mean the file went bad or was replaced under us:
        // the next commit opens and checks it again.
        if (!busy) closeFile();
        return false;
    }
    // The stored values move only after the transaction is committed, so after a failed write they
    // still describe the file and the keys stay pending.
    for (const std::string& key : pending_) {
        Slot& slot = values_.find(key)->second;
        slot.stored = slot.current;
    }
    pending_.clear();
    if (failing_) Log::info("prefs: the store is written again (" + count + " changes committed)");
    failing_ = false;
    openProblem_.clear();
    return true;
}

bool PrefStore::commitExcept(const std::set<std::string, std::less<>>& held) {
    std::vector<std::string> kept;
    // Only keys that really were pending are noted, so a held key without a change does not become
    // pending on the way back. A true result covers the commit, not the held keys, which are
    // pending again afterwards.
    for (const std::string& key : held)
        if (pending_.erase(key)) kept.push_back(key);
    bool ok = commit();
    for (std::string& key : kept) pending_.insert(std::move(key));
    return ok;
}

// Writes all pending keys or none. It changes neither pending_ nor the slots; commit() does that
// after success.
bool PrefStore::writePending(std::string& problem, bool& busy) {
    // The deadline is set once for the whole transaction, not per statement, so many keys do not
    // multiply the wait.
    db_.waitUntil(SqliteConnection::Clock::now() + busyTimeout_);
    auto fail = [&](int result) {
        // The message is taken before the rollback, which would replace the connection's last
        // error.
        problem = db_.errorMessage();
        busy = isBusy(result);
        // Autocommit is off only while a transaction is open. A failed BEGIN opens none, and
        // SQLite ends some failed ones by itself; a ROLLBACK would then be an error.
        if (!sqlite3_get_autocommit(db_.handle())) {
            sqlite3_step(rollback_.get());
            sqlite3_reset(rollback_.get());
        }
        return false;
    };
    // BEGIN IMMEDIATE takes the write lock at once, so a competing writer shows up here rather
    // than midway through the rows.
    int result = db_.step(begin_.get());
    sqlite3_reset(begin_.get());
    if (result != SQLITE_DONE) return fail(result);
    sqlite3_stmt* write = write_.get();
    for (const std::string& key : pending_) {
        const PrefValue& value = values_.find(key)->second.current;
        std::string_view kind = prefKindName(kindOf(value));
        // SQLITE_STATIC means SQLite keeps the pointer without copying. The key lives in pending_
        // and the text in values_, and neither container changes before the bindings are cleared.
        sqlite3_bind_text(write, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(write, 2, kind.data(), static_cast<int>(kind.size()), SQLITE_STATIC);
        if (const int* number = std::get_if<int>(&value)) {
            sqlite3_bind_int64(write, 3, *number);
        } else if (const float* real = std::get_if<float>(&value)) {
            // The unsigned bits widen to a non-negative 64-bit number, which decodeRow() requires:
            // -1.0 is 0xbf800000 and is stored as 3212836864.
            sqlite3_bind_int64(write, 3, std::bit_cast<std::uint32_t>(*real));
        } else {
            const std::string& text = std::get<std::string>(value);
            sqlite3_bind_text(write, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
        result = db_.step(write);
        sqlite3_reset(write);
        sqlite3_clear_bindings(write);
        if (result != SQLITE_DONE) return fail(result);
    }
    result = db_.step(end_.get());
    sqlite3_reset(end_.get());
    if (result != SQLITE_DONE) return fail(result);
    return true;
}

// On false, problem holds the reason and the caller must give up opening. A finished repair is
// logged directly, even during a run of failures, because it has changed the files.
bool PrefStore::repairLogged(const std::string& what, std::string& problem) {
    PrefFiles::Repair repair = files_.repair();
    if (!repair.problem.empty()) {
        // Nothing was changed; the caller reports the failed open once.
        problem = what + " and " + repair.problem;
        return false;
    }
    std::string line = "prefs: " + what;
    if (!repair.keptAs.empty()) line += "; moved it aside as " + repair.keptAs;
    line += repair.restored ? " and restored the last good copy"
                            : "; no backup, starting with an empty store";
    Log::error(line);
    return true;
}

PrefStore::OpenResult PrefStore::openFile(std::string& problem) {
    // A start after a repair that was cut short, or after prefs.db went missing,
    // restores the backup rather than creating an empty store (which would then
    // also replace the good backup).
    if (files_.removeStaleTemps()) {
        // A cut-short repair can leave prefs.db missing as well; the else below keeps that from
        // starting a second repair.
        if (!repairLogged("a repair of prefs.db was cut short", problem)) return OpenResult::Failed;
    } else if (files_.storeWentMissing()) {
        if (!repairLogged("prefs.db is missing beside its backup or a damaged copy", problem))
            return OpenResult::Failed;
    }
    bool backupTried = false;
    // At most: the damaged file, then a damaged backup, then a fresh file.
    for (int attempt = 0; attempt < 3; ++attempt) {
        OpenResult result = tryOpen(problem);
        if (result == OpenResult::Ready) {
            ready_ = true;
            // The backup is taken only after the checks and the load have passed, so a damaged
            // file never replaces a good copy. It is taken at each successful open and not at
            // commits, so it can lag behind the file. A failed backup is logged, but the store is
            // still ready.
            std::string backupProblem = files_.writeBackup(db_);
            if (!backupProblem.empty()) {
                Log::error("prefs: could not write the backup " + files_.backup().string() + ": " +
                           backupProblem);
            }
            return result;
        }
        // Busy or failed says nothing about the contents, so only damage leads to a repair.
        if (result != OpenResult::Damaged) return result;
        std::string what = "prefs.db is damaged (" + problem + ")";
        if (backupTried) {
            // The restored copy is damaged too: keep it aside as well and start empty.
            std::error_code ec;
            // With the backup gone, repair() takes its branch without one and the last attempt
            // starts a fresh file; otherwise it would restore the same damaged copy again. The
            // contents are not lost, as prefs.db is a copy of them and is kept aside.
            std::filesystem::remove(files_.backup(), ec);
            what = "the last good copy is damaged too (" + problem + ")";
        }
        backupTried = true;
        if (!repairLogged(what, problem)) return OpenResult::Failed;
    }
    problem = "it is still damaged after repair";
    return OpenResult::Failed;
}

PrefStore::OpenResult PrefStore::tryOpen(std::string& problem) {
    OpenResult result = checkAndLoad(problem);
    if (result == OpenResult::Damaged && db_.isOpen()) {
        // Closing would checkpoint and delete the -wal; it is kept with the damaged file.
        sqlite3_db_config(db_.handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    // The file is closed before openFile() lets a repair move it, and the next attempt starts with
    // a new connection.
    if (result != OpenResult::Ready) closeFile();
    return result;
}

// The order matters: integrity, then the table, then WAL mode and table creation, then the
// statements and the rows. Memory is changed last, after the whole file has been read, so a
// failure at any step leaves values_ and pending_ as they were.
PrefStore::OpenResult PrefStore::checkAndLoad(std::string& problem) {
    auto classify = [](int code) {
        if (isBusy(code)) return OpenResult::Busy;
        return isDamage(code) ? OpenResult::Damaged : OpenResult::Failed;
    };
    std::error_code ec;
    // Asked before the open, which may create the file and make a new store look like an old one.
    bool existed = fs::exists(files_.database(), ec);
    int result = db_.open(files_.database());
    if (result != SQLITE_OK) {
        problem = sqlite3_errstr(result);
        return classify(result);
    }
    db_.waitUntil(SqliteConnection::Clock::now() + busyTimeout_);
    auto fail = [&](int code) {
        problem = db_.errorMessage();
        return classify(code);
    };
    // Checks first: nothing is written to the file before it is known to be sound
    // (a file already in WAL mode is read through its -wal from the start).
    Statement check;
    if ((result = db_.prepareWaiting("PRAGMA integrity_check", check)) != SQLITE_OK) {
        return fail(result);
    }
    std::string verdict;
    // A sound file gives the single row "ok"; a bad one gives its faults. The first row that is
    // not a heading is kept for the message, and if there are only headings the verdict stays
    // empty, which also counts as damage.
    while ((result = db_.step(check.get())) == SQLITE_ROW) {
        std::string line = columnBytes(check.get(), 0);
        if (verdict.empty() && line.rfind("*** in database", 0) != 0) verdict = line;
    }
    check.reset();
    if (result != SQLITE_DONE) return fail(result);
    if (verdict != "ok") {
        problem = "integrity check: " + verdict;
        return OpenResult::Damaged;
    }

    std::string table;
    if ((result = db_.queryText(kFindTable, table)) != SQLITE_OK) return fail(result);
    // Our first open creates the table before the first backup is taken, so a file
    // without it next to a backup has lost its contents (truncated to nothing).
    if (table.empty() && existed && fs::exists(files_.backup(), ec)) {
        problem = "it holds no preference table";
        return OpenResult::Damaged;
    }
    std::string mode;
    // SQLite answers with the mode now in force and does not report a refused switch as an error,
    // so the text has to be compared.
    if ((result = db_.queryText("PRAGMA journal_mode=WAL", mode)) != SQLITE_OK) return fail(result);
    bool wal = mode == "wal";
    if (!wal) {
        Log::error("prefs: the store cannot use WAL mode (journal mode is " + mode +
                   "); syncing every commit instead");
    }
    // In WAL mode NORMAL can lose the latest commits in a power cut but keeps the file consistent.
    // With a rollback journal that is not assured, hence FULL.
    result = db_.exec(wal ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL");
    if (result != SQLITE_OK) return fail(result);

    if ((result = db_.exec(kCreateTable)) != SQLITE_OK) return fail(result);
    // Prepared after the table exists, since the insert would not compile without it. They are
    // reused by each commit until closeFile().
    if ((result = db_.prepare("BEGIN IMMEDIATE", begin_)) != SQLITE_OK ||
        (result = db_.prepare(kWrite, write_)) != SQLITE_OK ||
        (result = db_.prepare("COMMIT", end_)) != SQLITE_OK ||
        (result = db_.prepare("ROLLBACK", rollback_)) != SQLITE_OK) {
        return fail(result);
    }
    std::vector<StoredRow> rows;
    OpenResult read = readRows(db_, rows, problem);
    if (read == OpenResult::Ready) adoptStoredRows(rows);
    return read;
}

// Serves both the live file and the copies that readCopy() tries. An invalid row is skipped and
// logged rather than failing the load; it stays in the file until its key is written again. On
// failure rows may be partly filled, and both callers then drop it.
PrefStore::OpenResult PrefStore::readRows(SqliteConnection& db, std::vector<StoredRow>& rows,
                                         std::string& problem) {
    Statement select;
    int result = db.prepareWaiting(kSelectAll, select);
    if (result == SQLITE_OK) {
        while ((result = db.step(select.get())) == SQLITE_ROW) {
            std::string key = columnBytes(select.get(), 0);
            if (std::optional<PrefValue> value = decodeRow(select.get())) {
                rows.push_back({std::move(key), std::move(*value)});
            } else {
                Log::error("prefs: ignored the stored key \"" + key +
                           "\": its kind or value is not valid");
            }
        }
        if (result == SQLITE_DONE) return OpenResult::Ready;
    }
    problem = db.errorMessage();
    if (isBusy(result)) return OpenResult::Busy;
    return isDamage(result) ? OpenResult::Damaged : OpenResult::Failed;
}

void PrefStore::adoptStoredRows(const std::vector<StoredRow>& rows) {
    // Reopened during the run: memory is the truth (it holds what was committed
    // and what has been written since). Started from a copy: what the game wrote
    // since wins, the rest is the file's. Started with nothing read: the file's
    // values win, so first-start defaults never replace a player's progress.
    const std::set<std::string, std::less<>> written = pending_;
    // Cleared first because the file may have been replaced by an older backup: a key it no longer
    // holds must count as unwritten.
    for (auto& [key, slot] : values_) slot.stored.reset();
    for (const StoredRow& row : rows) {
        auto [it, added] = values_.try_emplace(row.key, Slot{row.value, std::nullopt});
        it->second.stored = row.value;
        bool keepMemory = source_ == Source::File || (source_ == Source::Copy && written.contains(row.key));
        // Example: memory has 0, the file 9. With nothing read before, 9 wins. After a copy, 0
        // wins only if the game wrote it. On a reopen, 0 wins.
        if (!added && !keepMemory) it->second.current = row.value;
    }
    // Rebuilt from the differences, not carried over: if a restored backup holds 3 where memory
    // holds 5, the 5 becomes pending again although it was committed before.
    pending_.clear();
    for (const auto& [key, slot] : values_) {
        if (!slot.stored || !samePrefValue(*slot.stored, slot.current)) pending_.insert(key);
    }
    source_ = Source::File;
}

// The statements go first, since SQLite refuses to close a connection that still has some. The
// values and pending keys stay, so the game runs on from memory and commit() can reopen the file.
void PrefStore::closeFile() {
    begin_.reset();
    write_.reset();
    end_.reset();
    rollback_.reset();
    db_.close();
    ready_ = false;
}

fs::path PrefStore::defaultFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // Relative values are to be ignored, as the XDG base directory rules say.
    if (dataHome && *dataHome && fs::path(dataHome).is_absolute()) {
        return fs::path(dataHome) / "busline";
    }
    std::string home;
    // HOME wins over the user database, which covers a process started without it. With
    // HOME=/home/u the result is /home/u/.local/share/busline.
    if (const char* env = std::getenv("HOME"); env && *env) {
        home = env;
    } else if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) {
        home = user->pw_dir;
    }
    // With no home at all the path is relative, so it depends on the working directory.
    if (home.empty()) return fs::path("busline");
    return fs::path(home) / ".local" / "share" / "busline";
}

}  // namespace engine
