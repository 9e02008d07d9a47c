#pragma once

#include <string>

#include "foundation/settings/SettingsApplier.h"

namespace rf {

class CanvasGroup;
class Label;

/// One line of statistics on screen: frame rate, resolution, graphics interface and processor. The user's settings
/// show or hide it; hidden, it counts nothing.
class StatsDisplay : public SettingsApplier {
public:
    Ref<Label> _label;
    Ref<CanvasGroup> _canvasGroup;
    float _updateInterval = 0.2f;  ///< Unscaled seconds between refreshes.
    std::string _colorFps = "#FFE066";
    std::string _colorRes = "#A8D8FF";
    std::string _colorApi = "#B0FFB0";
    std::string _colorGpu = "#D0D0D0";
    std::string _colorSep = "#555555";

    bool IsVisible() const { return _visible; }

    /// Frames over seconds, to the nearest integer, halves to the even one.
    static int FramesPerSecond(int frames, float seconds);

    void OnStart() override;
    void OnUpdate() override;
    void OnSettingsApplied(const SettingsData& settings) override;

private:
    /// What follows the frame rate; it changes only with the screen size.
    void BuildSuffix();

    float _elapsed = 0.0f;
    int _frames = 0;
    int _cachedWidth = 0;
    int _cachedHeight = 0;
    std::string _staticSuffix;
    bool _visible = false;
};

}  // namespace rf
