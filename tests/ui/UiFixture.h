#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/canvas/CanvasFixture.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/core/Time.h"
#include "ui/widgets/HapticFeedback.h"
#include "ui/widgets/UIButton.h"
#include "world/sound/SFXManager.h"

namespace rf {

/// A canvas at 1920x1080 with the interface's global sound manager, whose library lacks "ui_click", so that every
/// click sound shows as a warning in the log.
struct UiFixture : CanvasFixture {
    explicit UiFixture(Int2 screen = {1920, 1080}) : CanvasFixture(screen) {
        SceneObject::Create("GlobalSFX").AddWith<SFXManager>([](SFXManager& manager) {
            manager._library = std::make_shared<SFXLibrary>();
            manager._isGlobal = true;
            manager._poolSize = 1;
        });
    }

    /// A button with an image, centred at `position`, its fields set before it comes to life.
    template <class T = UIButton>
    T& AddButton(const std::string& name, const Vec2& position,
                 const std::function<void(std::type_identity_t<T>&)>& configure = {}, SceneObject* parent = nullptr) {
        SceneObject& object = Add(name, {0, 0}, position, {200, 80}, parent).Owner();
        object.Add<Image>();
        return object.AddWith<T>([&](T& button) {
            if (configure) configure(button);
        });
    }

    /// How many click sounds were asked for since the last call.
    int ClickSounds() { return world.log.Take("[SFX] Key not found: ui_click"); }

    /// Moves the real clock on without a frame, as a slow finger would.
    static void Wait(double seconds) { Time::AdvanceManualClock(seconds); }
};

/// Switches the haptics on and records what they drive; `controller` says whether a pad is connected.
struct HapticRecorder {
    explicit HapticRecorder(bool controller = true) {
        HapticFeedback::Enabled = true;
        HapticOutput& output = HapticFeedback::Output();
        output.hasController = [controller] { return controller; };
        output.setMotors = [this](float low, float high) { motors.emplace_back(low, high); };
        output.vibrate = [this] { ++vibrations; };
    }

    ~HapticRecorder() {
        HapticFeedback::Output().setMotors = [](float, float) {};
        HapticFeedback::Output().vibrate = [] {};
    }
    HapticRecorder(const HapticRecorder&) = delete;

    /// The high motor's speeds that were set, zeros included.
    std::vector<float> High() const {
        std::vector<float> high;
        for (const auto& [low, speed] : motors) high.push_back(speed);
        return high;
    }

    std::vector<std::pair<float, float>> motors;
    int vibrations = 0;
};

}  // namespace rf
