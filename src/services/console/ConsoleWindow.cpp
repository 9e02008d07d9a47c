/*
 * Shows the command console on screen and feeds it from the keyboard. The console owns the open
 * state, the output and the history; the window asks it to toggle and changes its own panel when
 * the opened or closed event comes back. Each frame handles the typed keys first and then, while
 * the console is open, takes back the focus and refreshes the log. Text the window writes through
 * SetLine raises no edit event, which keeps history browsing apart from the player's own typing.
 */
#include "services/console/ConsoleWindow.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/EventSystem.h"
#include "platform/console/CommandConsole.h"
#include "platform/core/Text.h"
#include "platform/injection/Container.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "ui/widgets/UIButton.h"

namespace rf {
namespace {

std::string FirstWord(std::string_view line) {
    const std::string_view trimmed = Trim(line);
    return std::string(trimmed.substr(0, trimmed.find(' ')));
}

/// The longest beginning that all the words share, letter case aside.
std::string CommonPrefix(const std::vector<std::string>& words) {
    // The list must not be empty. For "cfg_list" and "cfg_path" the first difference is at the
    // fifth letter, so "cfg_" remains.
    std::string prefix = ToLower(words.front());
    for (const std::string& word : words) {
        const std::string lower = ToLower(word);
        const auto [end, unused] = std::ranges::mismatch(prefix, lower);
        prefix.erase(end, prefix.end());
    }
    return prefix;
}

}  // namespace

void ConsoleWindow::Inject(Container& container) {
    if (!_console) _console = container.TryResolve<CommandConsole>();
}

void ConsoleWindow::OnCreated() {
    // The container may have no console; then one in the scene serves, even if its object is
    // inactive.
    if (!_console) _console = SceneObject::FindAny<CommandConsole>(Inactive::Include);
    if (TextField* const input = _input) {
        input->OnSubmit.Subscribe(this, &ConsoleWindow::OnSubmitted);
        input->OnValueChanged.Subscribe(this, &ConsoleWindow::OnEdited);
    }
    if (CommandConsole* const console = _console) {
        console->OnOpened.Subscribe(this, [this] { Show(true); });
        console->OnClosed.Subscribe(this, [this] { Show(false); });
    }
    // The console may already be open, in which case its opened event came before the subscription
    // above.
    Show(IsOpen());
}

void ConsoleWindow::OnStart() {
    if (UIButton* const button = _openButton) button->OnClick.Subscribe(this, &ConsoleWindow::Toggle);
    if (UIButton* const button = _closeButton)
        button->OnClick.Subscribe(this, [this] {
            // The console offers only a toggle here, so without this test the close button would
            // open a closed console.
            if (IsOpen()) Toggle();
        });
}

// The handlers are bound to this window, so they must come off everything that may outlive it. The
// two lambdas on the console go too, since they were subscribed under the same owner.
void ConsoleWindow::OnDestroy() {
    if (TextField* const input = _input) {
        input->OnSubmit.UnsubscribeAll(this);
        input->OnValueChanged.UnsubscribeAll(this);
    }
    if (CommandConsole* const console = _console) {
        console->OnOpened.UnsubscribeAll(this);
        console->OnClosed.UnsubscribeAll(this);
    }
    if (UIButton* const button = _openButton) button->OnClick.UnsubscribeAll(this);
    if (UIButton* const button = _closeButton) button->OnClick.UnsubscribeAll(this);
}

bool ConsoleWindow::IsOpen() const {
    const CommandConsole* const console = _console;
    return console && console->IsOpen();
}

void ConsoleWindow::Toggle() {
    if (CommandConsole* const console = _console) console->Toggle();
}

void ConsoleWindow::Show(bool open) {
    if (RectTransform* const panel = _panel) panel->Owner().SetActive(open);
    TextField* const input = _input;
    if (!open) {
        // The selection is cleared only when the field holds it, so that something else the player
        // has selected keeps it.
        if (input && input->IsFocused()) EventSystem::SetSelected(nullptr);
        if (input) input->EndEdit();
        return;
    }
    // -1 means that the line is the player's own and no history entry is shown.
    _historyIndex = -1;
    RefreshLog();
    if (input) input->Focus();
}

void ConsoleWindow::OnUpdate() {
    // The keys come before the test for an open console, because the backquote has to work while
    // it is closed.
    HandleKeys();
    if (!IsOpen()) return;
    // The field lets go of the keyboard after a submission or a click elsewhere. An open console takes it back, or
    // the Escape that closes the console would also reach the game and open the pause menu.
    if (TextField* const input = _input; input && !input->IsFocused()) input->Focus();
    RefreshLog();
}

void ConsoleWindow::HandleKeys() {
    for (const auto& typed : Input::Typing()) {
        const Key* const key = std::get_if<Key>(&typed);
        if (!key) continue;
        // Another text field that has the keyboard keeps its backquotes.
        if (*key == Key::Backquote && (IsOpen() || !Input::IsTextEntry())) {
            Toggle();
            continue;
        }
        // The state is read afresh for each key. With a backquote and Up in one frame, the first
        // opens the console and the second already steps through its history; keys after an Escape
        // that closed it are skipped.
        if (!IsOpen()) continue;
        if (*key == Key::Escape) Toggle();
        if (*key == Key::Up) HistoryStep(-1);
        if (*key == Key::Down) HistoryStep(+1);
        if (*key == Key::Tab) Complete();
    }
}

void ConsoleWindow::OnSubmitted(const std::string& submitted) {
    // The field's own text, which the next line empties.
    const std::string line = submitted;  // NOLINT(performance-unnecessary-copy-initialization)
    SetLine({});
    _historyIndex = -1;
    if (CommandConsole* const console = _console) console->Submit(line);
}

void ConsoleWindow::OnEdited(const std::string& text) {
    // The key that opens and closes the console never belongs in its line.
    if (text.find('`') != std::string::npos) {
        std::string cleaned = text;
        std::erase(cleaned, '`');
        // Unlike SetLine, this does not suppress the change notification, so the cleaned text
        // comes back through this method and gets its hint then.
        if (TextField* const input = _input) input->SetText(std::move(cleaned));
        return;
    }
    // Editing a recalled entry makes it the player's own line, so the next Up starts from the
    // newest entry again and saves this text as the draft.
    _historyIndex = -1;
    const ConsoleCommand* const command = CommandRegistry::Find(FirstWord(text));
    ShowHint(command ? command->Usage() : std::string());
}

void ConsoleWindow::SetLine(std::string text) {
    // With a notification, OnEdited would reset the history index after each step, and Up would
    // never get past the newest entry.
    if (TextField* const input = _input) input->SetTextWithoutNotify(std::move(text));
}

// With three entries, Up shows entry 2, then 1, then 0, and stays at 0. Down goes back through 1
// and 2, and one more step restores the draft that was saved at the first Up. Down without a
// recalled entry does nothing.
void ConsoleWindow::HistoryStep(int direction) {
    const CommandConsole* const console = _console;
    if (!console || console->History().empty()) return;
    const auto& history = console->History();
    const int count = static_cast<int>(history.size());
    if (direction < 0) {
        if (_historyIndex < 0) _draft = _input ? _input->Text() : std::string();
        _historyIndex = _historyIndex < 0 ? count - 1 : std::max(_historyIndex - 1, 0);
        SetLine(history[static_cast<size_t>(_historyIndex)]);
        return;
    }
    if (_historyIndex < 0) return;
    if (++_historyIndex >= count) {
        _historyIndex = -1;
        SetLine(_draft);
        return;
    }
    SetLine(history[static_cast<size_t>(_historyIndex)]);
}

// Names and aliases are matched without regard to case and returned as they were registered. An
// empty prefix matches all of them.
std::vector<std::string> ConsoleWindow::Completions(std::string_view prefix) {
    const std::string lower = ToLower(prefix);
    std::vector<std::string> found;
    for (const ConsoleCommand* command : CommandRegistry::All()) {
        if (ToLower(command->name).starts_with(lower)) found.push_back(command->name);
        for (const std::string& alias : command->info.aliases) {
            if (ToLower(alias).starts_with(lower)) found.push_back(alias);
        }
    }
    std::ranges::sort(found);
    // unique removes only neighbouring duplicates, so the sort has to come first.
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

void ConsoleWindow::Complete() {
    TextField* const input = _input;
    if (!input) return;
    const std::string typed(Trim(input->Text()));
    // Only the command's name is completed; its arguments are the player's.
    if (typed.find(' ') != std::string::npos) return;
    const std::vector<std::string> choices = Completions(typed);
    if (choices.empty()) {
        ShowHint(fmt::format("No command begins with \"{}\".", typed));
        return;
    }
    if (choices.size() == 1) {
        // The space ends the name, so a further Tab leaves the line alone only if trimming still
        // finds a space, that is, once an argument has been typed.
        SetLine(choices.front() + " ");
        // The choice comes from the registry, so the result is used unchecked; Find must therefore
        // know aliases as well as names.
        ShowHint(CommandRegistry::Find(choices.front())->Usage());
        return;
    }
    // What was typed begins each choice, so the line stays as long as it was or grows. It comes
    // out in lower case.
    SetLine(CommonPrefix(choices));
    ShowHint(fmt::format("{}", fmt::join(choices, "   ")));
}

void ConsoleWindow::ShowHint(std::string hint) {
    if (Label* const label = _hint) label->SetText(std::move(hint));
}

void ConsoleWindow::RefreshLog() {
    const CommandConsole* const console = _console;
    Label* const log = _log;
    if (!console || !log) return;
    std::vector<std::string> lines = console->Output();
    // This runs every frame while the console is open. Stopping when nothing has changed saves the
    // layout and leaves the player free to scroll up through old lines.
    if (lines == _shownLog) return;
    _shownLog = std::move(lines);
    log->SetText(fmt::format("{}", fmt::join(_shownLog, "\n")));
    // New lines show at the bottom, as a terminal's do.
    if (ScrollView* const scroll = _scroll) {
        // The scroll position is relative to the height of the content, so the new text must be
        // laid out before the view is moved to its end.
        CanvasSystem::LayOutNow();
        scroll->SetNormalizedPosition(1, 0.0f);
    }
}

}  // namespace rf
