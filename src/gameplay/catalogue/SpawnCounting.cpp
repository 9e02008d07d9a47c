// The one call from the catalogue up to the adverts: every spawn and every equip brings the next advert nearer.
#include "gameplay/catalogue/SpawnManager.h"
#include "services/adverts/AdvertisementManager.h"

namespace rf {

void CountSpawnForAdverts() {
    AdvertisementManager* const manager = AdvertisementManager::Instance->Get();
    if (!manager) return;
    ++manager->spawnedObjects;
    AdvertisementManager::CheckTarget();
}

}  // namespace rf
