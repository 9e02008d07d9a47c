#pragma once

#include <string>

#include "platform/online/HeldScreen.h"

namespace rf {

/// The full-screen card that the local advertising networks show where an advert would be. One at a time: opening a
/// second closes the first.
class AdvertCard : public HeldScreen<AdvertCard> {
public:
    static constexpr std::string_view title = "Advert";
    static constexpr std::string_view body = "An advert would play here. Nothing left your device.";
    static constexpr std::string_view closeLabel = "Close";

    /// `network` names who served it; `onClosed` hears the player close it.
    void Open(std::string network, std::function<void()> onClosed);

    /// From the card's close button, or the device's back key.
    void Close() { End(); }

    const std::string& Network() const { return _network; }

private:
    std::string _network;
};

using IAdvertCardView = IScreenView<AdvertCard>;

}  // namespace rf
