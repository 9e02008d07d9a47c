/*
 * Checks the event bus through listeners that append their name, and any text payload, to one
 * shared journal, so comparing a single string shows who was called, in what order and with what.
 * The fixture spawns each listener in a test world and subscribes it to one event name. A listener
 * can also run a callback in the middle of an emit, which lets a test change subscriptions or
 * throw there.
 */
#include "foundation/events/GameEvents.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

/// Writes what it heard into a shared journal.
struct Listener : Component {
    std::string name;
    std::string* journal = nullptr;
    // Runs after the journal entry is written, so a handler that throws here has still left its
    // name.
    std::function<void()> during;

    void Hear(const EventPayload& payload) {
        *journal += name;
        if (const auto* text = PayloadAs<std::string>(payload)) *journal += "(" + *text + ")";
        *journal += " ";
        if (during) during();
    }
};

struct EventBusTest : testing::Test {
    Listener& Add(const std::string& name) {
        Listener& listener = world.Spawn<Listener>();
        listener.name = name;
        listener.journal = &journal;
        bus.Subscribe("OnTest", &listener, &Listener::Hear);
        return listener;
    }

    TestWorld world;
    EventBus bus;
    std::string journal;
};

TEST_F(EventBusTest, HandlersRunInOrderOnceEachAndTheDestroyedAreSkipped) {
    Listener& a = Add("a");
    Listener& b = Add("b");
    // A repeated subscription of the same object and method adds no second call: the journal holds
    // "a(x)" once.
    bus.Subscribe("OnTest", &a, &Listener::Hear);
    b.Owner().DestroyNow();
    bus.Emit("OnTest", std::string("x"));
    bus.Emit("Unheard");
    EXPECT_EQ(journal, "a(x) ");

    // One unsubscribe is enough, although a was subscribed twice.
    bus.Unsubscribe("OnTest", &a, &Listener::Hear);
    bus.Emit("OnTest");
    EXPECT_EQ(journal, "a(x) ");
    EXPECT_TRUE(world.log.Lines().empty());
}

TEST_F(EventBusTest, AnEmitCallsTheHandlersOfItsStart) {
    Listener& a = Add("a");
    Listener& b = Add("b");
    Listener& late = world.Spawn<Listener>();
    late.name = "late";
    late.journal = &journal;
    // Runs inside the first emit: b, removed here, is still called, and late, added here, has to
    // wait for the next emit.
    a.during = [&] {
        bus.Unsubscribe("OnTest", &b, &Listener::Hear);
        bus.Subscribe("OnTest", &late, &Listener::Hear);
    };
    bus.Emit("OnTest");
    EXPECT_EQ(journal, "a b ");
    a.during = nullptr;
    bus.Emit("OnTest");
    EXPECT_EQ(journal, "a b a late ");
}

TEST_F(EventBusTest, AFailingHandlerIsLoggedAndTheOthersStillRun) {
    Add("a");
    Add("b").during = [] { throw std::runtime_error("broken"); };
    Add("c");
    bus.Emit("OnTest");
    EXPECT_EQ(journal, "a b c ");
    EXPECT_EQ(world.log.Take("[EventBus] Ошибка в обработчике события 'OnTest': broken"), 1);
}

TEST(GameEvents, EachNameIsItsOwnAndHoverFollowsItsTarget) {
    EXPECT_EQ(GameEvents::OnInteractableHoverChanged, "OnInteractableHoverChanged");
    EXPECT_EQ(GameEvents::OnVehicleExit, "OnVehicleExit");
    EXPECT_FALSE(InteractableHoverData::For(nullptr).IsHovered);
}

}  // namespace
}  // namespace rf
