#pragma once
// Parses the JSON files the game reads (scenes, prefabs, levels, settings,
// input scripts) with limits that no hostile file gets past: nesting at most
// kMaxDepth deep, every number in range (no value beyond a float's range,
// which would turn into an infinity), files no larger than TextFile allows.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

class JsonReader {
  public:
    // Arrays and objects nested deeper than this are an error.
    static constexpr int kMaxDepth = 256;

    // Parses TEXT into OUT; returns empty on success, else the reason, naming the
    // field when the fault is in a value ("number out of range in field \"a.b\"").
    static std::string parse(std::string_view text, nlohmann::json& out);
    // Reads FILE (see TextFile) and parses it; returns empty or the reason.
    static std::string readFile(const std::filesystem::path& file, nlohmann::json& out);
};

}  // namespace engine
