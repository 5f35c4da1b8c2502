#pragma once
// Helpers for the preference store tests: a second, plain SQLite connection to
// the store file, file bytes, and the error lines of the captured log.
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

namespace preftest {

// A plain connection that fails the test on any SQL error.
class RawDb {
  public:
    explicit RawDb(const std::filesystem::path& file);
    ~RawDb();
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;
    // Runs SQL; returns the SQLite result code (statements run one after another).
    int exec(const std::string& sql);
    // The first column of the first row of SQL as text ("" without rows).
    std::string text(const std::string& sql);
    sqlite3* handle() { return db_; }

  private:
    sqlite3* db_ = nullptr;
};

std::string readBytes(const std::filesystem::path& file);
void writeBytes(const std::filesystem::path& file, const std::string& bytes);
// Names in FOLDER that start with PREFIX, sorted.
std::vector<std::string> namesStartingWith(const std::filesystem::path& folder,
                                           const std::string& prefix);
// The captured error lines, joined by newlines.
std::string capturedErrors();

}  // namespace preftest
