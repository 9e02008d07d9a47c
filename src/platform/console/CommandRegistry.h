#pragma once

#include <functional>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "platform/console/CommandArguments.h"
#include "platform/core/Text.h"
#include "platform/scene/SceneObject.h"
#include "platform/tasks/Task.h"

namespace rf {

/// What a command gives back: nothing, a text that the console prints, or a task that it awaits.
using CommandResult = std::variant<std::monostate, std::string, Task<>>;

/// How a command is shown and kept.
struct CommandInfo {
    std::string help;
    std::vector<std::string> aliases;
    std::vector<std::string> parameterNames;  ///< For "man"; the types are known.
    bool keepOpen = false;                    ///< The console stays open after a line that runs this.
};

/// One registered command.
struct ConsoleCommand {
    using Invoker = std::function<CommandResult(ArgumentCursor&)>;

    std::string name;
    CommandInfo info;
    std::vector<std::string> parameterKinds;
    Invoker invoke;

    /// "timescale <value: number>".
    std::string Usage() const;
};

/// The commands of the console. A command is a function, or a method of a component class that runs on the one such
/// component in the current scene. Its parameters are read from the words of the line by ArgumentReader.
namespace CommandRegistry {

/// Replaces a command of the same name. "man" is always there.
void Add(ConsoleCommand command);

/// By name or alias, in any letter case; null when none.
const ConsoleCommand* Find(std::string_view name);

/// Each command once, by name.
std::vector<const ConsoleCommand*> All();

/// Runs a line. Throws CommandError for an unknown command or bad arguments, and what the command throws.
CommandResult Invoke(std::string_view line);

namespace detail {

template <class R>
CommandResult ToResult(R&& value) {
    using Plain = std::remove_cvref_t<R>;
    if constexpr (std::is_same_v<Plain, Task<>> || std::is_same_v<Plain, std::string>) {
        return std::forward<R>(value);
    } else if constexpr (std::is_same_v<Plain, bool>) {
        return std::string(FormatBool(value));
    } else if constexpr (std::is_same_v<Plain, Vec3>) {
        return FormatVector(value);
    } else if constexpr (std::is_same_v<Plain, Quat>) {
        return FormatVector(EulerAngles(value));
    } else if constexpr (std::is_floating_point_v<Plain>) {
        return FormatNumber(static_cast<float>(value));
    } else {
        static_assert(std::is_integral_v<Plain>, "A command returns nothing, a text, a number, a vector or a Task<>.");
        return std::to_string(value);
    }
}

template <class R, class Call>
CommandResult Run(const Call& call) {
    if constexpr (std::is_void_v<R>) {
        call();
        return {};
    } else {
        return ToResult(call());
    }
}

template <class... Params>
std::tuple<std::decay_t<Params>...> ReadAll(ArgumentCursor& words) {
    // A braced list is evaluated from left to right, so the words are taken in order.
    std::tuple<std::decay_t<Params>...> values{ArgumentReader<std::decay_t<Params>>::Read(words)...};
    if (!words.AtEnd()) throw CommandError(std::string(words.Command()) + ": too many arguments.");
    return values;
}

template <class T>
T& SceneComponent(std::string_view command) {
    if (T* const component = SceneObject::FindAny<T>()) return *component;
    throw CommandError(std::string(command) + " needs a " + TypeName(typeid(T)) + " in the scene, and there is none.");
}

template <class... Params>
ConsoleCommand Make(std::string name, CommandInfo info, ConsoleCommand::Invoker invoke) {
    return {std::move(name), std::move(info), {ArgumentReader<std::decay_t<Params>>::kind...}, std::move(invoke)};
}

}  // namespace detail

template <class R, class... Params>
void Register(std::string name, R (*function)(Params...), CommandInfo info = {}) {
    Add(detail::Make<Params...>(std::move(name), std::move(info), [function](ArgumentCursor& words) {
        auto values = detail::ReadAll<Params...>(words);
        return detail::Run<R>([&] { return std::apply(function, std::move(values)); });
    }));
}

namespace detail {

template <class T, class R, class... Params, class Method>
void RegisterMethod(std::string name, Method method, CommandInfo info) {
    Add(Make<Params...>(std::move(name), std::move(info), [method](ArgumentCursor& words) {
        T& component = SceneComponent<T>(words.Command());
        auto values = ReadAll<Params...>(words);
        return Run<R>([&] {
            return std::apply([&](auto&&... args) { return (component.*method)(std::move(args)...); },
                              std::move(values));
        });
    }));
}

}  // namespace detail

template <class T, class R, class... Params>
void Register(std::string name, R (T::*method)(Params...), CommandInfo info = {}) {
    detail::RegisterMethod<T, R, Params...>(std::move(name), method, std::move(info));
}

template <class T, class R, class... Params>
void Register(std::string name, R (T::*method)(Params...) const, CommandInfo info = {}) {
    detail::RegisterMethod<T, R, Params...>(std::move(name), method, std::move(info));
}

}  // namespace CommandRegistry
}  // namespace rf
