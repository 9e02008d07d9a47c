/*
 * Reads WAV files into 16-bit samples and writes floats as 16-bit WAV. ReadWav walks the chunks
 * with a bounded Reader, checks the format chunk, then decodes the data chunk sample by sample.
 * Malformed or unsupported input ends in an AssetError that names the file. WriteWav emits the
 * plain 44-byte header followed by the samples, and does not check its arguments.
 */
#include "platform/audio/Wav.h"

#include <fmt/format.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <string>

#include "platform/core/Json.h"

namespace rf {
namespace {

constexpr uint16_t pcmFormat = 1;
constexpr uint16_t floatFormat = 3;
// Marks an extended format chunk, where the real encoding stands further on.
constexpr uint16_t extensibleFormat = 0xFFFE;

/// A bounded cursor over the file: every read past the end is a malformed file, not a crash.
class Reader {
public:
    Reader(std::span<const uint8_t> bytes, std::string_view file) : _bytes(bytes), _file(file) {}

    uint32_t U32() { return Little(4); }
    uint16_t U16() { return static_cast<uint16_t>(Little(2)); }
    // The view points into the file's bytes, so it lives no longer than they do.
    std::string_view Tag() {
        const std::span<const uint8_t> tag = Take(4);
        return {reinterpret_cast<const char*>(tag.data()), tag.size()};
    }
    std::span<const uint8_t> Take(size_t count) {
        // Compared with what is left rather than by adding to _at, so a huge count cannot
        // overflow. _at never passes the end, so the subtraction cannot wrap.
        if (count > _bytes.size() - _at) Fail("it ends early");
        const auto taken = _bytes.subspan(_at, count);
        _at += count;
        return taken;
    }
    size_t Remaining() const { return _bytes.size() - _at; }

    [[noreturn]] void Fail(std::string_view problem) const {
        throw AssetError(fmt::format("{}: not a WAV file that can be played: {}", _file, problem));
    }

private:
    uint32_t Little(int count) {
        uint32_t value = 0;
        const auto bytes = Take(static_cast<size_t>(count));
        // Goes from the last byte to the first, as WAV is little-endian: the bytes 10 27 00 00
        // (hex) give 0x2710, or 10000.
        for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[static_cast<size_t>(i)];
        return value;
    }

