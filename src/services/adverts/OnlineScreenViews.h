#pragma once

#include "platform/canvas/Label.h"
#include "platform/online/AdvertCard.h"
#include "platform/online/ConsentPrompt.h"

namespace rf {

class Button;

/// The local advert card on the screen: a dark panel over everything, the serving network's name, and a close button.
/// It hands itself to the card while enabled.
class AdvertCardView final : public Component, public IAdvertCardView {
public:
    Ref<RectTransform> _panel;
    Ref<Label> _network;
    Ref<Button> _close;

    /// Builds the view, hidden, as the last child of a canvas.
    static AdvertCardView& Create(SceneObject& canvas);

    void Show(const AdvertCard& card) override;
    void Hide() override;

protected:
    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

/// The local consent form on the screen: its question and the two answers.
class ConsentPromptView final : public Component, public IConsentPromptView {
public:
    Ref<RectTransform> _panel;
    Ref<Button> _agree;
    Ref<Button> _decline;

    static ConsentPromptView& Create(SceneObject& canvas);

    void Show(const ConsentPrompt& prompt) override;
    void Hide() override;

protected:
    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

/// A canvas of its own, above the game's, that carries both views.
SceneObject& CreateOnlineScreens(SceneObject& parent);

}  // namespace rf
