#pragma once
// The inputs a player gave, frame by frame: the race pedal (-1..1), the
// steering (-1..1), the walking stick (two values -1..1, across and ahead;
// 0 0 lets go), taps on on-screen controls by object path, and controls held
// down and let go (the nitro button). Written by the autopilot (`autopilot
// SECONDS --record FILE`), played back by InputReplay. The file has one
// entry a line, "FRAME race VALUE", "FRAME steer VALUE", "FRAME walk ACROSS
// AHEAD", "FRAME tap PATH", "FRAME press PATH" or "FRAME release PATH";
// lines starting with # are comments.
#include <filesystem>
#include <string>
#include <vector>

class InputRecording {
public:
    enum class Kind { Race, Steer, Walk, Tap, Press, Release };
    struct Entry {
        long long frame = 0;
        Kind kind = Kind::Race;
        float value = 0;
        float ahead = 0;  // the walking stick's second value
        std::string path;
    };

    void add(Entry entry) { entries_.push_back(std::move(entry)); }
    const std::vector<Entry>& entries() const { return entries_; }

    // Writes the file; false when it cannot be written.
    bool save(const std::filesystem::path& file) const;
    // Reads a file; false with `error` ("line N: ...") when it cannot be read or is malformed.
    bool load(const std::filesystem::path& file, std::string& error);

private:
    std::vector<Entry> entries_;
};
