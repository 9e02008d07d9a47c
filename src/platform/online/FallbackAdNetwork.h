/*
 * Defines the contract between the game and a fallback advertising network: the calls to it, the
 * listener that hears the results, and the error and completion codes passed along. Initialize,
 * Load and Show return nothing, so their outcome can only be learned from the listener. Placements
 * are told apart by name in the load and show callbacks.
 */
#pragma once

#include <array>
#include <string>

#include "platform/core/Ref.h"

namespace rf {

enum class FallbackInitializationError { Unknown, InternalError, InvalidArgument, AdBlockerDetected };
constexpr auto EnumNames(FallbackInitializationError) {
    // The argument only selects the overload by its type. Names stand in the order of the
    // enumerators, so a new value needs its name at the same position.
    return std::array{"UNKNOWN", "INTERNAL_ERROR", "INVALID_ARGUMENT", "AD_BLOCKER_DETECTED"};
}

enum class FallbackLoadError { Unknown, Initialize, Internal, InvalidArgument, NoFill, Timeout };
constexpr auto EnumNames(FallbackLoadError) {
    // Some texts differ from their enumerators: Initialize is INITIALIZE_FAILED and Internal is
    // INTERNAL_ERROR.
    return std::array{"UNKNOWN", "INITIALIZE_FAILED", "INTERNAL_ERROR", "INVALID_ARGUMENT", "NO_FILL", "TIMEOUT"};
}

enum class FallbackShowError { Unknown, NotInitialized, NotReady, InvalidArgument, NoConnection, AlreadyShowing };
constexpr auto EnumNames(FallbackShowError) {
    return std::array{"UNKNOWN",          "NOT_INITIALIZED", "NOT_READY",
                      "INVALID_ARGUMENT", "NO_CONNECTION",   "ALREADY_SHOWING"};
}

/// How a shown placement ended.
enum class FallbackShowCompletion { Skipped, Completed, Unknown };
constexpr auto EnumNames(FallbackShowCompletion) {
    // Unknown comes last here but first in the error enums, so a zero-initialised completion reads
    // as Skipped.
    return std::array{"SKIPPED", "COMPLETED", "UNKNOWN"};
}

/// Hears what the fallback network did. An Object implements it, so that the network stops calling once it is gone.
class IFallbackAdListener {
public:
    virtual ~IFallbackAdListener() = default;

    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(FallbackInitializationError error, const std::string& message) = 0;
    virtual void OnAdLoaded(const std::string& placement) = 0;
    virtual void OnAdFailedToLoad(const std::string& placement, FallbackLoadError error,
                                  const std::string& message) = 0;
    virtual void OnShowFailure(const std::string& placement, FallbackShowError error, const std::string& message) = 0;
    virtual void OnShowStart(const std::string& placement) = 0;
    virtual void OnShowClick(const std::string& placement) = 0;
    // A skipped placement is a completion too, so check `state` for Completed before treating the
    // advert as watched.
    virtual void OnShowComplete(const std::string& placement, FallbackShowCompletion state) = 0;
};

/// The second advertising network, which serves named placements. Its calls answer through the listener given.
class IFallbackAdNetwork {
public:
    virtual ~IFallbackAdNetwork() = default;

    virtual bool IsInitialized() const = 0;
    virtual bool IsSupported() const = 0;
    virtual void Initialize(const std::string& gameId, bool testMode, Ref<IFallbackAdListener> listener) = 0;
    virtual void Load(const std::string& placement, Ref<IFallbackAdListener> listener) = 0;
    virtual void Show(const std::string& placement, Ref<IFallbackAdListener> listener) = 0;
};

}  // namespace rf
