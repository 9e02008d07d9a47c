/*
 * Probes the voxel material at the centre of the view and shows the answer as text on screen. A
 * press of M runs a physics ray, turns the hit into a report and stores it with an end time. The
 * debug draw then drives everything visible: it drops the text once its time is up and shows or
 * hides the overlay to match. The stored text is the only switch between the two halves, so an
 * empty text means a hidden overlay.
 */
#include "destruction/VoxelMaterialDebugger.h"

#include <fmt/format.h>

#include "destruction/VoxelMaterialRaycast.h"
#include "destruction/VoxelPhysicsLookup.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Font.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Label.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

constexpr Vec2 textSize{450.0f, 180.0f};
constexpr float boxMargin = 5.0f;

/// A rectangle in screen pixels measured from the top left, as the probe lays its box out, on a canvas whose
/// y runs up.
void PlaceFromTopLeft(RectTransform& rect, const Vec2& topLeft, const Vec2& size, const Int2& screen) {
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect.SetPivot({0.0f, 0.0f});
    // The anchor is the bottom left corner, so y is flipped and the height taken off: on a screen
    // 1080 high, a top of 756 with a height of 180 puts the lower edge at 144.
    rect.SetAnchoredPosition({topLeft.x, static_cast<float>(screen.y) - topLeft.y - size.y});
    rect.SetSizeDelta(size);
}

}  // namespace

// Null stands for a miss. A hit without voxel material still names the object struck, while a
// voxel hit reads each figure from the physical table by the mapped type, not by the raw id, which
// is only printed.
std::string VoxelMaterialDebugger::Describe(const RaycastHit* hit) {
    if (!hit) return "No hit";
    uint8_t id = 0;
    VoxelMaterialType type = VoxelMaterialType::Default;
    Component* owner = nullptr;
    if (!VoxelMaterialRaycast::TryGetVoxelMaterialType(*hit, id, type, owner)) {
        const SceneObject* const object = hit->Transform();
        return fmt::format("Hit {} — not a voxel object", object ? object->name : std::string());
    }
    const std::span<const std::string> sounds = VoxelPhysicsLookup::GetImpactSoundIds(type);
    return fmt::format("[{}] Material: {} (id={})\n", owner ? owner->Owner().name : "?", EnumName(type), id) +
           fmt::format("  Strength:   {:.1f}\n", VoxelPhysicsLookup::GetStrength(type)) +
           fmt::format("  Density:    {:.2f}\n", VoxelPhysicsLookup::GetDensity(type)) +
           fmt::format("  Bounciness: {:.2f}\n", VoxelPhysicsLookup::GetBounciness(type)) +
           fmt::format("  Friction:   {:.2f}\n", VoxelPhysicsLookup::GetFriction(type)) +
           fmt::format("  Flammable:  {}\n", VoxelPhysicsLookup::GetFlammable(type) ? "True" : "False") +
           "  ImpactVFX:  " + VoxelPhysicsLookup::GetImpactVfxId(type) +
           fmt::format("  ImpactSFX: {}", fmt::join(sounds, ", "));
}

// A new text replaces the one on show and restarts its time.
void VoxelMaterialDebugger::ShowResult(std::string text) {
    _text = std::move(text);
    _showUntil = Time::Now() + displayDuration;
}

void VoxelMaterialDebugger::OnCreated() {
    camera = Owner().Get<Camera>();
    if (!camera) camera = Camera::Main();
}

void VoxelMaterialDebugger::OnUpdate() {
    if (Input::KeyDown(Key::M) && camera) Probe();
}

void VoxelMaterialDebugger::Probe() {
    const Int2 screen = Screen::Size();
    // The size starts at -1 by -1, which no screen has, so the first probe fills the cached
    // centre; later ones redo it only after a resize.
    if (screen != _centreFor) {
        _screenCentre = Vec2(screen) * 0.5f;
        _centreFor = screen;
    }
    const Ray ray = camera->ScreenPointToRay(_screenCentre);
    const std::optional<RaycastHit> hit = Physics::Raycast(ray, maxDistance, Physics::defaultRaycastLayers);
    ShowResult(Describe(hit ? &*hit : nullptr));
}

void VoxelMaterialDebugger::OnDebugDraw() {
    // Expiry is checked here rather than in the update, before the overlay is told whether to
    // show.
    if (!_text.empty() && Time::Now() >= _showUntil) _text.clear();
    ShowOverlay(!_text.empty());
}

/// The box and its text, on a canvas of its own, made when first shown and laid out for the cached screen size.
void VoxelMaterialDebugger::ShowOverlay(bool shown) {
    if (!shown) {
        if (_overlay) _overlay->SetActive(false);
        return;
    }
    // A text passed to ShowResult before any probe finds no cached size, so the current one is
    // used.
    const Int2 screen = _centreFor.x < 0 ? Screen::Size() : _centreFor;
    if (!_overlay) {
        SceneObject& root = SceneObject::Create("[VoxelMaterialDebugger]");
        Canvas& canvas = root.Add<Canvas>();
        canvas.scaling = CanvasScaling::ConstantPixelSize;
        canvas.sortOrder = 1000;
        root.AddChild("Box").Add<Image>().SetColour(Color{0.0f, 0.0f, 0.0f, 0.6f});
        Label& label = root.AddChild("Text").Add<Label>();
        label.SetFont(Font::LoadAsset("Inter-Bold"));
        label.SetFontSize(18.0f);
        label.SetColour(colors::white);
        label.SetAlign(TextAlign::Left, TextVerticalAlign::Top);
        _overlay = &root;
        _label = &label;
    }
    // Centred across and starting 70% of the way down: at 1920 by 1080 the text starts at (735,
    // 756), and the box, 5 pixels wider on each side, at (730, 751).
    const Vec2 textAt((static_cast<float>(screen.x) - textSize.x) * 0.5f, static_cast<float>(screen.y) * 0.7f);
    for (SceneObject* child : _overlay->Children()) {
        const bool isBox = child->name == "Box";
        PlaceFromTopLeft(*child->Get<RectTransform>(), isBox ? textAt - boxMargin : textAt,
                         isBox ? textSize + Vec2(2.0f * boxMargin) : textSize, screen);
    }
    _overlay->SetActive(true);
    if (_label) _label->SetText(_text);
}

// The overlay is an object created apart from the owner, so it is destroyed explicitly.
void VoxelMaterialDebugger::OnDestroy() {
    if (_overlay) _overlay->Destroy();
}

}  // namespace rf
