#include "platform/files/JsonReader.h"

#include <cmath>
#include <limits>
#include <vector>

#include "platform/files/TextFile.h"

namespace engine {
namespace {
struct Refused {
    std::string reason;
};

// KEYS holds the key of each open object by depth ("" for an array's level).
std::string inField(const std::vector<std::string>& keys) {
    std::string name;
    for (const std::string& key : keys)
        if (!key.empty()) name += (name.empty() ? "" : ".") + key;
    return name.empty() ? "" : " in field \"" + name + "\"";
}
}  // namespace

std::string JsonReader::parse(std::string_view text, nlohmann::json& out) {
    using Event = nlohmann::json::parse_event_t;
    // The keys from the root to the value being read, to name a faulty field.
    std::vector<std::string> keys;
    auto watch = [&](int depth, Event event, nlohmann::json& parsed) {
        const size_t level = static_cast<size_t>(depth);
        switch (event) {
            case Event::object_start:
            case Event::array_start:
                if (depth >= kMaxDepth)
                    throw Refused{"nested deeper than " + std::to_string(kMaxDepth) + " levels" +
                                  inField(keys)};
                break;
            case Event::key:
                keys.resize(level);
                keys[level - 1] = parsed.get<std::string>();
                break;
            case Event::object_end:
            case Event::array_end:
                keys.resize(std::min(keys.size(), level));
                break;
            case Event::value:
                if (parsed.is_number_float() &&
                    !(std::fabs(parsed.get<double>()) <= std::numeric_limits<float>::max())) {
                    keys.resize(std::min(keys.size(), level));
                    throw Refused{"number out of range" + inField(keys)};
                }
                break;
        }
        return true;
    };
    try {
        out = nlohmann::json::parse(text, watch);
        return "";
    } catch (const Refused& refused) {
        return refused.reason;
    } catch (const nlohmann::json::out_of_range&) {
        // A number too large even for a double ("1e999").
        return "number out of range" + inField(keys);
    } catch (const nlohmann::json::parse_error& e) {
        // The byte only: the parser's message quotes the text, which may be a secret.
        return "malformed JSON at byte " + std::to_string(e.byte);
    } catch (const nlohmann::json::exception&) {
        return "malformed JSON" + inField(keys);
    }
}

std::string JsonReader::readFile(const std::filesystem::path& file, nlohmann::json& out) {
    std::string text;
    if (std::string problem = TextFile::read(file, text); !problem.empty()) return problem;
    return parse(text, out);
}

}  // namespace engine
