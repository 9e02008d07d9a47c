/*
 * Builds the opening screen: a camera with a plain background and a canvas with the title above a
 * column of buttons. The buttons come from one table, and clicking one asks UITransition to load
 * the scene named in its row.
 */
#include "content/StartScreen.h"

#include <array>
#include <string_view>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Label.h"
#include "platform/canvas/Selectable.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "ui/transition/UITransition.h"

namespace rf {
namespace {

constexpr Color background{0.05f, 0.055f, 0.07f, 1.0f};
constexpr Color textColour{0.88f, 0.9f, 0.93f, 1.0f};
constexpr Color accent{0.98f, 0.72f, 0.16f, 1.0f};
constexpr Color buttonColour{0.12f, 0.13f, 0.16f, 1.0f};
constexpr Vec2 buttonSize{560.0f, 104.0f};
constexpr float buttonGap = 28.0f;

struct Entry {
    std::string_view caption;
    std::string_view scene;
};
// The first string is shown and the second is passed to LoadScene, so a caption can change freely
// but a scene name cannot. The order is that of the buttons from top to bottom.
constexpr std::array entries{Entry{"Harbour", "Harbour"}, Entry{"Harbour at night", "HarbourNight"},
                             Entry{"Materials and sky", "MaterialShowcase"}, Entry{"Ragdolls", "RagdollTest"},
                             Entry{"Playground", "Playground"}};

RectTransform& Child(SceneObject& parent, const char* name) {
    return parent.AddChild(name).Add<RectTransform>();
}

Label& Text(RectTransform& rect, std::string_view text, float size, const Color& colour) {
    Label& label = rect.Owner().Add<Label>();
    label.SetText(std::string(text));
    label.SetFontSize(size);
    label.SetColour(colour);
    label.SetAlign(TextAlign::Center);
    // The caption stretches over its whole button, so it must not take the pointer from it.
    label.raycastTarget = false;
    return label;
}

void AddButton(SceneObject& canvas, const Entry& entry, float y) {
    RectTransform& rect = Child(canvas, "Button");
    rect.Place({0.5f, 0.5f}, {0.0f, y}, buttonSize);
    rect.Owner().Add<Image>().SetColour(buttonColour);
    RectTransform& caption = Child(rect.Owner(), "Label");
    caption.Stretch();
    Text(caption, entry.caption, 40, textColour);
    const std::string scene(entry.scene);
    // Captures the name by value, since the local string is gone by the time of a click.
    rect.Owner().Add<Button>().OnClick.Subscribe(&rect.Owner(), [scene] { UITransition::LoadScene(scene); });
}

}  // namespace

void BuildStartScreen() {
    SceneObject& eye = SceneObject::Create("Main Camera");
    eye.tag = "MainCamera";
    eye.Add<Camera>().background = background;

    SceneObject& canvas = SceneObject::Create("Canvas");
    canvas.Add<Canvas>();
    RectTransform& title = Child(canvas, "Title");
    title.Place({0.5f, 1.0f}, {0.0f, -200.0f}, {1200.0f, 140.0f});
    Text(title, "Rubblefield", 112, accent);

    // Centres the column 40 units below the middle of the canvas. Five buttons at a pitch of 104 +
    // 28 = 132 give 4 * 132 * 0.5 - 40 = 224 for the first, then 92, -40, -172 and -304.
    const float top = (entries.size() - 1) * (buttonSize.y + buttonGap) * 0.5f - 40.0f;
    for (size_t i = 0; i < entries.size(); ++i) {
        AddButton(canvas, entries[i], top - static_cast<float>(i) * (buttonSize.y + buttonGap));
    }
}

}  // namespace rf
