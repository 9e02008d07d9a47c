/*
 * Counts frames and unscaled time while visible, and once per interval turns them into a rate and
 * rewrites the label. The rest of the line is kept as a suffix, built at start and again when a
 * refresh finds a new screen size, so most of the text is not formatted each time. Applied
 * settings switch the counting and the group's alpha together.
 */
#include "gameplay/scene/StatsDisplay.h"

#include <fmt/core.h>

#include "foundation/settings/SettingsData.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Label.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Scalar.h"

namespace rf {

int StatsDisplay::FramesPerSecond(int frames, float seconds) {
    return RoundToInt(static_cast<double>(frames) / static_cast<double>(seconds));
}

void StatsDisplay::OnStart() {
    BuildSuffix();
    SettingsApplier::OnStart();
}

void StatsDisplay::OnSettingsApplied(const SettingsData& settings) {
    _visible = settings.showFpsCounter;
    // Only the alpha changes here; the counting is stopped by the test of _visible in OnUpdate.
    if (CanvasGroup* const group = _canvasGroup) group->SetAlpha(_visible ? 1.0f : 0.0f);
}

void StatsDisplay::OnUpdate() {
    if (!_visible) return;
    ++_frames;
    _elapsed += Time::UnscaledDelta();
    // A frame of no time at all, with no interval, would divide by zero.
    if (_elapsed < _updateInterval || _elapsed <= 0.0f) return;
    // The rate is an average over the whole interval: 13 frames in 0.21 s give 61.9, shown as 62.
    const int fps = FramesPerSecond(_frames, _elapsed);
    _frames = 0;
    _elapsed = 0.0f;
    const Int2 screen = Screen::Size();
    if (screen.x != _cachedWidth || screen.y != _cachedHeight) BuildSuffix();
    if (Label* const label = _label)
        label->SetText(fmt::format("<color={0}>{1} FPS</color>{2}", _colorFps, fps, _staticSuffix));
}

void StatsDisplay::BuildSuffix() {
    const Int2 screen = Screen::Size();
    _cachedWidth = screen.x;
    _cachedHeight = screen.y;
    const DeviceInfo& device = Application::Device();
    const std::string sep = "<color=" + _colorSep + ">  |  </color>";
    const std::string resolution = fmt::format("<color={0}>{1}×{2}</color>", _colorRes, screen.x, screen.y);
    const std::string api = fmt::format("<color={0}>{1}</color>", _colorApi, device.graphicsApi);
    const std::string processor = "<color=" + _colorGpu + ">" + device.graphicsDeviceName + "</color>";
    _staticSuffix = sep + resolution + sep + api + sep + processor;
}

}  // namespace rf
