/*
 * Converts between RIFF WAVE bytes and float samples. decode() walks the chunks up to the sample
 * data, checks the format and scales the samples to -1..1; its result is an error text, empty on
 * success. read() feeds it a file's bytes, while writeMono16() stores what encodeMono16() builds.
 * Multi-byte numbers are taken apart and put together byte by byte, so the machine's own byte
 * order does not affect the header fields.
 */
#include "platform/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

constexpr uint16_t formatPcm = 1;
constexpr uint16_t formatFloat = 3;
constexpr uint16_t formatExtensible = 0xFFFE;

uint16_t read16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t read32(const uint8_t* p) {
    // Each byte is widened to unsigned before the shift: as a plain int, a top byte of 0x80 or
    // more would be shifted into the sign bit.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
void put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xFF));
}
void putTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

std::string WavFile::decode(const std::vector<uint8_t>& bytes, WavData& out) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return "not a RIFF WAVE file";
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    bool haveFormat = false;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    size_t pos = 12;
    // A chunk header is 8 bytes, a tag and a size. Requiring them all keeps the reads in bounds
    // and the subtraction for available from wrapping.
    while (pos + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + pos;
        size_t size = read32(chunk + 4);
        size_t body = pos + 8;
        size_t available = bytes.size() - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // size is what the chunk claims, available what the file really holds; the second test
            // keeps the field reads inside the buffer.
            if (size < 16 || available < 16) return "format chunk is too short";
            format = read16(chunk + 8);
            channels = read16(chunk + 10);
            rate = read32(chunk + 12);
            bits = read16(chunk + 22);
            if (format == formatExtensible) {
                if (size < 40 || available < 40) return "extensible format chunk is too short";
                format = read16(chunk + 8 + 24);  // the sub-format GUID starts with the tag
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            // A writer that stopped early leaves a size past the end; take what is there.
            dataSize = std::min(size, available);
            // The walk ends at the first data chunk, so a format chunk has to come before it to be
            // found.
            break;
        }
        // Chunk bodies are padded to an even length: a size of 5 moves on by 6. A size past the
        // end simply ends the loop.
        pos = body + size + (size & 1);
    }
    if (!haveFormat) return "no format chunk";
    if (!data) return "no data chunk";
    // Zero channels would make bytesPerFrame 0 and the division below invalid.
    if (channels == 0) return "no channels";
    if (rate == 0 || rate > 384000)
        return "sample rate " + std::to_string(rate) + " is out of range";
    bool pcm16 = format == formatPcm && bits == 16;
    bool float32 = format == formatFloat && bits == 32;
    if (!pcm16 && !float32)
        return "unsupported encoding (format " + std::to_string(format) + ", " +
               std::to_string(bits) + " bits); 16-bit PCM and 32-bit float are read";
    // Stereo 16-bit has 2 * 16 / 8 = 4 bytes per frame, so 10 data bytes give 2 frames and the odd
    // 2 bytes are dropped. The checks are over by now, so a failed decode leaves out as it was.
    size_t bytesPerFrame = static_cast<size_t>(channels) * bits / 8;
    size_t frames = dataSize / bytesPerFrame;
    out.sampleRate = static_cast<int>(rate);
    out.channels = channels;
    out.samples.resize(frames * channels);
    for (size_t i = 0; i < out.samples.size(); ++i) {
        const uint8_t* p = data + i * (bits / 8);
        if (pcm16) {
            // The cast restores the sign, so 0xFFFF is -1. Dividing by 32768 maps the lowest value
            // to exactly -1 and the highest, 32767, to just under 1.
            out.samples[i] = static_cast<int16_t>(read16(p)) / 32768.f;
        } else {
            uint32_t raw = read32(p);
            float v;
            std::memcpy(&v, &raw, sizeof v);
            // Infinities and NaN become silence; one NaN would otherwise spread into every voice
            // summed with it.
            out.samples[i] = std::isfinite(v) ? std::clamp(v, -1.f, 1.f) : 0.f;
        }
    }
    return "";
}

std::string WavFile::read(const std::filesystem::path& file, WavData& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return "cannot read the file";
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    return decode(bytes, out);
}

std::vector<uint8_t> WavFile::encodeMono16(const std::vector<float>& samples, int sampleRate) {
    std::vector<uint8_t> out;
    uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, hence 36 of the 44 header bytes: 3
    // samples make 6 data bytes, 42 here and a 50-byte file.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, formatPcm);
    put16(out, 1);
    put32(out, static_cast<uint32_t>(sampleRate));
    // Bytes per second and then bytes per frame, both following from one channel of 2 bytes.
    put32(out, static_cast<uint32_t>(sampleRate) * 2);
    put16(out, 2);
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (float s : samples) {
        float clamped = std::clamp(std::isfinite(s) ? s : 0.f, -1.f, 1.f);
        // Scaling by 32767 keeps 1.0 within int16_t, and 0.5 becomes 16384. decode() divides by
        // 32768, so a full-scale sample reads back slightly below 1.
        put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(clamped * 32767.f))));
    }
    return out;
}

bool WavFile::writeMono16(const std::filesystem::path& file, const std::vector<float>& samples,
                          int sampleRate) {
    std::vector<uint8_t> bytes = encodeMono16(samples, sampleRate);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    // If the file could not be opened, the stream is already in a failed state: this write does
    // nothing and the result is false.
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace engine
