#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/input/InputEvent.h"

namespace rf {

/// Something the random player is doing over some frames, through the game's inputs only.
class Activity {
public:
    virtual ~Activity() = default;

    /// Posts what is due in the activity's own `frame`, counted from 0; false once it is over.
    virtual bool Step(int frame) = 0;
};

/// An activity laid out in advance: input due at frames counted from its start.
class Timeline final : public Activity {
public:
    Timeline& Post(int frame, InputEvent event);
    Timeline& Call(int frame, std::function<void()> action);

    /// Down at `from`, up `frames` later.
    Timeline& Hold(Key key, int from, int frames);
    Timeline& Hold(MouseButton button, int from, int frames);
    Timeline& Tap(Key key, int at) { return Hold(key, at, 2); }

    /// Mouse motion of `pixels` in all, spread evenly over `frames`; y is up.
    Timeline& Look(Vec2 pixels, int from, int frames);

    /// A finger that goes down at `start`, slides to `end` over `frames` and lifts; pixels from the bottom left.
    Timeline& Swipe(int finger, Vec2 start, Vec2 end, int from, int frames);

    /// The free cursor moved to `position` and clicked there.
    Timeline& Click(Vec2 position, int at);

    /// Opens the console with its key, types the line, submits it; ends 4 frames after `from`.
    Timeline& TypeLine(std::string line, int from);

    /// The frame after the last input.
    int Length() const { return _due.empty() ? 0 : _due.rbegin()->first + 1; }

    bool Step(int frame) override;

private:
    std::multimap<int, std::function<void()>> _due;
};

}  // namespace rf
