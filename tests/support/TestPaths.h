#pragma once
// Temporary folders and the project's folders for tests.
#include <filesystem>

namespace testsupport {

// A fresh folder under the system temp folder, removed with the object.
struct TempDir {
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::filesystem::path path;
};

std::filesystem::path sourceData();  // data/ of the source tree
std::filesystem::path testDir();     // tests/ of the source tree
std::filesystem::path binaryDir();   // the build folder

}  // namespace testsupport
