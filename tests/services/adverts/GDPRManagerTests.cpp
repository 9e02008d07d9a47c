/*
 * Runs GDPRManager against two consent services. The first test installs a scripted one through
 * Online::Use, lets the manager work for a few frames, then compares the loads and shows counted
 * by the script with a table of expected numbers. The other two leave the world's own service in
 * place and watch Online::Prompt, with adverts switched on and then with default options. Errors
 * are checked through the captured log, which must hold nothing beyond the expected line.
 */
#include <gmock/gmock.h>

#include "platform/online/Online.h"
#include "services/adverts/GDPRManager.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

/// A consent service that answers as a case says, at once.
class ScriptedConsent final : public IConsentService {
public:
    // Show counts the call and reports dismissal before it returns, so a manager under test gets
    // its callback while still inside its own call to Show.
    struct Form final : IConsentForm {
        void Show(ConsentCompleted onDismissed) override {
            ++owner->shows;
            onDismissed(owner->showError);
        }
        // Not owning: LoadForm sets it right after construction, and the service must outlive a
        // form that is still to be shown.
        ScriptedConsent* owner;
    };

    void Update(const ConsentRequestParameters& parameters, ConsentCompleted onUpdated) override {
        EXPECT_FALSE(parameters.tagForUnderAgeOfConsent);
        onUpdated(updateError);
    }
    bool IsConsentFormAvailable() const override { return formAvailable; }
    ConsentStatus Status() const override { return status; }
    void LoadForm(FormLoaded onLoaded) override {
        ++loads;
        auto form = std::make_shared<Form>();
        form->owner = this;
        // A form and an error are never delivered together: with loadError set the callback gets a
        // null form.
        onLoaded(loadError ? nullptr : form, loadError);
    }

    std::optional<ConsentError> updateError;
    bool formAvailable = true;
    ConsentStatus status = ConsentStatus::Required;
    std::optional<ConsentError> loadError;
    std::optional<ConsentError> showError;
    int loads = 0;
    int shows = 0;
};

TEST(GDPRManager, AsksOnlyWhenAFormLoadsAndConsentIsRequired) {
    struct Case {
        const char* name;
        void (*arrange)(ScriptedConsent&);
        int loads;
        int shows;
        const char* logged;
    };
    // Each row changes one thing from the default of an available form and a Required status. A
    // status other than Required still costs one load but no show, while a missing form or a
    // failed update stops before the load.
    const Case cases[] = {
        {"required", [](ScriptedConsent&) {}, 1, 1, nullptr},
        {"already obtained", [](ScriptedConsent& c) { c.status = ConsentStatus::Obtained; }, 1, 0, nullptr},
        {"not required", [](ScriptedConsent& c) { c.status = ConsentStatus::NotRequired; }, 1, 0, nullptr},
        {"no form", [](ScriptedConsent& c) { c.formAvailable = false; }, 0, 0, nullptr},
        {"update fails", [](ScriptedConsent& c) { c.updateError = ConsentError{"offline"}; }, 0, 0,
         "Consent Info Update Error: offline"},
        {"load fails", [](ScriptedConsent& c) { c.loadError = ConsentError{"broken"}; }, 1, 0,
         "Consent Form Load Error: broken"},
        {"show fails", [](ScriptedConsent& c) { c.showError = ConsentError{"busy"}; }, 1, 1,
         "Consent Form Show Error: busy"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        TestWorld world;
        const auto consent = std::make_shared<ScriptedConsent>();
        test.arrange(*consent);
        Online::Use(consent);
        GDPRManager& manager = world.Spawn<GDPRManager>();
        world.Step(3);
        EXPECT_EQ(consent->loads, test.loads);
        EXPECT_EQ(consent->shows, test.shows);
        // The form is kept after a successful load even when it is not shown: "already obtained"
        // has loads 1 and shows 0, yet _consentForm is set.
        EXPECT_EQ(manager._consentForm != nullptr, test.loads > 0 && !consent->loadError);
        if (test.logged) {
            EXPECT_EQ(world.log.Take(test.logged), 1);
        }
        // Take has removed the expected message, so whatever remains here is an unexpected line.
        EXPECT_TRUE(world.log.Lines().empty());
    }
}

TEST(GDPRManager, ShowsThePlainFormWithANetworkOnceInARun) {
    TestWorld world(EngineOptions{.adverts = true});
    world.Spawn<GDPRManager>();
    world.Step();
    ASSERT_TRUE(Online::Prompt().IsOpen());
    Online::Prompt().Answer(false);
    EXPECT_FALSE(Online::Prompt().IsOpen());
    EXPECT_EQ(Online::Consent().Status(), ConsentStatus::Obtained);

    // The second manager starts in a new scene of the same run. Consent was already answered, so
    // the prompt must stay closed even though this manager has asked nothing itself.
    world.LoadScene([] { SceneObject::Create("Consent").Add<GDPRManager>(); });
    world.Step();
    EXPECT_FALSE(Online::Prompt().IsOpen());
}

TEST(GDPRManager, AsksNothingWithoutANetwork) {
    TestWorld world;
    GDPRManager& manager = world.Spawn<GDPRManager>();
    world.Step();
    EXPECT_FALSE(Online::Prompt().IsOpen());
    EXPECT_EQ(manager._consentForm, nullptr);
    EXPECT_TRUE(world.log.Lines().empty());
}

}  // namespace
}  // namespace rf
