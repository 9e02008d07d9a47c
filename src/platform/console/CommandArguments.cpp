/*
 * Splits a command line into words and converts them to typed arguments. SplitCommandLine makes
 * the words, an ArgumentCursor hands them out one by one, and each ArgumentReader takes as many as
 * its type needs, three for a vector or a rotation. The cursor only moves forward, so readers must
 * run in parameter order. A missing or unsuitable word ends the reading with a CommandError.
 */
#include "platform/console/CommandArguments.h"

#include <fmt/core.h>

#include <utility>

#include "platform/core/Text.h"

namespace rf {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

/// A number that may carry the punctuation of "(1, 2, 3)".
float ReadCoordinate(ArgumentCursor& words, std::string_view expected) {
    const std::string& word = words.Next(expected);
    std::string_view text = word;
    while (!text.empty() && (text.front() == '(' || text.front() == '[')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ',' || text.back() == ')' || text.back() == ']')) text.remove_suffix(1);
    const std::optional<float> number = ParseNumber<float>(text);
    // Infinity and NaN are refused as well. Fail gets the word as typed, with its brackets, and
    // does not return, so the dereference below always has a value.
    if (!number || !std::isfinite(*number)) words.Fail(expected, word);
    return *number;
}

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    // Tells an empty word from no word: `""` yields an empty argument, while a run of blanks
    // yields none.
    bool inWord = false;
    bool quoted = false;
    for (const char c : line) {
        // Quotes may open and close inside a word and are dropped from it: `a"b c"d` becomes the
        // single word `ab cd`.
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (IsBlank(c) && !quoted) {
            if (inWord) words.push_back(std::exchange(word, {}));
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted) throw CommandError("A quote is not closed.");
    if (inWord) words.push_back(std::move(word));
    return words;
}

const std::string& ArgumentCursor::Next(std::string_view expected) {
    if (AtEnd()) throw CommandError(fmt::format("{}: expected {}.", _command, expected));
    // The reference points into the words that the cursor was built on, not into the cursor, so it
    // stays valid while later words are taken.
    return _words[_next++];
}

void ArgumentCursor::Fail(std::string_view expected, std::string_view word) const {
    throw CommandError(fmt::format("{}: expected {}, not '{}'.", _command, expected, word));
}

std::string ArgumentReader<std::string>::Read(ArgumentCursor& words) {
    return words.Next(expected);
}

int ArgumentReader<int>::Read(ArgumentCursor& words) {
    const std::string& word = words.Next(expected);
    const std::optional<int> number = ParseNumber<int>(word);
    if (!number) words.Fail(expected, word);
    return *number;
}

float ArgumentReader<float>::Read(ArgumentCursor& words) {
    return ReadCoordinate(words, expected);
}

bool ArgumentReader<bool>::Read(ArgumentCursor& words) {
    const std::string& word = words.Next(expected);
    for (const std::string_view yes : {"true", "on", "yes", "1"}) {
        if (EqualsIgnoreCase(word, yes)) return true;
    }
    for (const std::string_view no : {"false", "off", "no", "0"}) {
        if (EqualsIgnoreCase(word, no)) return false;
    }
    // Needs no return after it, as Fail always throws.
    words.Fail(expected, word);
}

Vec3 ArgumentReader<Vec3>::Read(ArgumentCursor& words) {
    // Each coordinate is a word of its own, so "(1, 2, 3)" arrives as "(1,", "2," and "3)". A bad
    // one is reported as a mistake in the whole triple.
    const float x = ReadCoordinate(words, expected);
    const float y = ReadCoordinate(words, expected);
    return {x, y, ReadCoordinate(words, expected)};
}

Quat ArgumentReader<Quat>::Read(ArgumentCursor& words) {
    return Euler(ArgumentReader<Vec3>::Read(words));
}

TemplatePtr ArgumentReader<TemplatePtr>::Read(ArgumentCursor& words) {
    const std::string& name = words.Next(expected);
    TemplatePtr found = Template::Find(name);
    // Not reported through Fail, because the word has the right form and only the lookup came back
    // empty.
    if (!found) throw CommandError(fmt::format("{}: no template is named '{}'.", words.Command(), name));
    return found;
}

}  // namespace rf
