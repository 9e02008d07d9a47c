/*
 * Formats numbers and vectors, and trims, splits and changes case by plain byte operations.
 * FormatUpTo and FormatVector build on FormatFixed, which does the rounding. Trim and Split return
 * views into the caller's text, which must outlive them.
 */
#include "platform/core/Text.h"

#include <fmt/core.h>

#include <algorithm>

namespace rf {
namespace {

constexpr std::string_view whiteSpace = " \t\r\n\v\f";

std::string FormatNonFinite(double value) {
    return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
}

std::string ShiftLetters(std::string_view text, char from, char to) {
    std::string result(text);
    for (char& c : result) {
        // Bytes outside the 26 letters, those of multi-byte UTF-8 characters included, pass
        // through unchanged.
        if (c >= from && c < from + 26) c = static_cast<char>(c - from + to);
    }
    return result;
}

}  // namespace

std::string FormatNumber(float value) {
    // The upper case is for the exponent: "1e-05" becomes "1E-05".
    return std::isfinite(value) ? ToUpper(fmt::format("{}", value)) : FormatNonFinite(value);
}

std::string FormatFixed(double value, int decimals) {
    if (!std::isfinite(value)) return FormatNonFinite(value);
    const double scale = std::pow(10.0, decimals);
    // Rounded before formatting, since fmt would send an exact half to the even digit: 0.125 with
    // two decimals becomes 12.5, then 13, then 0.13 rather than 0.12.
    const double rounded = std::round(value * scale) / scale;
    // A small negative value such as -0.001 rounds to -0.0, which compares equal to 0.0 and is
    // replaced, so it prints as "0.00".
    return fmt::format("{:.{}f}", rounded == 0.0 ? 0.0 : rounded, decimals);
}

std::string FormatUpTo(double value, int decimals) {
    std::string text = FormatFixed(value, decimals);
    // Without a point the final zeros count: "100" must not become "1". "NaN" and "Infinity" leave
    // here too.
    if (text.find('.') == std::string::npos) return text;
    text.erase(text.find_last_not_of('0') + 1);
    if (text.ends_with('.')) text.pop_back();
    return text;
}

std::string FormatVector(const Vec3& value, int decimals) {
    return fmt::format("({}, {}, {})", FormatFixed(value.x, decimals), FormatFixed(value.y, decimals),
                       FormatFixed(value.z, decimals));
}

std::string_view FormatBool(bool value) {
    return value ? "True" : "False";
}

std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(whiteSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(whiteSpace) - first + 1);
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    // "a,,b" gives "a", "" and "b"; an empty text gives one empty piece.
    for (size_t end; (end = text.find(separator)) != std::string_view::npos; text.remove_prefix(end + 1)) {
        pieces.push_back(text.substr(0, end));
    }
    pieces.push_back(text);
    return pieces;
}

std::string ToLower(std::string_view text) {
    return ShiftLetters(text, 'A', 'a');
}
std::string ToUpper(std::string_view text) {
    return ShiftLetters(text, 'a', 'A');
}
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return ToLower(a) == ToLower(b);
}

}  // namespace rf
