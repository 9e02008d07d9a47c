#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace rf {

/// Whether the user must still be asked before personalised adverts may be served.
enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };

struct ConsentError {
    std::string message;
};

/// What a consent update asks about the user. The game sets no debug geography, so none is offered.
struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
};

using ConsentCompleted = std::function<void(std::optional<ConsentError> error)>;

/// A loaded consent form.
class IConsentForm {
public:
    virtual ~IConsentForm() = default;

    /// `onDismissed` is called once the user has answered, or with the error that kept the form from showing.
    virtual void Show(ConsentCompleted onDismissed) = 0;
};

/// Asks the user's consent where the law requires it. Its callbacks arrive on the main thread.
class IConsentService {
public:
    using FormLoaded = std::function<void(std::shared_ptr<IConsentForm> form, std::optional<ConsentError> error)>;

    virtual ~IConsentService() = default;

    /// Learns what the user's region requires.
    virtual void Update(const ConsentRequestParameters& parameters, ConsentCompleted onUpdated) = 0;
    virtual bool IsConsentFormAvailable() const = 0;
    virtual ConsentStatus Status() const = 0;
    virtual void LoadForm(FormLoaded onLoaded) = 0;
};

}  // namespace rf
