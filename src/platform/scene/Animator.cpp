/*
 * Plays keyed offsets on top of an object's rest pose: SetTrigger picks a clip by the hash of its
 * name, and OnUpdate advances and samples it until its last key has passed.
 */
#include "platform/scene/Animator.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"

namespace rf {

int Animator::StringToHash(std::string_view name) {
    uint32_t hash = 2166136261u;
    // The cast to an unsigned byte keeps the hash the same whether or not the platform's char is
    // signed.
    for (const char c : name) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    return static_cast<int>(hash);
}

void Animator::AddClip(std::string_view trigger, Clip clip) {
    std::ranges::sort(clip, {}, &Key::time);
    // `_playing` points into this map, whose values stay in place when others are added.
    _clips[StringToHash(trigger)] = std::move(clip);
}

void Animator::SetTrigger(int id) {
    const auto found = _clips.find(id);
    if (found == _clips.end() || found->second.empty()) return;
    _playing = &found->second;
    _time = 0.0f;
    Sample(*_playing, 0.0f);
}

void Animator::OnCreated() {
    _restPosition = Owner().LocalPosition();
    _restRotation = Owner().LocalRotation();
}

void Animator::OnUpdate() {
    if (!_playing) return;
    _time += Time::Delta();
    Sample(*_playing, _time);
    if (_time >= _playing->back().time) _playing = nullptr;
}

void Animator::Sample(const Clip& clip, float time) {
    const auto next = std::ranges::find_if(clip, [time](const Key& key) { return key.time > time; });
    // Before the first key its pose holds, and after the last key that one's. Between keys at 0.1
    // and 0.3, time 0.2 gives t = 0.5.
    Key pose = next == clip.end() ? clip.back() : *next;
    if (next != clip.begin() && next != clip.end()) {
        const Key& previous = *std::prev(next);
        const float t = (time - previous.time) / std::max(next->time - previous.time, 1e-6f);
        pose.position = glm::mix(previous.position, next->position, t);
        pose.rotation = glm::slerp(previous.rotation, next->rotation, t);
    }
    Owner().SetLocalPose(_restPosition + pose.position, _restRotation * pose.rotation);
}

}  // namespace rf
