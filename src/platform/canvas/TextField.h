#pragma once

#include <string>

#include "platform/canvas/Label.h"
#include "platform/canvas/Selectable.h"

namespace rf {

/// A one-line text entry. A press gives it the keyboard; Return submits, Escape gives the text back as it was,
/// and a press elsewhere ends the edit.
class TextField final : public Selectable, public IPointerClickHandler {
public:
    enum class Content : uint8_t { Standard, Integer, Decimal };

    Ref<Label> textLabel;
    Ref<Graphic> placeholder;  ///< Shown while the text is empty.
    Content content = Content::Standard;
    int characterLimit = 0;  ///< In code points; 0 for none.

    Event<const std::string&> OnValueChanged;
    Event<const std::string&> OnEndEdit;
    Event<const std::string&> OnSubmit;

    const std::string& Text() const { return _text; }
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);

    bool IsFocused() const { return _focused; }
    void Focus();
    void EndEdit();

    void OnPointerClick(PointerEventData& event) override;
    void OnSelect() override;
    void OnDeselect() override;

private:
    void OnCreated() override;
    void OnUpdate() override;
    void OnDisable() override;

    void Type(std::string_view typed);
    void Erase();
    bool Accepts(char32_t code, size_t position) const;
    void Show();

    std::string _text;
    std::string _before;  ///< The text when the edit began, for Escape.
    bool _focused = false;
    float _caretClock = 0.0f;
};

}  // namespace rf
