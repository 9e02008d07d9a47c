/*
 * Plays clips on audio sources that circulate between a pool and playback. Play looks up the key,
 * takes an idle source, sets it up and starts it, and a coroutine returns it once it has stopped.
 * An empty pool leads to a new source, which joins the pool afterwards, so the pool can outgrow
 * its starting size.
 */
#include "world/sound/SFXManager.h"

#include "platform/core/Log.h"
#include "platform/core/Static.h"
#include "platform/math/Random.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

Static<Ref<SFXManager>> world;
Static<Ref<SFXManager>> global;

}  // namespace

SFXManager* SFXManager::World() {
    return world->Get();
}

SFXManager* SFXManager::Global() {
    return global->Get();
}

void SFXManager::OnCreated() {
    (_isGlobal ? global : world) = Ref<SFXManager>(this);
    // Init empties the lookup before filling it, so sounds have to be registered after this point
    // to be kept.
    if (_library) _library->Init();
    for (int i = 0; i < _poolSize; ++i) _pool.emplace_back(CreateSource());
}

void SFXManager::Play(std::string_view key, const Vec3& position, float volumeScale, float pitchScale) {
    const std::optional<SFXLibrary::Entry> entry = _library ? _library->TryGet(key) : std::nullopt;
    if (!entry) {
        Log::Warning("[SFX] Key not found: {}", key);
        return;
    }
    // A reused source still carries its last sound's settings, so place, clip, volume and pitch
    // are all set again before it starts.
    AudioSource& source = TakeSource();
    source.Owner().SetPosition(position);
    source.clip = entry->clip;
    source.volume = entry->volume * volumeScale;
    source.pitch = pitchScale;
    source.Play();
    StartCoroutine(ReturnWhenDone(source));
}

void SFXManager::Play(std::string_view key, float volumeScale, float pitchScale) {
    Play(key, Vec3(), volumeScale, pitchScale);
}

void SFXManager::PlayRandom(std::span<const std::string> keys, const Vec3& position, float volumeScale,
                            float pitchScale) {
    if (keys.empty()) return;
    const int pick = Random::Shared().Range(0, static_cast<int>(keys.size()));
    Play(keys[static_cast<size_t>(pick)], position, volumeScale, pitchScale);
}

void SFXManager::PlayRandom(std::span<const std::string> keys, float volumeScale, float pitchScale) {
    PlayRandom(keys, Vec3(), volumeScale, pitchScale);
}

void SFXManager::Register(std::string key, AudioClipPtr clip, float volume) {
    if (!_library) _library = std::make_shared<SFXLibrary>();
    _library->Register(std::move(key), std::move(clip), volume);
}

AudioSource& SFXManager::CreateSource() {
    auto& source = Owner().AddChild("SFXSource").Add<AudioSource>();
    source.spatial = !_isGlobal;
    if (_mixerGroup) source.output = *_mixerGroup;
    return source;
}

AudioSource& SFXManager::TakeSource() {
    while (!_pool.empty()) {
        const Ref<AudioSource> source = _pool.front();
        _pool.pop_front();
        // A pooled source may have been destroyed meanwhile; such references are dropped until a
        // live one turns up.
        if (source) return *source;
    }
    return CreateSource();
}

Task<> SFXManager::ReturnWhenDone(Ref<AudioSource> source) {
    // A destroyed source counts as stopped, or the wait would not end. Its empty reference still
    // enters the pool, where TakeSource skips it.
    const auto stopped = [source] { return !source || !source->IsPlaying(); };
    co_await Wait::Until(stopped);
    _pool.push_back(source);
}

}  // namespace rf
