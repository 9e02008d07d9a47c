#pragma once

#include <string>

#include "platform/online/HeldScreen.h"

namespace rf {

/// The full-screen card that the local advertising networks show where an advert would be. The game stands still
/// behind it, as it would behind a real advert. One at a time: opening a second closes the first.
class AdvertCard : public HeldScreen<AdvertCard> {
public:
    static constexpr std::string_view title = "Advert";
    static constexpr std::string_view body = "An advert would play here. Nothing left your device.";
    static constexpr std::string_view closeLabel = "Close";

    /// `network` names who served it; `onClosed` hears the player close it.
    void Open(std::string network, std::function<void()> onClosed);

    /// From the card's close button, or the device's back key.
    void Close();

    const std::string& Network() const { return _network; }

private:
    std::string _network;
    float _scaleBefore = 1.0f;
};

using IAdvertCardView = IScreenView<AdvertCard>;

}  // namespace rf