    std::span<const uint8_t> _bytes;
    std::string_view _file;
    size_t _at = 0;
};

struct Format {
    uint16_t encoding = 0;
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
};

Format ReadFormat(Reader& reader, std::span<const uint8_t> chunk) {
    // This reader has no file name to report, so sizes are checked up front and failures go
    // through the outer reader.
    Reader fields(chunk, "");
    if (chunk.size() < 16) reader.Fail("its format chunk is short");
    Format format;
    format.encoding = fields.U16();
    format.channels = fields.U16();
    // A rate too large for int turns negative and is refused by the range check below.
    format.sampleRate = static_cast<int>(fields.U32());
    fields.U32();  // bytes per second
    fields.U16();  // block alignment
    format.bits = fields.U16();
    if (format.encoding == extensibleFormat) {
        // 16 bytes of basic fields, 8 skipped and 2 for the encoding make 26.
        if (chunk.size() < 26) reader.Fail("its extended format chunk is short");
        fields.Take(8);  // extension size, valid bits, channel mask
        // The sub-format identifier begins with the encoding number, which replaces the marker so
        // that the checks below treat both kinds of chunk alike.
        format.encoding = fields.U16();
    }
    const bool pcm = format.encoding == pcmFormat &&
                     (format.bits == 8 || format.bits == 16 || format.bits == 24 || format.bits == 32);
    const bool floats = format.encoding == floatFormat && format.bits == 32;
    if (!pcm && !floats) reader.Fail(fmt::format("encoding {} of {} bits", format.encoding, format.bits));
    if (format.channels < 1 || format.channels > 2) reader.Fail(fmt::format("{} channels", format.channels));
    if (format.sampleRate < 1000 || format.sampleRate > 384000) reader.Fail("its sample rate");
    return format;
}

int16_t ToInt16(double value) {
    if (!(value == value)) return 0;  // NaN
    return static_cast<int16_t>(std::lround(std::clamp(value, -1.0, 1.0) * 32767.0));
}

int16_t DecodeSample(const uint8_t* at, const Format& format) {
    switch (format.bits) {
        // 8-bit samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and 255
        // becomes 32512.
        case 8: return static_cast<int16_t>((at[0] - 128) * 256);
        case 16: return static_cast<int16_t>(at[0] | at[1] << 8);
        // Keeps the upper two of three bytes; the lowest is dropped without rounding.
        case 24: return static_cast<int16_t>(at[1] | at[2] << 8);
        default: break;
    }
    uint32_t word = static_cast<uint32_t>(at[0] | at[1] << 8 | at[2] << 16) | static_cast<uint32_t>(at[3]) << 24;
    // Keeps the upper half of a 32-bit integer sample. What goes on past this line is a 32-bit
    // float, as ReadFormat lets nothing else through.
    if (format.encoding == pcmFormat) return static_cast<int16_t>(word >> 16);
    float value;
    std::memcpy(&value, &word, sizeof(value));
    return ToInt16(value);
}

std::vector<int16_t> Decode(std::span<const uint8_t> data, const Format& format) {
    const size_t width = static_cast<size_t>(format.bits / 8);
    const size_t frame = width * static_cast<size_t>(format.channels);
    // Counts whole frames only: 10 bytes of 16-bit stereo hold two frames of 4 bytes, so 4
    // samples, and the last 2 bytes are ignored.
    std::vector<int16_t> samples((data.size() / frame) * static_cast<size_t>(format.channels));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = DecodeSample(data.data() + i * width, format);
    return samples;
}

void PutLittle(std::vector<uint8_t>& out, uint32_t value, int count) {
    for (int i = 0; i < count; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void PutTag(std::vector<uint8_t>& out, std::string_view tag) {
    out.insert(out.end(), tag.begin(), tag.end());
}

}  // namespace

WavData ReadWav(std::span<const uint8_t> bytes, std::string_view file) {
    Reader reader(bytes, file);
    // The size test comes first, so a tiny file is reported as lacking a header and not as ending
    // early.
    if (bytes.size() < 12 || reader.Tag() != "RIFF") reader.Fail("it has no RIFF header");
    reader.U32();  // the size of the rest, which truncated files get wrong
    if (reader.Tag() != "WAVE") reader.Fail("it is not a WAVE");
    std::optional<Format> format;
    std::optional<std::span<const uint8_t>> data;
    // Stops at the first data chunk, so the format chunk has to come before it. Chunks with other
    // tags are stepped over.
    while (reader.Remaining() >= 8 && !data) {
        const std::string_view tag = reader.Tag();
        const uint32_t size = reader.U32();
        const std::span<const uint8_t> chunk = reader.Take(size);
        // A last chunk of odd size may lack its padding byte.
        if (size % 2 == 1 && reader.Remaining() > 0) reader.Take(1);  // chunks are padded to even sizes
        if (tag == "fmt ") format = ReadFormat(reader, chunk);
        if (tag == "data") data = chunk;
    }
    if (!format) reader.Fail("it has no format chunk before its data");
    if (!data) reader.Fail("it has no data chunk");
    return {format->channels, format->sampleRate, Decode(*data, *format)};
}

std::vector<uint8_t> WriteWav(std::span<const float> samples, int channels, int sampleRate) {
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36. Three mono samples make 6
    // data bytes, a RIFF size of 42 and a file of 50 bytes.
    PutLittle(out, 36 + dataBytes, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLittle(out, 16, 4);
    PutLittle(out, pcmFormat, 2);
    PutLittle(out, static_cast<uint32_t>(channels), 2);
    PutLittle(out, static_cast<uint32_t>(sampleRate), 4);
    PutLittle(out, static_cast<uint32_t>(sampleRate * channels * 2), 4);
    PutLittle(out, static_cast<uint32_t>(channels * 2), 2);
    PutLittle(out, 16, 2);
    PutTag(out, "data");
    PutLittle(out, dataBytes, 4);
    // ToInt16 clamps to [-1, 1] and turns NaN into silence, so out-of-range samples saturate and
    // do not wrap round.
    for (const float sample : samples) PutLittle(out, static_cast<uint16_t>(ToInt16(sample)), 2);
    return out;
}

}  // namespace rf
