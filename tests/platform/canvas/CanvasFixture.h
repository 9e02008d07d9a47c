#pragma once

#include "platform/canvas/Canvas.h"
#include "platform/canvas/Image.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "support/TestWorld.h"

namespace rf {

/// A running engine with one canvas at 1920x1080, scaled from that same reference, so that units are pixels.
struct CanvasFixture {
    explicit CanvasFixture(Int2 screen = {1920, 1080}) : world({.size = screen}) {
        canvas = &SceneObject::Create("Canvas").Add<Canvas>();
    }

    /// A child rectangle anchored at one point of its parent.
    RectTransform& Add(const std::string& name, const Vec2& anchor, const Vec2& position, const Vec2& size,
                       SceneObject* parent = nullptr) {
        SceneObject& object = (parent ? *parent : canvas->Owner()).AddChild(name);
        RectTransform& rect = object.Add<RectTransform>();
        rect.Place(anchor, position, size);
        return rect;
    }

    /// As Add, with an image that takes the pointer.
    Image& AddImage(const std::string& name, const Vec2& position, const Vec2& size, SceneObject* parent = nullptr) {
        return Add(name, {0, 0}, position, size, parent).Owner().Add<Image>();
    }

    void Press(int finger, const Vec2& at) { Post(finger, TouchPhase::Began, at); }
    void MoveTo(int finger, const Vec2& at) { Post(finger, TouchPhase::Moved, at); }
    void Lift(int finger, const Vec2& at) { Post(finger, TouchPhase::Ended, at); }
    void Post(int finger, TouchPhase phase, const Vec2& at) {
        Input::Post(TouchEvent{finger, phase, at});
        world.Step();
    }

    /// Presses and lifts in one place.
    void Tap(const Vec2& at, int finger = 0) {
        Press(finger, at);
        Lift(finger, at);
    }

    TestWorld world;
    Canvas* canvas = nullptr;
};

}  // namespace rf
