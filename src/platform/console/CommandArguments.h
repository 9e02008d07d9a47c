#pragma once

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Rotation.h"
#include "platform/scene/Template.h"

namespace rf {

/// What a line cannot do: name an unknown command, or give it arguments that do not fit. Its text says which.
struct CommandError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The words of a command line: split at white space, where "double quotes" hold a word together.
/// Throws CommandError for a quote that is not closed.
std::vector<std::string> SplitCommandLine(std::string_view line);

/// The arguments of one command, taken in order.
class ArgumentCursor {
public:
    ArgumentCursor(std::string_view command, std::span<const std::string> words) : _command(command), _words(words) {}

    /// The next word, or a CommandError that says what was expected.
    const std::string& Next(std::string_view expected);

    /// A CommandError that names the command, the argument and the word.
    [[noreturn]] void Fail(std::string_view expected, std::string_view word) const;

    bool AtEnd() const { return _next == _words.size(); }
    std::string_view Command() const { return _command; }

private:
    std::string_view _command;
    std::span<const std::string> _words;
    size_t _next = 0;
};

/// How an argument of type T is read, shown in a usage line (kind) and named in a mistake (expected). One
/// specialisation for each type that commands may take.
template <class T>
struct ArgumentReader;

template <>
struct ArgumentReader<std::string> {
    static constexpr const char* kind = "text";
    static constexpr const char* expected = "a text";
    static std::string Read(ArgumentCursor& words);
};

template <>
struct ArgumentReader<int> {
    static constexpr const char* kind = "whole number";
    static constexpr const char* expected = "a whole number";
    static int Read(ArgumentCursor& words);
};

/// Finite numbers only.
template <>
struct ArgumentReader<float> {
    static constexpr const char* kind = "number";
    static constexpr const char* expected = "a number";
    static float Read(ArgumentCursor& words);
};

/// true/false, on/off, yes/no or 1/0, in any case.
template <>
struct ArgumentReader<bool> {
    static constexpr const char* kind = "true or false";
    static constexpr const char* expected = "true or false";
    static bool Read(ArgumentCursor& words);
};

/// Three numbers: "1 2 3", or "(1, 2, 3)".
template <>
struct ArgumentReader<Vec3> {
    static constexpr const char* kind = "x y z";
    static constexpr const char* expected = "three numbers x y z";
    static Vec3 Read(ArgumentCursor& words);
};

/// Three Euler angles in degrees.
template <>
struct ArgumentReader<Quat> {
    static constexpr const char* kind = "pitch yaw roll";
    static constexpr const char* expected = "three angles pitch yaw roll";
    static Quat Read(ArgumentCursor& words);
};

/// The name of a registered template.
template <>
struct ArgumentReader<TemplatePtr> {
    static constexpr const char* kind = "template";
    static constexpr const char* expected = "a template's name";
    static TemplatePtr Read(ArgumentCursor& words);
};

}  // namespace rf
