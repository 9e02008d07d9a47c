#include "platform/online/AdvertCard.h"

namespace rf {

void AdvertCard::Open(std::string network, std::function<void()> onClosed) {
    // The advert under it has been seen as far as its network is concerned.
    Close();
    _network = std::move(network);
    Begin(std::move(onClosed));
}

}  // namespace rf
