#include "platform/tasks/Wait.h"

#include "platform/core/Time.h"

namespace rf {
namespace {

std::function<bool()> ClockReaches(float (*clock)(), float seconds) {
    // The tolerance lets a whole number of frames add up to the time that they should.
    return [clock, due = clock() + seconds - 1e-4f, frame = Time::FrameCount()] {
        return Time::FrameCount() > frame && !(clock() < due);
    };
}

}  // namespace

Wait Wait::Frames(int count) {
    return Until([due = Time::FrameCount() + std::max(count, 1)] { return Time::FrameCount() >= due; });
}

Wait Wait::Seconds(float scaledSeconds) {
    return Until(ClockReaches(&Time::Now, scaledSeconds));
}
Wait Wait::RealSeconds(float seconds) {
    return Until(ClockReaches(&Time::UnscaledNow, seconds));
}
Wait Wait::Until(std::function<bool()> condition) {
    return {ResumePoint::Update, std::move(condition)};
}

}  // namespace rf
