#pragma once

namespace rf {

struct SettingsData;

/// Turns settings into effects on the running game. Called with Current when it registers, on every apply and
/// revert, and with Pending on every preview.
class ISettingsApplier {
public:
    virtual ~ISettingsApplier() = default;
    virtual void OnSettingsApplied(const SettingsData& settings) = 0;
};

}  // namespace rf
