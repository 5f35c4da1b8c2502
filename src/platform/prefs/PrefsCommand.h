#pragma once
// The game's "--prefs" command line: look at and change the preference store
// without starting the game.
//   list                     every key as "key<TAB>kind<TAB>value", sorted by key
//   get KEY                  the value of KEY (nothing and exit 1 when missing)
//   set KEY int|float|string VALUE
// Values are printed as PrefEntry formats them.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace engine {

// Runs ARGS (what follows "--prefs") on the store in FOLDER, printing results to OUT
// and errors to ERR. Returns the exit code: 0 done, 1 missing key, 2 bad arguments,
// 3 the store could not be opened or written.
int runPrefsCommand(const std::filesystem::path& folder, const std::vector<std::string>& args,
                    std::ostream& out, std::ostream& err);

}  // namespace engine
