#pragma once

#include <memory>

#include "platform/online/AdvertCard.h"
#include "platform/online/AdvertSdk.h"
#include "platform/online/AnalyticsSdk.h"
#include "platform/online/ConsentPrompt.h"
#include "platform/online/ConsentService.h"
#include "platform/online/FallbackAdNetwork.h"

/// The device's online services. Each is a local one until replaced: nothing leaves the machine, and the advertising
/// networks serve only while the device reports a network (see DeviceInfo::hasNetwork). Main thread only.
namespace rf::Online {

IAdvertSdk& Adverts();
IFallbackAdNetwork& FallbackAdverts();
IConsentService& Consent();

/// Writes "analytics.jsonl" in the data folder.
IAnalyticsSdk& Analytics();

/// What the local networks and the local consent service put on the screen.
AdvertCard& Card();
ConsentPrompt& Prompt();

/// Replaces a service until the statics are reset.
void Use(std::shared_ptr<IAdvertSdk> adverts);
void Use(std::shared_ptr<IFallbackAdNetwork> fallbackAdverts);
void Use(std::shared_ptr<IConsentService> consent);
void Use(std::shared_ptr<IAnalyticsSdk> analytics);

}  // namespace rf::Online
