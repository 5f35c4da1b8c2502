/*
 * Runs one list, get or set command against a preference store opened just for it and turns the
 * outcome into an exit code. The arguments are checked completely first, including the parse of a
 * new value, so bad input never touches the folder. Then the store is opened, given up if it is
 * not open, and handed to the helper for the command.
 */
#include "platform/prefs/PrefsCommand.h"

#include <optional>
#include <stdexcept>

#include "platform/prefs/PrefStore.h"

namespace engine {
namespace {
constexpr int kDone = 0;
constexpr int kMissingKey = 1;
constexpr int kBadArguments = 2;
constexpr int kStoreFailed = 3;

int usage(std::ostream& err) {
    err << "usage: --prefs list\n"
           "       --prefs get KEY\n"
           "       --prefs set KEY int|float|string VALUE\n";
    return kBadArguments;
}

int list(const PrefStore& store, std::ostream& out) {
    for (const PrefEntry& entry : store.list()) {
        out << entry.key << '\t' << prefKindName(entry.kind) << '\t' << entry.value << '\n';
    }
    return kDone;
}

int get(const PrefStore& store, const std::string& key, std::ostream& out) {
    std::optional<PrefEntry> entry = store.entry(key);
    // A missing key prints nothing on either stream; the exit code tells it from a key holding an
    // empty string, which prints an empty line.
    if (!entry) return kMissingKey;
    out << entry->value << '\n';
    return kDone;
}

int set(PrefStore& store, const std::string& key, const PrefValue& value, std::ostream& err) {
    if (const int* number = std::get_if<int>(&value)) {
        store.setInt(key, *number);
    } else if (const float* real = std::get_if<float>(&value)) {
        store.setFloat(key, *real);
    } else {
        store.setString(key, std::get<std::string>(value));
    }
    // No frame loop runs here to commit the change later, and the exit code has to tell whether it
    // reached the file.
    if (!store.commit()) {
        err << "prefs: could not write \"" << key << "\" (see the log line above)\n";
        return kStoreFailed;
    }
    return kDone;
}
}  // namespace

int runPrefsCommand(const std::filesystem::path& folder, const std::vector<std::string>& args,
                    std::ostream& out, std::ostream& err) {
    // Check the arguments before the store is opened (opening may create it).
    const std::string command = args.empty() ? "" : args[0];
    std::optional<PrefValue> newValue;
    // The empty branches accept a well-formed list or get, which have nothing more to parse; a
    // wrong argument count falls through to the usage text.
    if (command == "list" && args.size() == 1) {
    } else if (command == "get" && args.size() == 2) {
    } else if (command == "set" && args.size() == 4) {
        std::optional<PrefKind> kind = parsePrefKind(args[2]);
        if (!kind) {
            err << "prefs: unknown kind \"" << args[2] << "\" (int, float or string)\n";
            return usage(err);
        }
        newValue = parsePrefValue(*kind, args[3]);
        if (!newValue) {
            err << "prefs: \"" << args[3] << "\" is not a valid " << args[2] << "\n";
            return usage(err);
        }
    } else {
        return usage(err);
    }

    try {
        PrefStore store(folder);
        // A store that could not be opened is not listed from a copy, nor written.
        if (!store.isOpen()) {
            err << "prefs: could not open " << (folder / "prefs.db").string() << ": "
                << store.openProblem() << '\n';
            return kStoreFailed;
        }
        if (command == "list") return list(store, out);
        if (command == "get") return get(store, args[1], out);
        // Only set is left, and its checks above have filled newValue.
        return set(store, args[1], *newValue, err);
    } catch (const std::runtime_error& error) {
        err << error.what() << '\n';
        return kStoreFailed;
    }
}

}  // namespace engine
