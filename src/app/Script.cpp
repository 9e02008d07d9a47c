/*
 * Turns a text file into actions keyed by frame. Loading parses each line into a closure, so a
 * mistake on any line is reported before anything plays; playing a frame then just runs the
 * closures stored under it. The readers share one cursor over the line and consume it from the
 * left, so the order of their reads is the order of words in the script. Script positions count
 * from the top left and are flipped as they are posted.
 */
#include "app/Script.h"

#include <fmt/core.h>

#include <utility>

#include "app/Options.h"
#include "platform/console/CommandConsole.h"
#include "platform/core/Application.h"
#include "platform/core/Files.h"
#include "platform/core/Text.h"
#include "platform/input/Input.h"
#include "platform/render/Video.h"

namespace rf {
namespace {

using Action = std::function<void()>;

/// What is left of a line, taken word by word.
class Words {
public:
    // Only a view is kept, so the text of the line must outlive this object.
    explicit Words(std::string_view line) : _rest(Trim(line)) {}

    std::string_view Next(std::string_view expected) {
        if (_rest.empty()) throw UsageError(fmt::format("expected {}", expected));
        const std::string_view word = _rest.substr(0, _rest.find_first_of(" \t"));
        _rest = Trim(_rest.substr(word.size()));
        return word;
    }

    // Returns a copy because callers keep it in closures that outlive the loaded text, and empties
    // the view so that ExpectEnd passes afterwards.
    std::string Rest(std::string_view expected) {
        if (_rest.empty()) throw UsageError(fmt::format("expected {}", expected));
        return std::string(std::exchange(_rest, {}));
    }

    template <class T>
    T Number(std::string_view expected = "a number") {
        const std::string_view word = Next(expected);
        const std::optional<T> number = ParseNumber<T>(word);
        if (!number || !std::isfinite(*number)) throw UsageError(fmt::format("expected {}, not '{}'", expected, word));
        return *number;
    }

    // The braces guarantee that x is read before y; constructor parentheses would leave the order
    // open.
    Vec2 Point() { return {Number<float>(), Number<float>()}; }

    /// The index of the next word among the choices, which are separated by '|'.
    int Choice(std::string_view choices) {
        // The list of choices doubles as the wording of the error. In "down|move|up" the word "up"
        // gives 2.
        const std::string_view word = Next(choices);
        const std::vector<std::string_view> names = Split(choices, '|');
        const auto found = std::ranges::find(names, word);
        if (found == names.end()) throw UsageError(fmt::format("expected {}, not '{}'", choices, word));
        return static_cast<int>(found - names.begin());
    }

    bool IsDown() { return Choice("down|up") == 0; }

    void ExpectEnd() const {
        if (!_rest.empty()) throw UsageError(fmt::format("unexpected '{}'", _rest));
    }

private:
    std::string_view _rest;
};

// On a screen 1080 high, a y of 100 becomes 980.
Vec2 FromTopLeft(const Vec2& point) {
    return {point.x, static_cast<float>(Screen::Size().y) - point.y};
}

Action Posting(InputEvent event) {
    return [event = std::move(event)] { Input::Post(event); };
}

/// A key's name can be several words, so the line is read from its end.
Action ReadKey(Words& words) {
    const std::string rest = words.Rest("a key");
    const size_t split = rest.find_last_of(" \t");
    if (split == std::string::npos) throw UsageError("expected a key and down|up");
    const std::string_view name = Trim(std::string_view(rest).substr(0, split));
    const std::optional<Key> key = KeyFromName(name);
    if (!key) throw UsageError(fmt::format("unknown key '{}'", name));
    // "page up down" splits at the last blank into the name "page up" and the state "down".
    return Posting(KeyEvent{*key, Words(std::string_view(rest).substr(split)).IsDown()});
}

Action ReadTouch(Words& words) {
    constexpr std::array phases{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended};
    const TouchEvent touch{words.Number<int>("a finger's id"), phases[words.Choice("down|move|up")], words.Point()};
    // The flip waits until the action plays, so it uses the screen's height at that moment, not at
    // loading.
    return [touch] { Input::Post(TouchEvent{touch.id, touch.phase, FromTopLeft(touch.position)}); };
}

Action ReadScreenshot(Words& words) {
    const std::filesystem::path file = words.Rest("a file name");
    // The comparison is case-sensitive, so ".PNG" is refused too.
    if (file.extension() != ".png")
        throw UsageError(fmt::format("a screenshot is a .png file, not '{}'", file.string()));
    return [file] { Screenshot::Request(file); };
}

Action ReadAction(std::string_view name, Words& words) {
    if (name == "key") return ReadKey(words);
    if (name == "touch") return ReadTouch(words);
    // The choice's index is cast straight to the button, so the words must stay in the order of
    // the enum's values.
    if (name == "button") return Posting(MouseButtonEvent{MouseButton(words.Choice("left|right")), words.IsDown()});
    if (name == "pointer") return [point = words.Point()] { Input::Post(MouseMoveEvent{FromTopLeft(point)}); };
    // A motion has no origin, so y is only negated, not measured from the screen's height: "look
    // 10 5" posts (10, -5).
    if (name == "look") return Posting(MouseLookEvent{words.Point() * Vec2(1, -1)});
    if (name == "wheel") return Posting(WheelEvent{words.Number<float>()});
    if (name == "text") return Posting(TextEvent{words.Rest("a text")});
    if (name == "console") return [line = words.Rest("a command")] { CommandConsole::Execute(line); };
    if (name == "screenshot") return ReadScreenshot(words);
    if (name == "quit") return &Application::Quit;
    throw UsageError(fmt::format("unknown action '{}'", name));
}

}  // namespace

Script Script::Load(const std::filesystem::path& file) {
    std::string text;
    try {
        text = Files::ReadText(file);
    } catch (const std::system_error& failure) {
        throw UsageError(failure.what());
    }

    Script script;
    int lineNumber = 0;
    for (const std::string_view line : Split(text, '\n')) {
        try {
            // Counted before blank lines and # comments are skipped, so the number in an error
            // matches the one an editor shows.
            ++lineNumber;
            if (!Trim(line).empty() && !Trim(line).starts_with('#')) script.ReadLine(line);
        } catch (const UsageError& failure) {
            throw UsageError(fmt::format("{}:{}: {}", file.string(), lineNumber, failure.what()));
        }
    }
    return script;
}

void Script::ReadLine(std::string_view line) {
    Words words(line);
    const int frame = words.Number<int>("a frame number");
    if (frame < 0) throw UsageError("a frame number cannot be negative");
    const std::string_view name = words.Next("an action");
    // A multimap keeps equal keys in the order of insertion, so actions due at the same frame run
    // in file order. If ExpectEnd throws below, Load drops the whole script with this entry in it.
    _actions.emplace(frame, ReadAction(name, words));
    if (name == "screenshot") _screenshots.insert(frame);
    words.ExpectEnd();
}

bool Script::ScreenshotWithin(int frame, int frames) const {
    // Both ends count: for frame 100 and 5 frames, a screenshot due at 100 or at 105 gives true.
    const auto next = _screenshots.lower_bound(frame);
    return next != _screenshots.end() && *next <= frame + frames;
}

void Script::Play(int frame) const {
    // Matches this exact frame only, so a frame number the caller skips loses its actions.
    for (auto [action, end] = _actions.equal_range(frame); action != end; ++action) action->second();
}

}  // namespace rf
