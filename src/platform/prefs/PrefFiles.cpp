/*
 * Keeps the preference database recoverable across crashes. New content goes into a temp file, is
 * synced, and only then is renamed over the real name, so a reader finds either the old file or
 * the whole new one. writeBackup() takes that path for the last good copy, and repair() takes it
 * to bring the copy back after keepDamaged() has given the bad files second names. The process id
 * in a temp's name lets removeStaleTemps() tell an abandoned temp from one still being written. It
 * and storeWentMissing() have to be asked before the database is opened, since opening can create
 * prefs.db.
 */
#include "platform/prefs/PrefFiles.h"

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <thread>

#include "platform/prefs/SqliteConnection.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
// Files on disk are found again by these prefixes, so changing one would leave older temps and
// damaged copies unrecognised.
const std::string kBackupTemp = "prefs.db.backup.tmp-";
const std::string kRestoreTemp = "prefs.db.restore.tmp-";
const std::string kDamaged = "prefs.db.damaged-";

std::function<void(std::string_view)>& stepHook() {
    static std::function<void(std::string_view)> hook;
    return hook;
}

void reached(std::string_view step) {
    if (stepHook()) stepHook()(step);
}

std::string localTimestamp() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

// Answers true only when sure: empty text or a non-digit counts as alive, so a file with an odd
// name is not deleted.
bool processGone(const std::string& pidText) {
    if (pidText.empty()) return false;
    pid_t pid = 0;
    for (char c : pidText) {
        if (c < '0' || c > '9') return false;
        pid = pid * 10 + (c - '0');
    }
    // Signal 0 sends nothing and only probes. EPERM means the process exists under another user,
    // so ESRCH alone counts as gone.
    return pid > 0 && kill(pid, 0) != 0 && errno == ESRCH;
}

// Flushes PATH (a file or a folder) to the disk; false when that fails.
bool syncPath(const fs::path& path, bool folder) {
    // A folder can only be opened for reading; syncing it makes the names added, renamed or
    // removed in it durable.
    int fd = ::open(path.c_str(), (folder ? O_RDONLY | O_DIRECTORY : O_RDWR) | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Gives FROM the second name TO (a hard link, or a copy where links are not offered).
bool keepUnder(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::create_hard_link(from, to, ec);
    if (!ec) return true;
    // A link shares the existing data, so only a copy has contents to flush.
    return fs::copy_file(from, to, ec) && syncPath(to, false);
}
}  // namespace

PrefFiles::PrefFiles(fs::path folder) : folder_(std::move(folder)) {}

void PrefFiles::setStepHook(std::function<void(std::string_view)> hook) {
    stepHook() = std::move(hook);
}

fs::path PrefFiles::tempName(const std::string& base) const {
    return folder_ / (base + std::to_string(getpid()));
}

std::string PrefFiles::keepDamaged() {
    std::string stem = kDamaged + localTimestamp();
    std::string name = stem;
    std::error_code ec;
    // Two repairs within one second share a stem: the second gets "-2", the third "-3". A leftover
    // "-wal" alone also blocks a name.
    for (int n = 2; fs::exists(folder_ / name, ec) || fs::exists(folder_ / (name + "-wal"), ec);
         ++n) {
        name = stem + "-" + std::to_string(n);
    }
    if (!keepUnder(database(), folder_ / name)) return {};
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path companion = folder_ / (std::string("prefs.db") + suffix);
        if (fs::exists(companion, ec)) keepUnder(companion, folder_ / (name + suffix));
    }
    syncPath(folder_, true);
    return name;
}

