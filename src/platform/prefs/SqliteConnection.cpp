/*
 * Wraps one SQLite handle so that locks are waited for up to a shared deadline. Waiting happens at
 * two levels: SQLite calls onBusy where it can wait itself, and step and prepareWaiting retry when
 * it answers busy anyway. exec and queryText build on those two, so they wait the same way. The
 * deadline starts as the moment of construction, so without waitUntil a lock is not waited for.
 */
#include "platform/prefs/SqliteConnection.h"

#include <thread>

namespace engine {
namespace {
// Short sleeps first: most locks (another frame's commit) last well under a millisecond.
std::chrono::milliseconds backoff(int attempts) {
    if (attempts < 3) return std::chrono::milliseconds(1);
    if (attempts < 10) return std::chrono::milliseconds(2);
    return std::chrono::milliseconds(5);
}
}  // namespace

SqliteConnection::~SqliteConnection() {
    close();
}

int SqliteConnection::open(const std::filesystem::path& file) {
    return openWith(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
}

int SqliteConnection::openReadOnly(const std::filesystem::path& file, bool immutable) {
    // A URI: the characters that mean something in one are escaped.
    std::string uri = "file:";
    for (char c : std::filesystem::absolute(file).string()) {
        // A '#' (0x23) becomes %23: the high four bits give the first digit, the low four the
        // second. Unescaped, it would end the path.
        if (c == '%' || c == '?' || c == '#') {
            static const char digits[] = "0123456789abcdef";
            uri += '%';
            uri += digits[static_cast<unsigned char>(c) >> 4];
            uri += digits[c & 15];
        } else {
            uri += c;
        }
    }
    uri += immutable ? "?immutable=1" : "?mode=ro";
    return openWith(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
}

int SqliteConnection::openWith(const std::string& name, int flags) {
    close();
    int result = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
    if (result != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it has to be closed as
        // well.
        close();
        return result;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_handler(db_, &SqliteConnection::onBusy, this);
    return SQLITE_OK;
}

void SqliteConnection::close() {
    // With close_v2, statements still alive keep the connection's memory until the last of them is
    // finalized, so a Statement may outlast this call.
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

int SqliteConnection::onBusy(void* self, int attempts) {
    auto* connection = static_cast<SqliteConnection*>(self);
    auto now = Clock::now();
    if (now >= connection->deadline_) return 0;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(connection->deadline_ - now);
    // The cast rounds down, so 0.4 ms left becomes 0; the extra millisecond carries the sleep past
    // the deadline instead of spinning just before it.
    std::this_thread::sleep_for(std::min(backoff(attempts), left + std::chrono::milliseconds(1)));
    return 1;
}

int SqliteConnection::prepare(const char* sql, Statement& out) {
    sqlite3_stmt* statement = nullptr;
    int result = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
    out.reset(statement);
    return result;
}

int SqliteConnection::step(sqlite3_stmt* statement) {
    int attempts = 0;
    for (;;) {
        int result = sqlite3_step(statement);
        if (!isBusy(result) || pastDeadline()) return result;
        // SQLite gave up without waiting (it does so where waiting could deadlock,
        // or while another connection recovers the log); wait here instead.
        sqlite3_reset(statement);
        std::this_thread::sleep_for(backoff(attempts++));
    }
}

int SqliteConnection::prepareWaiting(const char* sql, Statement& out) {
    int attempts = 0;
    int result = SQLITE_OK;
    // Compiling reads the schema, so it can meet a lock as well.
    while (isBusy(result = prepare(sql, out)) && !pastDeadline()) {
        std::this_thread::sleep_for(backoff(attempts++));
    }
    return result;
}

int SqliteConnection::exec(const char* sql) {
    Statement statement;
    int result = prepareWaiting(sql, statement);
    if (result != SQLITE_OK) return result;
    while ((result = step(statement.get())) == SQLITE_ROW) {
    }
    return result == SQLITE_DONE ? SQLITE_OK : result;
}

int SqliteConnection::queryText(const char* sql, std::string& out) {
    out.clear();
    Statement statement;
    int result = prepareWaiting(sql, statement);
    if (result != SQLITE_OK) return result;
    result = step(statement.get());
    if (result == SQLITE_ROW) {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
        // The byte count is asked for after the text, so it measures that UTF-8 form; a NULL
        // column leaves OUT empty.
        if (text) out.assign(text, static_cast<size_t>(sqlite3_column_bytes(statement.get(), 0)));
        return SQLITE_OK;
    }
    return result == SQLITE_DONE ? SQLITE_OK : result;
}

std::string SqliteConnection::errorMessage() const {
    return db_ ? sqlite3_errmsg(db_) : "no connection";
}

}  // namespace engine
