// soundgen: writes the game's sounds as WAV files (22050 Hz, mono, 16-bit).
//   soundgen OUTDIR [NAME...]   all sounds when no names are given
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "SoundBank.h"
#include "platform/audio/WavFile.h"

// Has SoundBank compute each requested sound and WavFile write it, one at a time. The first
// failure ends the run and leaves the earlier files in place: 2 for bad usage or an unknown name,
// 1 for a failed write.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: soundgen OUTDIR [NAME...]\n");
        return 2;
    }
    const int sampleRate = 22050;
    std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // The argc check above keeps this range valid; with only OUTDIR given it is empty, which
    // selects the whole bank.
    std::vector<std::string> names(argv + 2, argv + argc);
    if (names.empty()) names = soundgen::SoundBank::names();
    for (const std::string& name : names) {
        std::vector<float> samples;
        if (!soundgen::SoundBank::make(name, sampleRate, samples)) {
            std::fprintf(stderr, "soundgen: no sound named \"%s\"\n", name.c_str());
            return 2;
        }
        std::filesystem::path file = dir / (name + ".wav");
        if (!engine::WavFile::writeMono16(file, samples, sampleRate)) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