PrefFiles::Repair PrefFiles::repair() {
    Repair result;
    std::error_code ec;
    fs::path temp = tempName(kRestoreTemp);
    const bool haveBackup = fs::is_regular_file(backup(), ec);
    if (haveBackup) {
        // Copying comes first so that a full disk or an unreadable backup stops the repair with
        // prefs.db and its log untouched.
        if (!fs::copy_file(backup(), temp, fs::copy_options::overwrite_existing, ec) ||
            !syncPath(temp, false)) {
            result.problem = "could not copy the backup" + (ec ? " (" + ec.message() + ")" : "");
            fs::remove(temp, ec);
            return result;
        }
        reached("backup copied");
    }
    if (fs::exists(database(), ec)) {
        result.keptAs = keepDamaged();
        if (result.keptAs.empty()) {
            result.problem = "could not keep the damaged file aside";
            fs::remove(temp, ec);
            return result;
        }
    }
    reached("damaged kept");
    // A log left behind would be replayed onto the restored copy.
    for (const char* suffix : {"-wal", "-shm"}) fs::remove(folder_ / (std::string("prefs.db") + suffix), ec);
    reached("log removed");
    if (haveBackup) {
        // The rename replaces only the name; where the kept name is a hard link, it still leads to
        // the damaged data.
        fs::rename(temp, database(), ec);
        if (ec) {
            result.problem = "could not put the backup in place (" + ec.message() + ")";
            return result;
        }
        result.restored = true;
    } else {
        fs::remove(database(), ec);
    }
    syncPath(folder_, true);
    reached("restored");
    return result;
}

std::string PrefFiles::writeBackup(SqliteConnection& source) {
    fs::path temp = tempName(kBackupTemp);
    std::error_code ec;
    fs::remove(temp, ec);
    sqlite3* target = nullptr;
    int result =
        sqlite3_open_v2(temp.c_str(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::string problem;
    if (result == SQLITE_OK) {
        // The temp file is thrown away when anything fails, so it needs no journal.
        sqlite3_exec(target, "PRAGMA journal_mode=OFF", nullptr, nullptr, nullptr);
        sqlite3_backup* copy = sqlite3_backup_init(target, "main", source.handle(), "main");
        if (copy) {
            // Step -1 asks for all pages at once. Only a lock is retried, until the source's
            // deadline passes; any other result ends the loop.
            while (true) {
                result = sqlite3_backup_step(copy, -1);
                bool waiting = isBusy(result) || result == SQLITE_LOCKED;
                if (!waiting || source.pastDeadline()) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            sqlite3_backup_finish(copy);
            if (result != SQLITE_DONE) problem = sqlite3_errstr(result);
        } else {
            problem = sqlite3_errmsg(target);
        }
    } else {
        problem = sqlite3_errstr(result);
    }
    // sqlite3_open_v2 can hand back a handle even when it fails, so the close runs on both paths,
    // and an earlier problem is the one reported.
    if (sqlite3_close(target) != SQLITE_OK && problem.empty()) problem = "closing the copy failed";
    if (problem.empty() && !syncPath(temp, false)) problem = "syncing the copy failed";
    if (problem.empty()) {
        fs::rename(temp, backup(), ec);
        if (ec) problem = ec.message();
    }
    if (!problem.empty()) fs::remove(temp, ec);
    return problem;
}

bool PrefFiles::removeStaleTemps() {
    bool repairCut = false;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_, ec)) {
        std::string name = entry.path().filename().string();
        for (const std::string& base : {kBackupTemp, kRestoreTemp}) {
            if (name.rfind(base, 0) != 0) continue;
            std::string rest = name.substr(base.size());
            std::string pid = rest.substr(0, rest.find('-'));  // "-journal" may follow
            if (!processGone(pid)) continue;
            fs::remove(entry.path(), ec);
            // A killed backup leaves prefs.db as it was, so only a restore temp asks for a repair.
            if (base == kRestoreTemp) repairCut = true;
        }
    }
    return repairCut;
}

// Tells a lost store from a first start, where neither a backup nor a damaged copy exists.
bool PrefFiles::storeWentMissing() const {
    std::error_code ec;
    if (fs::exists(database(), ec)) return false;
    if (fs::exists(backup(), ec)) return true;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_, ec))
        if (entry.path().filename().string().rfind(kDamaged, 0) == 0) return true;
    return false;
}

}  // namespace engine
