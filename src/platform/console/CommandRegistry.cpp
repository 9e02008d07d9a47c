/*
 * Keeps the commands by lower-case name and runs lines against them. Invoke splits the line, finds
 * the command by its first word and hands the remaining words to the stored invoker, which reads
 * its own arguments. Aliases live in a second map that leads to the command's key, so they reach
 * whatever command is registered under that name at the time. The built-in "man" is put in while
 * the registry is constructed.
 */
#include "platform/console/CommandRegistry.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "platform/core/Static.h"

namespace rf {
namespace {

std::string Man(std::string_view name);

struct Registry {
    std::map<std::string, ConsoleCommand> commands;  ///< By name in lower case, so listed by name.
    std::map<std::string, std::string> aliases;      ///< Lower case to lower case.

    Registry() {
        Register(CommandInfo{.help = "Show what a command does and how to call it", .parameterNames = {"command"}});
    }

    // Writes straight into the member map, because CommandRegistry::Add goes through `registry`,
    // which is still being constructed at this point.
    void Register(CommandInfo info) {
        ConsoleCommand man{"man", std::move(info), {ArgumentReader<std::string>::kind}, [](ArgumentCursor& words) {
                               const std::string name = ArgumentReader<std::string>::Read(words);
                               // This invoker is written by hand, so it makes the check for
                               // surplus words that ReadAll makes for other commands.
                               if (!words.AtEnd()) throw CommandError("man: too many arguments.");
                               return CommandResult(Man(name));
                           }};
        commands.emplace("man", std::move(man));
    }
};
Static<Registry> registry;

std::string Man(std::string_view name) {
    const ConsoleCommand* const command = CommandRegistry::Find(name);
    if (!command) throw CommandError(fmt::format("man: there is no command named '{}'.", name));
    std::string text = command->Usage();
    if (!command->info.help.empty()) text += "\n    " + command->info.help;
    if (!command->info.aliases.empty()) text += fmt::format("\n    also: {}", fmt::join(command->info.aliases, ", "));
    return text;
}

}  // namespace

std::string ConsoleCommand::Usage() const {
    std::string usage = name;
    for (size_t i = 0; i < parameterKinds.size(); ++i) {
        // Names may be fewer than parameters; the rest show their kind alone. One name "value" for
        // the kinds "number" and "text" gives " <value: number> <text>".
        const bool named = i < info.parameterNames.size();
        usage += named ? fmt::format(" <{}: {}>", info.parameterNames[i], parameterKinds[i])
                       : fmt::format(" <{}>", parameterKinds[i]);
    }
    return usage;
}

void CommandRegistry::Add(ConsoleCommand command) {
    const std::string key = ToLower(command.name);
    // The key and the aliases must be read before `command` is moved into the map below.
    for (const std::string& alias : command.info.aliases) registry->aliases[ToLower(alias)] = key;
    registry->commands.insert_or_assign(key, std::move(command));
}

const ConsoleCommand* CommandRegistry::Find(std::string_view name) {
    std::string key = ToLower(name);
    // Aliases are looked up first, so an alias hides a command of the same name. The result is
    // taken as a command's key and not looked up as an alias again.
    if (const auto alias = registry->aliases.find(key); alias != registry->aliases.end()) key = alias->second;
    const auto found = registry->commands.find(key);
    // Map entries do not move when others are added, so the pointer stays valid; replacing the
    // command changes what it points to.
    return found == registry->commands.end() ? nullptr : &found->second;
}

std::vector<const ConsoleCommand*> CommandRegistry::All() {
    std::vector<const ConsoleCommand*> all;
    for (const auto& [key, command] : registry->commands) all.push_back(&command);
    return all;
}

CommandResult CommandRegistry::Invoke(std::string_view line) {
    const std::vector<std::string> words = SplitCommandLine(line);
    if (words.empty()) throw CommandError("The line names no command.");
    const ConsoleCommand* const command = Find(words.front());
    if (!command) throw CommandError(fmt::format("Unknown command '{}'. Type 'commands' for the list.", words.front()));
    // A copy, so that a command may register or replace others while it runs.
    const ConsoleCommand::Invoker invoke = command->invoke;
    // `words` is not empty here, so dropping the name is valid; a bare command gets a cursor that
    // is at its end from the start. The cursor borrows `words`, which lives until the invoker
    // returns.
    ArgumentCursor arguments(command->name, std::span(words).subspan(1));
    return invoke(arguments);
}

}  // namespace rf
