/*
 * Stores recorded inputs as text, one entry a line, where the word after the frame number decides
 * which fields follow. Loading checks the frame, the word, the value ranges and any leftover text,
 * and stops at the first bad line. Entries keep the order of the file, and playback relies on
 * their frames never going back.
 */
#include "autopilot/InputRecording.h"

#include <fstream>
#include <sstream>

#include "platform/core/NumberFormat.h"

bool InputRecording::save(const std::filesystem::path& file) const {
    std::ofstream out(file);
    if (!out) return false;
    out << "# busline inputs: FRAME race VALUE | FRAME steer VALUE | FRAME walk ACROSS AHEAD | FRAME tap|press|release PATH\n";
    for (const Entry& e : entries_) {
        out << e.frame << ' ';
        switch (e.kind) {
            case Kind::Race:
                out << "race " << engine::formatNumber(e.value);
                break;
            case Kind::Steer:
                out << "steer " << engine::formatNumber(e.value);
                break;
            case Kind::Walk:
                out << "walk " << engine::formatNumber(e.value) << ' ' << engine::formatNumber(e.ahead);
                break;
            case Kind::Tap:
                out << "tap " << e.path;
                break;
            case Kind::Press:
                out << "press " << e.path;
                break;
            case Kind::Release:
                out << "release " << e.path;
                break;
        }
        out << '\n';
    }
    // A stream's error state sticks, so this one test also reports a write that failed on an
    // earlier line.
    return static_cast<bool>(out);
}

// Replaces the entries held so far once the file is open. After a bad line the entries read before
// it remain in the list, so the list is complete only when this returns true.
bool InputRecording::load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read " + file.string();
        return false;
    }
    entries_.clear();
    std::string line;
    // Blank lines and comments are counted as well, so the number in an error matches the line in
    // a text editor.
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        Entry e;
        std::string kind;
        if (!(words >> e.frame >> kind) || e.frame < 0) {
            error = "line " + std::to_string(number) + ": expected FRAME race|steer|walk|tap|press|release ...";
            return false;
        }
        bool ok = true;
        if (kind == "race" || kind == "steer") {
            e.kind = kind == "race" ? Kind::Race : Kind::Steer;
            ok = static_cast<bool>(words >> e.value) && e.value >= -1 && e.value <= 1;
        } else if (kind == "walk") {
            e.kind = Kind::Walk;
            ok = static_cast<bool>(words >> e.value >> e.ahead) && e.value >= -1 && e.value <= 1 && e.ahead >= -1 &&
                 e.ahead <= 1;
        } else if (kind == "tap" || kind == "press" || kind == "release") {
            e.kind = kind == "tap" ? Kind::Tap : kind == "press" ? Kind::Press : Kind::Release;
            // The path takes the whole rest of the line, because object names may contain spaces;
            // only the blanks before it are skipped.
            std::getline(words >> std::ws, e.path);
            ok = !e.path.empty() && e.path.front() == '/';
        } else {
            ok = false;
        }
        std::string rest;
        // Leftover words make the entry bad: "5 race 1 2" is refused here, while "5 race 1.5" has
        // already failed its range test. A path has used up its line, so nothing can follow it.
        if (!ok || (words >> rest)) {
            error = "line " + std::to_string(number) + ": bad entry \"" + line + "\"";
            return false;
        }
        entries_.push_back(std::move(e));
    }
    return true;
}
