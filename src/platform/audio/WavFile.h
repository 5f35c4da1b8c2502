#pragma once
// RIFF WAVE files: reading 16-bit integer and 32-bit float PCM (any rate, any
// channel count) into float samples, and writing mono 16-bit files. The
// game's clips in data/sounds/ are written by tools/soundgen with writeMono16.
// Depends on nothing but the standard library, so the generator can use it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct WavData {
    int sampleRate = 0;
    int channels = 0;
    // Interleaved samples in -1..1, channels × frames of them.
    std::vector<float> samples;
    size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
};

class WavFile {
  public:
    // Decodes a whole file held in memory; an error message, or "" with `out` filled.
    static std::string decode(const std::vector<uint8_t>& bytes, WavData& out);
    // Reads and decodes a file; an error message (unreadable, not a WAV, an
    // unsupported encoding), or "".
    static std::string read(const std::filesystem::path& file, WavData& out);
    // Encodes mono samples (clamped to -1..1) as 16-bit PCM.
    static std::vector<uint8_t> encodeMono16(const std::vector<float>& samples, int sampleRate);
    // Writes mono samples as a 16-bit PCM file; false when the file cannot be written.
    static bool writeMono16(const std::filesystem::path& file, const std::vector<float>& samples,
                            int sampleRate);
};

}  // namespace engine
