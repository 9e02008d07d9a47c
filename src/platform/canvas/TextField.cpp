/*
 * Edits one line of text at its end while the field has the focus. Focus saves the text and turns
 * text entry on; OnUpdate then applies the typed text and keys in order until Return, Escape or a
 * lost selection leads to EndEdit. Show redraws the label and the placeholder from the current
 * state, and the caret exists only there, not in the stored text.
 */
#include "platform/canvas/TextField.h"

#include <cmath>

#include "platform/canvas/EventSystem.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

// In seconds; the caret shows during the first half of each period.
constexpr float caretPeriod = 1.0f;

bool IsDigit(char32_t code) {
    return code >= U'0' && code <= U'9';
}

}  // namespace

void TextField::OnCreated() {
    Selectable::OnCreated();
    Show();
}

void TextField::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    Show();
    OnValueChanged.Raise(_text);
}

void TextField::SetTextWithoutNotify(std::string text) {
    _text = std::move(text);
    Show();
}

void TextField::Focus() {
    if (_focused || !IsInteractable()) return;
    // Set before the selection changes, so that a call back into Focus returns at once.
    _focused = true;
    _before = _text;
    _caretClock = 0.0f;
    Input::SetTextEntry(true);
    if (EventSystem::Selected() != &Owner()) EventSystem::SetSelected(&Owner());
    Show();
}

void TextField::EndEdit() {
    if (!_focused) return;
    // Cleared before anything is raised, so a second call, from a listener or a deselection, does
    // nothing and OnEndEdit comes once for each edit.
    _focused = false;
    Input::SetTextEntry(false);
    Show();
    OnEndEdit.Raise(_text);
}

void TextField::OnPointerClick(PointerEventData&) {
    Focus();
}

// A press only selects the field: the keyboard waits for the click, so that a drag through a scrolling page that
// begins on a field does not bring it up.
void TextField::OnSelect() {}

void TextField::OnDeselect() {
    EndEdit();
}

void TextField::OnDisable() {
    EndEdit();
    Selectable::OnDisable();
}

bool TextField::Accepts(char32_t code, size_t position) const {
    // Control characters and delete are refused for every kind of content.
    if (code < U' ' || code == 0x7F) return false;
    switch (content) {
        case Content::Standard: return true;
        // The position is where the code would land, so a minus is taken only as the first
        // character: "-5" passes, "5-" loses its minus.
        case Content::Integer: return IsDigit(code) || (code == U'-' && position == 0);
        case Content::Decimal:
            return IsDigit(code) || (code == U'-' && position == 0) ||
                   (code == U'.' && _text.find('.') == std::string::npos);
    }
    return false;
}

void TextField::Type(std::string_view typed) {
    // Worked on as code points, so that the limit counts "é" as one although it takes two bytes in
    // UTF-8.
    std::u32string codes = DecodeUtf8(_text);
    for (const char32_t code : DecodeUtf8(typed)) {
        if (characterLimit > 0 && static_cast<int>(codes.size()) >= characterLimit) break;
        if (Accepts(code, codes.size())) codes += code;
    }
    SetText(EncodeUtf8(codes));
}

void TextField::Erase() {
    std::u32string codes = DecodeUtf8(_text);
    if (codes.empty()) return;
    // Removes a whole code point; dropping a single byte could leave a broken UTF-8 sequence.
    codes.pop_back();
    SetText(EncodeUtf8(codes));
}

void TextField::OnUpdate() {
    if (!_focused) return;
    for (const auto& typed : Input::Typing()) {
        if (const auto* text = std::get_if<std::string>(&typed)) {
            Type(*text);
            continue;
        }
        const Key key = std::get<Key>(typed);
        if (key == Key::Backspace) Erase();
        if (key == Key::Return || key == Key::KeypadEnter) {
            // Listeners hear of the submission while the field is still focused, before OnEndEdit.
            // Whatever was typed after Return in the same frame is dropped by the return below.
            OnSubmit.Raise(_text);
            EventSystem::SetSelected(nullptr);
            EndEdit();
            return;
        }
        if (key == Key::Escape) {
            // Put back before the edit ends, so OnEndEdit carries the old text.
            SetText(_before);
            EventSystem::SetSelected(nullptr);
            EndEdit();
            return;
        }
    }
    // The caret blinks on real time, so that it shows while the game is paused.
    const bool wasShown = std::fmod(_caretClock, caretPeriod) < caretPeriod * 0.5f;
    _caretClock += Time::UnscaledDelta();
    // Redraws only when the caret changes between shown and hidden, as when the clock goes from
    // 0.49 to 0.51.
    if (wasShown != (std::fmod(_caretClock, caretPeriod) < caretPeriod * 0.5f)) Show();
}

void TextField::Show() {
    const bool caret = _focused && std::fmod(_caretClock, caretPeriod) < caretPeriod * 0.5f;
    if (Label* label = textLabel) label->SetText(caret ? _text + "|" : _text);
    if (Graphic* hint = placeholder) hint->SetEnabled(_text.empty() && !_focused);
}

}  // namespace rf
