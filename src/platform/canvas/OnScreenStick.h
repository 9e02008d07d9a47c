#pragma once

#include <optional>

#include "platform/canvas/PointerEvents.h"
#include "platform/canvas/RectTransform.h"

namespace rf {

/// An on-screen thumb stick: a finger pressed on its background moves the handle, and Direction reads the result.
class OnScreenStick final : public Component,
                            public IPointerDownHandler,
                            public IInitializePotentialDragHandler,
                            public IDragHandler,
                            public IPointerUpHandler {
public:
    using Requires = RequiredComponents<RectTransform>;

    enum class Axes : uint8_t { Both, Horizontal, Vertical };

    Ref<RectTransform> handle;
    float handleRange = 1.0f;  ///< How far the handle goes, in radii of the background.
    float deadZone = 0.0f;
    Axes axes = Axes::Both;

    /// Zero inside the dead zone, and at most 1 long.
    Vec2 Direction() const { return _direction; }

    /// The finger's distance from the centre in radii, before the dead zone and the limit; 0 once it lifts.
    float RawMagnitude() const { return _rawMagnitude; }

    void OnPointerDown(PointerEventData& event) override;
    void OnInitializePotentialDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;

private:
    void OnDisable() override;
    void Follow(const Vec2& screen);
    void Release();

    Vec2 _direction{0.0f};
    float _rawMagnitude = 0.0f;
    std::optional<int> _finger;  ///< The pointer that holds it; others are ignored meanwhile.
};

}  // namespace rf
