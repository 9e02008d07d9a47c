#pragma once

#include <string_view>

#include "platform/online/HeldScreen.h"

namespace rf {

/// The plain consent form of the local consent service: a question and two answers.
class ConsentPrompt : public HeldScreen<ConsentPrompt, bool> {
public:
    static constexpr std::string_view title = "Adverts and your data";
    static constexpr std::string_view body =
        "Adverts in this game may be chosen with data from this device. Do you agree to personalised adverts?";
    static constexpr std::string_view agreeLabel = "Agree";
    static constexpr std::string_view declineLabel = "Decline";

    /// `onAnswered` hears true for agree and false for decline.
    void Open(std::function<void(bool consented)> onAnswered) { Begin(std::move(onAnswered)); }

    /// From the form's buttons.
    void Answer(bool consented) { End(consented); }
};

using IConsentPromptView = IScreenView<ConsentPrompt>;

}  // namespace rf
