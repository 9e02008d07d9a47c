#pragma once

#include <string>

#include "platform/canvas/Image.h"
#include "platform/canvas/Label.h"
#include "platform/scene/SceneObject.h"
#include "ui/widgets/UIButton.h"

namespace rf {

/// The look of the game's screens: dark panels, one accent, one font, even spacing, and targets a thumb can hit.
/// Units are those of the 1920x1080 reference.
namespace UITheme {

inline constexpr Color shade{0.0f, 0.0f, 0.0f, 0.6f};
inline constexpr Color panel{0.07f, 0.08f, 0.1f, 0.97f};
inline constexpr Color raised{0.11f, 0.12f, 0.15f, 1.0f};
inline constexpr Color control{0.18f, 0.19f, 0.23f, 1.0f};
inline constexpr Color text{0.9f, 0.91f, 0.94f, 1.0f};
inline constexpr Color dimText{0.6f, 0.62f, 0.68f, 1.0f};
inline constexpr Color accent{0.88f, 0.68f, 0.08f, 1.0f};
inline constexpr Color accentText{0.08f, 0.07f, 0.05f, 1.0f};

inline constexpr float margin = 32.0f;
inline constexpr float gap = 16.0f;
inline constexpr float buttonHeight = 96.0f;  ///< Menu buttons; the smallest target is 72.
inline constexpr float titleSize = 44.0f;
inline constexpr float headingSize = 32.0f;
inline constexpr float bodySize = 28.0f;
inline constexpr float smallSize = 22.0f;

/// A new child object with a rectangle.
inline RectTransform& Child(SceneObject& parent, const std::string& name) {
    return parent.AddChild(name).Add<RectTransform>();
}

/// A label that lets the pointer through to what is under it.
inline Label& Text(RectTransform& rect, const std::string& value, float size, const Color& colour,
                   TextAlign align = TextAlign::Left) {
    Label& label = rect.Owner().Add<Label>();
    label.SetText(value);
    label.SetFontSize(size);
    label.SetColour(colour);
    label.SetAlign(align);
    label.raycastTarget = false;
    return label;
}

/// A child that fills its parent, inset, carrying a label.
inline Label& FillText(SceneObject& parent, const std::string& value, float size, const Color& colour,
                       TextAlign align = TextAlign::Center, const Vec2& inset = {}) {
    RectTransform& rect = Child(parent, "Text");
    rect.Stretch(inset, inset);
    return Text(rect, value, size, colour, align);
}

inline Image& Fill(SceneObject& object, const Color& colour) {
    Image& image = object.Add<Image>();
    image.SetColour(colour);
    return image;
}

/// A flat button with a centred caption, at `size`, placed by the caller or by a layout.
inline UIButton& MenuButton(SceneObject& parent, const std::string& caption, const Vec2& size,
                            const Color& colour = control, const Color& captionColour = text) {
    RectTransform& rect = Child(parent, caption);
    rect.SetSizeDelta(size);
    Fill(rect.Owner(), colour);
    Label& label = FillText(rect.Owner(), caption, bodySize + 2, captionColour);
    return rect.Owner().AddWith<UIButton>([&](UIButton& button) {
        button._label = label;
        button._defaultTextColor = captionColour;
    });
}

}  // namespace UITheme
}  // namespace rf
