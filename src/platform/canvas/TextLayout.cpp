/*
 * Turns UTF-8 text into code points that each carry a colour. ParseStyledText decodes the whole
 * string, then walks it once with a stack of colours: ReadTag pushes or pops an entry when a valid
 * tag starts at the current `<`, and other characters take the colour on top. The bottom entry is
 * the label's own colour and stays there for the whole walk. Malformed input does not fail: bad
 * bytes become a replacement character, and a tag that cannot be read stays as text.
 */
#include "platform/canvas/TextLayout.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/core/Text.h"

namespace rf {
namespace {

constexpr char32_t replacement = 0xFFFD;

// Names are tried first, in any letter case, then the `#` forms; nothing comes back for any other
// value, which makes ReadTag treat the tag as text.
std::optional<Color> ParseColour(std::string_view value) {
    static constexpr std::array<std::pair<std::string_view, Color>, 8> named{{{"white", colors::white},
                                                                              {"black", colors::black},
                                                                              {"red", colors::red},
                                                                              {"green", colors::green},
                                                                              {"blue", colors::blue},
                                                                              {"yellow", colors::yellow},
                                                                              {"orange", Color{1, 0.5f, 0}},
                                                                              {"grey", colors::grey}}};
    for (const auto& [name, colour] : named) {
        if (EqualsIgnoreCase(value, name)) return colour;
    }
    if (!value.starts_with('#') || (value.size() != 7 && value.size() != 9)) return std::nullopt;
    uint32_t bits = 0;
    const auto [end, error] = std::from_chars(value.data() + 1, value.data() + value.size(), bits, 16);
    // from_chars stops at the first character that is no hex digit and still reports success, so
    // "#12G456" is refused only by the check on `end`.
    if (error != std::errc() || end != value.data() + value.size()) return std::nullopt;
    if (value.size() == 7) return Color::Hex(bits);
    // The lowest byte is the alpha: "#FF000080" splits into the hue 0xFF0000 and 128 / 255, about
    // 0.5.
    return Color::Hex(bits >> 8, static_cast<float>(bits & 255) / 255.0f);
}

/// The length of the tag at the start of `rest`, and what it does to the colours; nothing if it is no tag.
std::optional<size_t> ReadTag(std::u32string_view rest, std::vector<Color>& colours) {
    // `rest` must begin with `<`. For "<color=red>" `close` is 10, the tag is the 9 characters
    // between the brackets, and the returned length is 11. The stack changes only on the paths
    // that return a length.
    const size_t close = rest.find(U'>');
    if (close == std::u32string_view::npos) return std::nullopt;
    const std::string tag = EncodeUtf8(rest.substr(1, close - 1));
    if (tag == "/color") {
        // The label's own colour must stay at the bottom, since `front()` and `back()` are read
        // without a check. A closing tag with nothing to close is therefore shown as text.
        if (colours.size() < 2) return std::nullopt;
        colours.pop_back();
        return close + 1;
    }
    if (!tag.starts_with("color=")) return std::nullopt;
    const std::optional<Color> colour = ParseColour(tag.substr(6));
    if (!colour) return std::nullopt;
    // A tag sets the hue; the label's own alpha, which its fades drive, still applies.
    colours.push_back(colour->WithAlpha(colour->a * colours.front().a));
    return close + 1;
}

void Utf8Append(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        // The lead byte takes the top four bits and the two others six each: U+20AC becomes E2 82
        // AC.
        out += static_cast<char>(0xE0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | code >> 18);
        out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string codes;
    codes.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<uint8_t>(text[i]);
        // The high bits of the lead byte give the length: 0 for one byte, 110 for two, 1110 for
        // three, 11110 for four. A continuation byte in the lead position gets 0 and is replaced
        // below.
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > text.size()) {
            codes += replacement;
            ++i;
            continue;
        }
        // The mask drops the length bits of the lead: 0x1F for two bytes, 0x0F for three, 0x07 for
        // four.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<uint8_t>(text[i + k]);
            valid = valid && (next >> 6) == 2;
            code = code << 6 | (next & 0x3F);
        }
        codes += valid && code <= 0x10FFFF ? code : replacement;
        // After a bad continuation byte only the lead is skipped, so the characters behind it
        // survive: E2 41 42 gives U+FFFD, 'A', 'B'. A well-formed sequence above 0x10FFFF is
        // skipped whole, for one replacement.
        i += valid ? length : 1;
    }
    return codes;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char32_t code : text) Utf8Append(out, code);
    return out;
}

std::vector<StyledChar> ParseStyledText(std::string_view text, const Color& color, bool rich) {
    const std::u32string codes = DecodeUtf8(text);
    std::vector<StyledChar> styled;
    styled.reserve(codes.size());
    std::vector<Color> colours{color};
    for (size_t i = 0; i < codes.size();) {
        if (rich && codes[i] == U'<') {
            if (const std::optional<size_t> length = ReadTag(std::u32string_view(codes).substr(i), colours)) {
                i += *length;
                continue;
            }
        }
        // A `<` that starts no tag comes here alone, and the scan resumes right behind it.
        // "<<color=red>x" thus gives a plain '<' and a red 'x'.
        styled.push_back({codes[i++], colours.back()});
    }
    return styled;
}

}  // namespace rf
