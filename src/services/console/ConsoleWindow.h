#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas/Label.h"
#include "platform/canvas/ScrollView.h"
#include "platform/canvas/TextField.h"

namespace rf {

class CommandConsole;
class UIButton;

/// The console's window: the recent log, a line to type commands in with their history and completion, opened by its
/// HUD button or the backquote key. While it is open its line has the keyboard, so no key that is typed there
/// reaches the game; the console's controller takes the game's locks.
class ConsoleWindow : public Component {
public:
    Ref<CommandConsole> _console;  ///< Injected; else the scene's.
    Ref<UIButton> _openButton;     ///< The HUD's console button, when there is one.
    Ref<UIButton> _closeButton;    ///< The panel's ×, which the open panel keeps within reach of a finger.
    Ref<RectTransform> _panel;     ///< Shown while the console is open.
    Ref<TextField> _input;
    Ref<Label> _log;
    Ref<Label> _hint;  ///< The usage of the command being typed, or the choices of a completion.
    Ref<ScrollView> _scroll;

    /// Builds the window, closed, on a canvas.
    static ConsoleWindow& Create(SceneObject& canvas);

    bool IsOpen() const;
    void Toggle();

    /// Steps through the submitted lines: -1 to an older one, +1 to a newer one and at the end back to the draft.
    void HistoryStep(int direction);

    /// Completes the command's name as far as it is unambiguous, and lists the choices in the hint.
    void Complete();

    /// The command names and aliases that begin with `prefix`, in any letter case, sorted and each once.
    static std::vector<std::string> Completions(std::string_view prefix);

    void Inject(Container& container) override;

protected:
    void OnCreated() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void Show(bool open);
    void HandleKeys();
    void OnSubmitted(const std::string& line);
    void OnEdited(const std::string& text);
    void SetLine(std::string text);
    void RefreshLog();
    void ShowHint(std::string hint);

    int _historyIndex = -1;  ///< Into the history while browsing it, else -1.
    std::string _draft;      ///< What was typed before browsing began.
    std::vector<std::string> _shownLog;
};

}  // namespace rf
