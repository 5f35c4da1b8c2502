/*
 * Creates and removes temporary folders named by process id and a counter, and returns project
 * folders fixed at build time.
 */
#include "support/TestPaths.h"

#include <atomic>
#include <random>
#include <unistd.h>

namespace testsupport {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    path = std::filesystem::temp_directory_path() /
           ("busline-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    // Clears what an earlier process with the same id left.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
}

TempDir::~TempDir() {
    // With an error code, remove_all does not throw for file errors.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

std::filesystem::path sourceData() { return BUSLINE_SOURCE_DATA_DIR; }
std::filesystem::path testDir() { return BUSLINE_TEST_DIR; }
std::filesystem::path binaryDir() { return BUSLINE_BINARY_DIR; }

}  // namespace testsupport
