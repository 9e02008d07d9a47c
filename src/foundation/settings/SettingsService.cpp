#include "foundation/settings/SettingsService.h"

#include <algorithm>

#include "foundation/settings/SettingsRepository.h"

namespace rf {

void SettingsService::OnCreated() {
    instance = this;
    // A file that exists but cannot be read gives the record's defaults, not the first-run ones.
    _current = SettingsRepository::HasSaved() ? SettingsRepository::Load() : BuildDefaults(true);
    _pending = _current.Clone();
}

void SettingsService::OnStart() {
    // Later, so that what starts with the service has registered before the first apply.
    StartCoroutine(CallAfter(0.0f, [this] { ApplyInternal(); }));
}

SettingsData SettingsService::BuildDefaults(bool detect) const {
    return _defaultsConfig ? _defaultsConfig->CreateDefaults(detect) : SettingsData();
}

void SettingsService::Register(ISettingsApplier& applier) {
    if (std::ranges::find(_appliers, Ref(&applier)) != _appliers.end()) return;
    _appliers.emplace_back(&applier);
    applier.OnSettingsApplied(_current);
}

void SettingsService::Unregister(ISettingsApplier& applier) {
    if (const auto found = std::ranges::find(_appliers, Ref(&applier)); found != _appliers.end()) {
        _appliers.erase(found);
    }
}

void SettingsService::Apply() {
    _current = _pending.Clone();
    SettingsRepository::Save(_current);
    ApplyInternal();
}

void SettingsService::Preview() {
    CallAppliers(_pending);
}

void SettingsService::Reset() {
    _current = BuildDefaults(true);
    _pending = _current.Clone();
    SettingsRepository::Save(_current);
    ApplyInternal();
}

void SettingsService::ApplyInternal() {
    OnApplied.Raise(_current);
    CallAppliers(_current);
}

void SettingsService::CallAppliers(const SettingsData& settings) const {
    // A copy, since an applier may register or unregister another while it is called; the record too, since an
    // applier may apply again.
    const std::vector<Ref<ISettingsApplier>> appliers = _appliers;
    const SettingsData copy = settings;
    for (auto applier = appliers.rbegin(); applier != appliers.rend(); ++applier) {
        if (ISettingsApplier* const target = *applier) target->OnSettingsApplied(copy);
    }
}

}  // namespace rf
