#include "platform/prefs/PrefFiles.h"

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
const std::string kBackupTemp = "prefs.db.backup.tmp-";
const std::string kRestoreTemp = "prefs.db.restore.tmp-";

std::string localTimestamp() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

bool processGone(const std::string& pidText) {
    if (pidText.empty()) return false;
    pid_t pid = 0;
    for (char c : pidText) {
        if (c < '0' || c > '9') return false;
        pid = pid * 10 + (c - '0');
    }
    return pid > 0 && kill(pid, 0) != 0 && errno == ESRCH;
}
}  // namespace

PrefFiles::PrefFiles(fs::path folder) : folder_(std::move(folder)) {}

fs::path PrefFiles::tempName(const std::string& base) const {
    return folder_ / (base + std::to_string(getpid()));
}

std::string PrefFiles::moveDamagedAside() {
    std::string stem = "prefs.db.damaged-" + localTimestamp();
    std::string name = stem;
    std::error_code ec;
    for (int n = 2; fs::exists(folder_ / name, ec) || fs::exists(folder_ / (name + "-wal"), ec);
         ++n) {
        name = stem + "-" + std::to_string(n);
    }
    fs::rename(database(), folder_ / name, ec);
    if (ec) return {};
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path companion = folder_ / (std::string("prefs.db") + suffix);
        if (!fs::exists(companion, ec)) continue;
        fs::rename(companion, folder_ / (name + suffix), ec);
        // A log left behind would be replayed onto the restored copy.
        if (ec) fs::remove(companion, ec);
    }
    return name;
}

bool PrefFiles::restoreBackup() {
    std::error_code ec;
    if (!fs::is_regular_file(backup(), ec)) return false;
    fs::path temp = tempName(kRestoreTemp);
    if (!fs::copy_file(backup(), temp, fs::copy_options::overwrite_existing, ec)) {
        fs::remove(temp, ec);
        return false;
    }
    fs::rename(temp, database(), ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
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
    if (sqlite3_close(target) != SQLITE_OK && problem.empty()) problem = "closing the copy failed";
    if (problem.empty()) {
        fs::rename(temp, backup(), ec);
        if (ec) problem = ec.message();
    }
    if (!problem.empty()) fs::remove(temp, ec);
    return problem;
}

void PrefFiles::removeStaleTemps() {
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_, ec)) {
        std::string name = entry.path().filename().string();
        for (const std::string& base : {kBackupTemp, kRestoreTemp}) {
            if (name.rfind(base, 0) != 0) continue;
            std::string rest = name.substr(base.size());
            std::string pid = rest.substr(0, rest.find('-'));  // "-journal" may follow
            if (processGone(pid)) fs::remove(entry.path(), ec);
        }
    }
}

}  // namespace engine
