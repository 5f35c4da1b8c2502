// Reading and writing WAV files, and turning them into mixer clips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "platform/audio/AudioClip.h"
#include "platform/audio/WavFile.h"

using engine::AudioClip;
using engine::WavData;
using engine::WavFile;

namespace {

// A WAV file from its parts; `dataBytes` of sample data follow the header.
std::vector<uint8_t> wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits,
                         const std::vector<uint8_t>& data, bool withFormat = true,
                         bool withData = true) {
    // The tests can ask for broken files here: either chunk can be left out, and the format fields
    // are written as given, without any check.
    std::vector<uint8_t> out;
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    auto u32 = [&](uint32_t v) {
        // RIFF numbers are little-endian: the lowest byte goes out first, so 16 becomes 10 00 00
        // 00 in hex.
        for (int i = 0; i < 4; ++i) out.push_back((v >> (8 * i)) & 0xFF);
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(v & 0xFF);
        out.push_back(v >> 8);
    };
    tag("RIFF");
    // The overall size stays 0, so a decode succeeds only if it goes by the chunks and the bytes
    // present, not by this field.
    u32(0);
    tag("WAVE");
    tag("LIST");  // a chunk readers skip
    // The size counts 3 bytes, but chunks start on even offsets, so a fourth padding byte follows.
    // A reader that skips just 3 would look for the next tag one byte too early.
    u32(3);
    out.insert(out.end(), {1, 2, 3, 0});
    if (withFormat) {
        tag("fmt ");
        u32(16);
        u16(format);
        u16(channels);
        u32(rate);
        // Bytes per second, then bytes per frame: 44100 Hz stereo with 32 bits gives 352800 and 8.
        u32(rate * channels * bits / 8);
        u16(channels * bits / 8);
        u16(bits);
    }
    if (withData) {
        tag("data");
        u32(static_cast<uint32_t>(data.size()));
        out.insert(out.end(), data.begin(), data.end());
    }
    return out;
}

// Copies the floats' memory as it is, which matches the file's byte order on a little-endian
// machine.
std::vector<uint8_t> floats(const std::vector<float>& values) {
    std::vector<uint8_t> out(values.size() * 4);
    std::memcpy(out.data(), values.data(), out.size());
    return out;
}

TEST(WavFile, MonoSixteenBitRoundTrip) {
    std::vector<float> samples = {0.f, 0.5f, -0.5f, 1.f, -1.f, 0.25f, 2.f /* clamped */};
    WavData read;
    // decode returns the error text, so an empty string means success.
    ASSERT_EQ(WavFile::decode(WavFile::encodeMono16(samples, 22050), read), "");
    EXPECT_EQ(read.sampleRate, 22050);
    EXPECT_EQ(read.channels, 1);
    ASSERT_EQ(read.samples.size(), samples.size());
    // The tolerance is two steps of a 16-bit sample (2 / 32768), enough for rounding and for
    // scaling by 32767 or 32768. The input 2 is expected back as 1.
    for (size_t i = 0; i < samples.size(); ++i)
        EXPECT_NEAR(read.samples[i], std::min(samples[i], 1.f), 1.0 / 16384) << "sample " << i;
}

TEST(WavFile, FloatStereoAt44kBecomesMonoAtTheMixerRate) {
    // Left rises 0..0.7, right is its negative plus 0.2: the average is 0.1 everywhere.
    std::vector<float> interleaved;
    // Frame 3, for example, holds 0.3 and -0.1. Taking one channel alone would give a ramp, so
    // only a real average passes.
    for (int f = 0; f < 8; ++f) {
        interleaved.push_back(f * 0.1f);
        interleaved.push_back(0.2f - f * 0.1f);
    }
    WavData read;
    ASSERT_EQ(WavFile::decode(wav(3, 2, 44100, 32, floats(interleaved)), read), "");
    EXPECT_EQ(read.frames(), 8u);
    auto clip = AudioClip::fromWav("stereo", read, 22050);
    ASSERT_EQ(clip->frames(), 4u);  // frames 0, 2, 4, 6 of the original
    for (float s : clip->samples()) EXPECT_NEAR(s, 0.1f, 1e-6);

    // A ramp keeps its shape through the rate change.
    std::vector<float> ramp;
    // Doubling the rate puts one new sample between each pair of the 9 originals: 8 * 2 + 1 = 17.
    // Sample 1 lies halfway between 0 and 1/8, hence 1/16, and sample 16 is the last original.
    for (int f = 0; f < 9; ++f) ramp.push_back(f / 8.f);
    // Cleared so that nothing from the stereo file can carry over into this decode.
    read = {};
    ASSERT_EQ(WavFile::decode(wav(3, 1, 11025, 32, floats(ramp)), read), "");
    clip = AudioClip::fromWav("ramp", read, 22050);
    ASSERT_EQ(clip->frames(), 17u);
    EXPECT_NEAR(clip->samples()[1], 1 / 16.f, 1e-6);
    EXPECT_NEAR(clip->samples()[16], 1.f, 1e-6);
}

struct BadWav {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* error;  // part of the message
};

void PrintTo(const BadWav& w, std::ostream* os) {
    *os << w.name;
}

class WavFileRejects : public testing::TestWithParam<BadWav> {};

// Looks only for a fragment of the message, so its wording may grow around that fragment. A
// successful decode returns an empty string and fails here.
TEST_P(WavFileRejects, WithAReason) {
    WavData read;
    std::string error = WavFile::decode(GetParam().bytes, read);
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

// Apart from the first two, each case starts from a well-formed file and spoils one thing, so the
// message shows which check caught it.
INSTANTIATE_TEST_SUITE_P(
    Cases, WavFileRejects,
    testing::Values(BadWav{"Empty", {}, "not a RIFF WAVE"},
                    BadWav{"TextFile",
                           {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'},
                           "not a RIFF WAVE"},
                    BadWav{"EightBit", wav(1, 1, 22050, 8, {1, 2, 3}), "unsupported encoding"},
                    BadWav{"NoFormat", wav(1, 1, 22050, 16, {0, 0}, false), "no format chunk"},
                    BadWav{"NoData", wav(1, 1, 22050, 16, {}, true, false), "no data chunk"},
                    BadWav{"NoChannels", wav(1, 0, 22050, 16, {0, 0}), "no channels"},
                    BadWav{"ZeroRate", wav(1, 1, 0, 16, {0, 0}), "sample rate"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WavFile, ADataSizePastTheEndReadsWhatIsThere) {
    // Four samples take 8 bytes; after the cut 5 remain while the header still says 8. That is two
    // whole samples and one stray byte, which must not become a third.
    std::vector<uint8_t> bytes = WavFile::encodeMono16({0.5f, 0.5f, 0.5f, 0.5f}, 22050);
    bytes.resize(bytes.size() - 3);  // one and a half samples cut off
    WavData read;
    ASSERT_EQ(WavFile::decode(bytes, read), "");
    EXPECT_EQ(read.samples.size(), 2u);
}

}  // namespace
