#pragma once
// One SQLite connection for the preference store. Every call that can meet
// another connection's lock waits for it until the deadline set by waitUntil
// (SQLite's busy handler, plus a retry for the few cases where SQLite answers
// busy without calling it); after the deadline the call returns SQLITE_BUSY.
// Statements take their text from the code only: values go in as bound
// parameters. Main thread only.
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// True for SQLITE_BUSY and its extended forms.
inline bool isBusy(int result) {
    return (result & 0xff) == SQLITE_BUSY;
}
// True for the answers that mean the file is not a sound database.
inline bool isDamage(int result) {
    return (result & 0xff) == SQLITE_CORRUPT || (result & 0xff) == SQLITE_NOTADB;
}

class SqliteConnection {
  public:
    using Clock = std::chrono::steady_clock;

    SqliteConnection() = default;
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Opens FILE read-write, creating it when missing; returns the SQLite result code.
    int open(const std::filesystem::path& file);
    // Opens FILE read-only, writing nothing beside it; IMMUTABLE reads the file alone
    // (no -wal, no locks), which works where nothing can be written at all.
    int openReadOnly(const std::filesystem::path& file, bool immutable);
    // Closes the connection (no-op when closed).
    void close();
    bool isOpen() const { return db_ != nullptr; }
    sqlite3* handle() const { return db_; }

    // Lock waits of the following calls end at DEADLINE.
    void waitUntil(Clock::time_point deadline) { deadline_ = deadline; }
    bool pastDeadline() const { return Clock::now() >= deadline_; }

    // Runs SQL that returns no rows we need; returns the SQLite result code.
    int exec(const char* sql);
    // Compiles SQL into OUT; returns the SQLite result code.
    int prepare(const char* sql, Statement& out);
    // The same, waiting while the schema is locked until the deadline.
    int prepareWaiting(const char* sql, Statement& out);
    // Steps STATEMENT, retrying while busy until the deadline; returns SQLITE_ROW,
    // SQLITE_DONE or the error code.
    int step(sqlite3_stmt* statement);
    // Runs SQL and gives the first column of its first row in OUT (empty without rows).
    int queryText(const char* sql, std::string& out);

    // SQLite's message for the last failed call.
    std::string errorMessage() const;

  private:
    static int onBusy(void* self, int attempts);
    int openWith(const std::string& name, int flags);

    sqlite3* db_ = nullptr;
    Clock::time_point deadline_ = Clock::now();
};

}  // namespace engine
