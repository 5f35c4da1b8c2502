/*
 * Gives the preference tests a view of the store from outside its own API. One part runs SQL over
 * a separate SQLite connection, another reads, overwrites and lists files on disk, and the last
 * gathers captured log errors. The helpers keep no state between calls apart from the connection a
 * RawDb holds for its lifetime.
 */
#include "PrefTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/core/Log.h"

namespace preftest {

RawDb::RawDb(const std::filesystem::path& file) {
    EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
}

RawDb::~RawDb() {
    sqlite3_close(db_);
}

int RawDb::exec(const std::string& sql) {
    // The result code goes back unchecked, so a caller that needs success must compare it with
    // SQLITE_OK.
    return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
}

std::string RawDb::text(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db_);
    std::string out;
    if (statement && sqlite3_step(statement) == SQLITE_ROW) {
        const unsigned char* value = sqlite3_column_text(statement, 0);
        // A NULL column reads as "", just like no rows. The text belongs to the statement, so it
        // is copied before the finalize.
        if (value) out = reinterpret_cast<const char*>(value);
    }
    sqlite3_finalize(statement);
    return out;
}

std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::vector<std::string> namesStartingWith(const std::filesystem::path& folder,
                                           const std::string& prefix) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    // Directory iteration has no fixed order; sorting lets tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

std::string capturedErrors() {
    std::string out;
    for (const engine::LogEntry& entry : engine::Log::captured()) {
        if (entry.level == engine::LogLevel::Error) out += entry.text + "\n";
    }
    return out;
}

}  // namespace preftest
