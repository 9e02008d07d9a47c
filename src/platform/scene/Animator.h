#pragma once

#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/math/Rotation.h"
#include "platform/scene/Component.h"

namespace rf {

/// Plays short clips on its object's local pose when a named trigger is set: enough for a tool's swing or kick.
/// A clip's keys are offsets from the pose that the object had when created, so it always comes back to rest.
class Animator : public Component {
public:
    /// One key: seconds from the clip's start, and the offset from rest.
    struct Key {
        float time = 0.0f;
        Vec3 position{0.0f};
        Quat rotation{};
    };

    /// Keys in time order; the pose rests once the last has passed.
    using Clip = std::vector<Key>;

    /// The id of a trigger's name, the same for a name on every run.
    static int StringToHash(std::string_view name);

    void AddClip(std::string_view trigger, Clip clip);
    /// Starts the trigger's clip from its beginning; nothing for a trigger without one.
    void SetTrigger(int id);

    bool IsPlaying() const { return _playing != nullptr; }

    void OnCreated() override;
    void OnUpdate() override;

private:
    void Sample(const Clip& clip, float time);

    std::unordered_map<int, Clip> _clips;
    const Clip* _playing = nullptr;
    float _time = 0.0f;
    Vec3 _restPosition{0.0f};
    Quat _restRotation{};
};

}  // namespace rf
