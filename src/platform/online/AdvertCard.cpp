#include "platform/online/AdvertCard.h"

#include "platform/core/Time.h"

namespace rf {

void AdvertCard::Open(std::string network, std::function<void()> onClosed) {
    // The advert under it has been seen as far as its network is concerned.
    Close();
    _network = std::move(network);
    _scaleBefore = Time::Scale();
    Time::SetScale(0.0f);
    Begin(std::move(onClosed));
}

// The time comes back before anyone hears of the close, so that they see the game as it was.
void AdvertCard::Close() {
    if (!IsOpen()) return;
    Time::SetScale(_scaleBefore);
    End();
}

}  // namespace rf
