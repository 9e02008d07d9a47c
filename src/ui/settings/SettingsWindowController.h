#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Label.h"
#include "platform/canvas/ScrollView.h"
#include "ui/widgets/UISelector.h"
#include "ui/widgets/UISlider.h"
#include "ui/widgets/UIToggle.h"

namespace rf {

class GraphicsManager;
struct GraphicsSettingsSO;
struct SettingsData;
class UIButton;
class UIWindow;

/// The logic of the settings window: shows every setting, counts the controls that differ from the last applied
/// state, previews the distances live while one of their sliders is dragged, and applies, resets or leaves after a
/// confirmation. It edits only the settings service's Pending; closing the window discards it and applies Current
/// again. Every authored reference may be left empty, and an empty control keeps its setting as it is.
class SettingsWindowController : public Component {
public:
    Ref<UIWindow> _window;
    std::vector<Ref<ScrollView>> _tabScrollViews;  ///< One for each page; opening scrolls them to the top.
    Ref<UIButton> _applyButton;
    Ref<UIButton> _resetButton;
    Ref<Label> _changesLabel;
    Ref<CanvasGroup> _windowCanvasGroup;  ///< Faded while a distance is previewed.

    // General
    Ref<UIToggle> _gore;
    Ref<UIToggle> _voxelDestruction;
    Ref<UIToggle> _asyncDestruction;

    // Graphics. Each distance slider carries a canvas group of its own, which stays visible during its preview.
    Ref<UISelector> _graphicsPreset;
    Ref<UISelector> _fpsLimit;
    Ref<UIToggle> _statsDisplay;
    Ref<UISelector> _renderScale;
    Ref<UISelector> _shadowQuality;
    Ref<UISlider> _shadowDistance;
    Ref<UIToggle> _debrisShadows;
    Ref<UIToggle> _fog;
    Ref<UIToggle> _bloom;
    Ref<UIToggle> _vignette;
    Ref<UIToggle> _colorCorrection;
    Ref<UISelector> _antiAliasing;
    Ref<UISlider> _renderDistance;
    Ref<UISlider> _grassDistance;
    Ref<UISelector> _waterQuality;

    // Audio
    Ref<UISlider> _masterVolume;
    Ref<UISlider> _musicVolume;
    Ref<UISlider> _sfxVolume;
    Ref<UISlider> _ambientVolume;
    Ref<UISlider> _uiVolume;

    // Controls
    Ref<UISlider> _cameraSensitivity;

    // Accessibility
    Ref<UISelector> _colorblindMode;

    /// Where a chosen preset is read from: injected when the scene binds one, else found in the scene.
    Ref<GraphicsManager> _graphicsManager;
    /// The preset list of a scene without a graphics manager, such as a menu: the authored one unless set.
    /// Empty, a preset choice changes nothing but the counter.
    std::shared_ptr<const GraphicsSettingsSO> _graphicsPresets;

    /// One line of the change list: the control's name and its old and new texts.
    struct Change {
        std::string name;
        std::string oldText;
        std::string newText;
        bool operator==(const Change&) const = default;
    };

    /// The controls that differ from the last applied state, in the window's order.
    std::vector<Change> GetChanges() const;
    bool HasUnappliedChanges() const { return !GetChanges().empty(); }

    /// The way out of the window: at once without unapplied changes, else after the leave confirmation.
    void RequestClose(std::function<void()> onClose);

    /// The apply confirmation's text for these changes.
    static std::string BuildChangesMessage(const std::vector<Change>& changes);

    bool IsPeeking() const { return _isPeeking; }
    bool IsConfirmingLeave() const { return _pendingClose; }

    /// What the controls showed when the window opened or was last applied or reset.
    struct Baseline {
        bool _bGore = false;
        bool _bVoxelDestruction = false;
        bool _bAsyncDestruction = false;
        bool _bStatsDisplay = false;
        bool _bDebrisShadows = false;
        bool _bFog = false;
        bool _bBloom = false;
        bool _bVignette = false;
        bool _bColorCorrection = false;
        int _bGraphicsPreset = 0;
        int _bFpsLimit = 0;
        int _bRenderScale = 0;
        int _bShadowQuality = 0;
        int _bAntiAliasing = 0;
        int _bWaterQuality = 0;
        int _bColorblindMode = 0;
        std::string _bGraphicsPresetStr;
        std::string _bFpsLimitStr;
        std::string _bRenderScaleStr;
        std::string _bShadowQualityStr;
        std::string _bAntiAliasingStr;
        std::string _bWaterQualityStr;
        std::string _bColorblindModeStr;
        float _bShadowDistance = 0.0f;
        float _bRenderDistance = 0.0f;
        float _bGrassDistance = 0.0f;
        float _bMasterVol = 0.0f;
        float _bMusicVol = 0.0f;
        float _bSfxVol = 0.0f;
        float _bAmbientVol = 0.0f;
        float _bUiVol = 0.0f;
        float _bCamSensitivity = 0.0f;
    };

protected:
    void Inject(Container& container) override;
    void OnCreated() override;
    void OnDestroy() override;

private:
    // Window events (SettingsWindowController.cpp).
    void OnWindowBeforeOpen();
    void OnWindowOpened();
    void OnWindowClosed();
    void SubscribeToChanges();
    void UnsubscribeFromChanges();
    void ResetScrollViews();
    void OnPresetIndexChanged(int index);

    // The buttons and their confirmations (SettingsWindowActions.cpp).
    void OnApplyPressed();
    void ApplySettings();
    void OnResetPressed();
    void ResetSettings();
    void RefreshChangesLabel();

    // The distance preview (SettingsWindowPeek.cpp).
    void SetupDistancePeek(UISlider* slider);
    void OnDistanceDragStarted(UISlider* slider);
    void OnDistanceSliderPreview();
    void OnDistanceDragEnded(UISlider* slider);
    void EndPeek();

    // Between the controls and the record (SettingsWindowControls.cpp).
    void PopulateUI(const SettingsData& data);
    void ReadUIIntoPending();
    void CaptureBaseline();

    static bool GetToggle(const UIToggle* toggle, bool fallback);
    static int GetSelector(const UISelector* selector, int fallback);
    static float GetSlider(const UISlider* slider, float fallback);
    static void SetToggle(UIToggle* toggle, bool value);
    static void SetSelector(UISelector* selector, int value);
    static void SetSlider(UISlider* slider, float value);

    void AddToggleChange(std::vector<Change>& changes, const char* name, const UIToggle* toggle, bool baseline) const;
    void AddSelectorChange(std::vector<Change>& changes, const char* name, const UISelector* selector, int baseline,
                           const std::string& baselineText) const;
    void AddSliderChange(std::vector<Change>& changes, const char* name, const UISlider* slider, float baseline) const;

    Baseline _baseline;
    std::vector<std::function<void()>> _unsubscribeActions;
    bool _isPeeking = false;
    bool _pendingClose = false;
};

}  // namespace rf
