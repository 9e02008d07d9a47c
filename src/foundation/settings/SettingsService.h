#pragma once

#include <memory>
#include <vector>

#include "foundation/settings/ISettingsApplier.h"
#include "foundation/settings/SettingsData.h"
#include "foundation/settings/SettingsDefaultsConfig.h"
#include "platform/core/Event.h"
#include "platform/core/Static.h"
#include "platform/scene/Component.h"

namespace rf {

/// Holds the applied settings (Current) and the edited copy (Pending), loads and saves the file, and pushes settings
/// to every registered applier, the newest first. Current changes only by Apply and Reset, and is saved each time.
class SettingsService : public Component {
public:
    /// The service created last.
    static SettingsService* Instance() { return *instance; }

    /// The authored first-run values; may be empty.
    std::shared_ptr<const SettingsDefaultsConfig> _defaultsConfig;

    const SettingsData& Current() const { return _current; }

    /// The settings window edits this in place between BeginEdit and Apply or Discard.
    SettingsData& Pending() { return _pending; }

    /// Applies Current to the applier at once; a second registration is ignored.
    void Register(ISettingsApplier& applier);
    void Unregister(ISettingsApplier& applier);

    void BeginEdit() { _pending = _current.Clone(); }
    void Discard() { _pending = _current.Clone(); }

    /// Current becomes a copy of Pending, is saved, and applied.
    void Apply();

    /// Pending to the appliers only: no event, no save.
    void Preview();
    void RevertPreview() { ApplyInternal(); }

    /// Current and Pending become the first-run defaults, which are saved and applied.
    void Reset();

    /// Raised by every apply, with Current.
    Event<const SettingsData&> OnApplied;

    void OnCreated() override;
    void OnStart() override;

private:
    SettingsData BuildDefaults(bool detect) const;
    void ApplyInternal();
    void CallAppliers(const SettingsData& settings) const;

    static inline Static<Ref<SettingsService>> instance;

    SettingsData _current;
    SettingsData _pending;
    std::vector<Ref<ISettingsApplier>> _appliers;
};

}  // namespace rf
