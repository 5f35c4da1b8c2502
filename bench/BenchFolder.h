#pragma once
// A fresh temporary folder for one benchmark's data, removed afterwards; the
// log stays off the terminal while it runs.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/core/Log.h"

struct BenchFolder {
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "busline-bench-XXXXXX").string();
        path = mkdtemp(pattern.data());
        engine::Log::setStderr(false);
    }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};
