#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vector.h"

// Numbers as messages show them, and the little text handling that the game shares. Nothing depends on the locale.
namespace rf {

/// The shortest text that reads back the same: "0.1", "3", "1E-05", "NaN", "-Infinity".
std::string FormatNumber(float value);

/// With a fixed number of decimals, halves rounded away from zero, and no sign on a zero.
std::string FormatFixed(double value, int decimals);

/// As FormatFixed, without trailing zeros.
std::string FormatUpTo(double value, int decimals);

/// "(1.00, 2.00, 3.00)".
std::string FormatVector(const Vec3& value, int decimals = 2);

/// "True" or "False".
std::string_view FormatBool(bool value);

/// The whole text as a number that fits T, or nothing.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

std::string_view Trim(std::string_view text);

/// Keeps empty pieces.
std::vector<std::string_view> Split(std::string_view text, char separator);

/// These three change ASCII letters only.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace rf
