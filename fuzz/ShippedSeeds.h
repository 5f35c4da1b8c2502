#pragma once
// Seed inputs for the scene-file fuzz targets, made from the shipped scenes
// and prefabs (so they never go stale): every prefab, and every top-level
// object of every shipped scene, each as a scene file of its own. A target
// writes them when BUSLINE_FUZZ_SEEDS names a folder (fuzz/run.sh does so
// before each run).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/files/JsonReader.h"
#include "platform/files/Paths.h"

namespace fuzzseeds {

// Calls WRITE with each seed scene.
inline void forEachSeed(const std::function<void(const nlohmann::json&)>& write) {
    namespace fs = std::filesystem;
    const fs::path data = engine::Paths::dataDir();
    for (const char* folder : {"scenes", "prefabs"}) {
        for (const auto& entry : fs::directory_iterator(data / folder)) {
            nlohmann::json file;
            if (entry.path().extension() != ".json" || entry.path().filename() == "build.json" ||
                !engine::JsonReader::readFile(entry.path(), file).empty())
                continue;
            if (std::string(folder) == "prefabs") {
                write({{"objects", nlohmann::json::array({file})}});
            } else if (file.contains("objects") && file["objects"].is_array()) {
                for (const auto& object : file["objects"]) write({{"objects", nlohmann::json::array({object})}});
            }
        }
    }
}

// Writes the seeds into $BUSLINE_FUZZ_SEEDS (when set), each through ENCODE.
inline void writeSeedsIfAsked(const std::function<std::string(const nlohmann::json&)>& encode) {
    const char* folder = std::getenv("BUSLINE_FUZZ_SEEDS");
    if (!folder || !*folder) return;
    std::filesystem::create_directories(folder);
    int n = 0;
    forEachSeed([&](const nlohmann::json& scene) {
        std::ofstream out(std::filesystem::path(folder) / ("seed-" + std::to_string(n++)), std::ios::binary);
        out << encode(scene);
    });
}

// A file for the reader to read each input from (the reader takes paths).
inline std::filesystem::path inputFile() {
    return std::filesystem::temp_directory_path() / ("busline-fuzz-" + std::to_string(getpid()) + ".json");
}

}  // namespace fuzzseeds
