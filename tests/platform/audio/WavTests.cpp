/*
 * Exercises ReadWav and WriteWav on files held in memory. Put and File build a 44-byte header
 * followed by raw sample bytes, so a test describes an odd file by its format fields, or a broken
 * one by cutting bytes off the end. Results are compared as signed 16-bit samples, and a refused
 * file must raise an error that carries the name passed to the reader.
 */
#include <gmock/gmock.h>

#include "platform/audio/Wav.h"
#include "platform/core/Json.h"

namespace rf {
namespace {

// Lowest byte first, the order RIFF uses: 16 in four bytes is stored as 16, 0, 0, 0.
void Put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

/// A file with the given format fields and raw sample bytes.
std::vector<uint8_t> File(uint16_t encoding, uint16_t channels, uint16_t bits, std::vector<uint8_t> data) {
    std::vector<uint8_t> out{'R', 'I', 'F', 'F'};
    // The RIFF size leaves out its own 8-byte chunk header: 44 - 8 = 36, plus the data.
    Put(out, static_cast<uint32_t>(36 + data.size()), 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put(out, 16, 4);
    Put(out, encoding, 2);
    Put(out, channels, 2);
    Put(out, 22050, 4);
    Put(out, 22050u * channels * bits / 8, 4);
    Put(out, channels * bits / 8u, 2);
    Put(out, bits, 2);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    Put(out, static_cast<uint32_t>(data.size()), 4);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

TEST(Wav, WritesWhatItReads) {
    // The expected values fit a scale of 32767 with halves rounded away from zero: 0.5 gives
    // 16383.5, hence 16384. The 2.0 is out of range and must clamp instead of wrapping round.
    const std::vector<float> samples{0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 2.0f};
    const WavData wav = ReadWav(WriteWav(samples, 2, 44100), "round.wav");
    EXPECT_EQ(wav.channels, 2);
    EXPECT_EQ(wav.sampleRate, 44100);
    EXPECT_THAT(wav.samples, testing::ElementsAre(0, 16384, -16384, 32767, -32767, 32767));
}

TEST(Wav, ReadsEachEncodingToSixteenBits) {
    const float half = 0.5f;
    std::vector<uint8_t> floatBytes(4);
    std::memcpy(floatBytes.data(), &half, 4);
    // 8-bit samples are unsigned around 128, so (192 - 128) * 256 = 16384. The wider integers keep
    // their top 16 bits: 0x4000FF becomes 0x4000.
    const struct {
        const char* name;
        std::vector<uint8_t> file;
        int16_t first;
    } cases[] = {
        {"8-bit", File(1, 1, 8, {192, 64}), 16384},
        {"24-bit", File(1, 1, 24, {0xFF, 0x00, 0x40}), 16384},
        {"32-bit", File(1, 1, 32, {0, 0, 0, 0xC0}), -16384},
        {"float", File(3, 1, 32, floatBytes), 16384},
    };
    for (const auto& [name, file, first] : cases) {
        SCOPED_TRACE(name);
        const WavData wav = ReadWav(file, "case.wav");
        ASSERT_FALSE(wav.samples.empty());
        EXPECT_EQ(wav.samples.front(), first);
    }
}

TEST(Wav, RefusesWhatItCannotPlayAndNamesTheFile) {
    std::vector<uint8_t> truncated = File(1, 1, 16, {1, 2, 3, 4});
    // 45 of 48 bytes remain, so the data chunk declares 4 bytes and holds one.
    truncated.resize(truncated.size() - 3);
    std::vector<uint8_t> noData = File(1, 1, 16, {});
    // 36 bytes end exactly after the format chunk, before the data chunk's header.
    noData.resize(36);
    const struct {
        const char* name;
        std::vector<uint8_t> file;
    } cases[] = {
        {"empty", {}},
        {"not RIFF", {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}},
        {"three channels", File(1, 3, 16, {0, 0, 0, 0, 0, 0})},
        {"12 bits", File(1, 1, 12, {0, 0})},
        {"compressed", File(2, 1, 16, {0, 0})},
        {"chunk past the end", truncated},
        {"no data chunk", noData},
    };
    for (const auto& [name, file] : cases) {
        SCOPED_TRACE(name);
        EXPECT_THAT([&] { ReadWav(file, "sounds/bad.wav"); },
                    testing::ThrowsMessage<AssetError>(testing::HasSubstr("sounds/bad.wav")));
    }
}

}  // namespace
}  // namespace rf
