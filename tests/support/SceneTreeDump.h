#pragma once
// A scene file read and resolved, written as text: one line per object (path,
// tag, active flag, pose) and per component field, with every path in a value
// read from the scene root. Two files that build the same objects give the
// same text, however they use prefabs.
#include <filesystem>
#include <string>

namespace testsupport {

// The resolved tree of data/scenes/NAME.json read from `dataDir`, or the
// reader's error text starting with "error: ".
std::string dumpSceneTree(const std::filesystem::path& dataDir, const std::string& sceneName);

}  // namespace testsupport
