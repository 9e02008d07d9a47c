/*
 * Follows scene objects, transforms and containers through a test world that moves only when
 * stepped. In the lifecycle tests every Witness writes to one journal, and the tests compare its
 * text with the expected order or search it for single entries. Hooks stored under a callback's
 * name let a test destroy, fail or add objects in the middle of that callback. The transform tests
 * check that poses survive reparenting and that bad input changes nothing, and the container tests
 * check who receives which object and what outlives a scene.
 */
#include <utility>

#include "platform/core/Time.h"
#include "platform/injection/Container.h"
#include "platform/math/Random.h"
#include "platform/scene/Scenes.h"
#include "platform/scene/Template.h"
#include "support/Matchers.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

/// Writes each callback into a shared journal, and can act on one of them.
class Witness : public Component {
public:
    explicit Witness(std::string& journal) : _journal(journal) {}
    std::map<std::string, std::function<void()>> on;

private:
    void Note(const std::string& what) {
        // An entry is the object's name, a dot, the callback and a space, as in "a.start ". It is
        // written before the hook runs, so a callback that destroys its own object is still on
        // record.
        _journal += Owner().name + "." + what + " ";
        if (on.contains(what)) on[what]();
    }
    void Inject(Container&) override { Note("inject"); }
    void OnCreated() override { Note("created"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnPhysicsStep() override { Note("step"); }
    void OnUpdate() override { Note("update"); }
    void OnAfterUpdate() override { Note("after"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

    // Held by reference: the string must outlive every Witness that writes to it.
    std::string& _journal;
};

struct Lifecycles : testing::Test {
    Witness& Add(const std::string& name, SceneObject* parent = nullptr) {
        return SceneObject::Create(name, parent).Add<Witness>(journal);
    }
    // Empties the journal as it returns it, so the next reading holds only what came since.
    std::string Read() { return std::exchange(journal, {}); }

    // Declared before the world and so destroyed after it: callbacks that come while the world is
    // torn down still find the string alive.
    std::string journal;
    TestWorld world;
};

TEST_F(Lifecycles, ASceneIsInjectedThenCreatedThenEnabledThenStepped) {
    // A physics step takes 20 ms of scaled time, so a frame of this length holds exactly one.
    world.frameTime = 20ms;
    world.LoadScene([&] {
        Add("a");
        Add("off").SetEnabled(false);
        Add("hidden").Owner().SetActive(false);
        Add("b");
    });
    // Each phase covers the whole scene before the next begins. A disabled component is still
    // injected and created, while one on an inactive object is only injected.
    EXPECT_EQ(Read(), "a.inject off.inject hidden.inject b.inject a.created off.created b.created a.enable b.enable ");
    world.Step();
    EXPECT_EQ(Read(), "a.start b.start a.step b.step a.update b.update a.after b.after ");
}

TEST_F(Lifecycles, ReactivationKeepsTheOrderOfCreation) {
    SceneObject& a = Add("a").Owner();
    Add("b");
    // Too short for a physics step in these few frames, so no step entries appear.
    world.frameTime = 1ms;
    world.Step();
    a.SetActive(false);
    world.Step();
    // Throws away the entries so far, the disabling included.
    Read();
    a.SetActive(true);
    world.Step();
    // Though a came back last, it still updates before b, and it is not started a second time.
    EXPECT_EQ(Read(), "a.enable a.update b.update a.after b.after ");
}

TEST_F(Lifecycles, AnObjectMayDestroyItselfFromAnyCallback) {
    for (const std::string callback :
         {"inject", "created", "enable", "start", "step", "update", "disable", "destroy"}) {
        for (const auto destroy : {&SceneObject::Destroy, &SceneObject::DestroyNow}) {
            SCOPED_TRACE(callback);
            const auto build = [&](SceneObject& root) {
                // The child destroys its parent, and thereby itself and its sibling, while its own
                // callback is still running.
                Add("child", &root).on[callback] = [&root, destroy] { (root.*destroy)(); };
                Add("sibling", &root);
            };
            const Ref<SceneObject> root = Template("root", build).Instantiate();
            world.Step(3);
            // These two callbacks come only when something is destroyed, so the hook needs a push
            // from outside.
            if (callback == "disable" || callback == "destroy") root->Destroy();
            world.Step();
            EXPECT_FALSE(root);
            EXPECT_THAT(SceneObject::TopLevel(), testing::IsEmpty());
            const std::string told = Read();
            // The first and the last find agree only if the entry occurs at most once.
            EXPECT_EQ(told.find("child.destroy"), told.rfind("child.destroy"));
            // The sibling has both entries or neither: what was never created is not told of its
            // destruction.
            EXPECT_EQ(told.find("sibling.created") == std::string::npos,
                      told.find("sibling.destroy") == std::string::npos);
        }
    }
}

TEST_F(Lifecycles, AFailingCallbackIsLoggedAndTheFrameGoesOn) {
    // Reaching through an empty Ref fails inside the update of a, which comes before that of b.
    Add("a").on["update"] = [] { Ref<SceneObject>()->Destroy(); };
    Add("b");
    world.Step();
    EXPECT_EQ(world.log.Take("[Witness] On 'a': Used a missing or destroyed"), 1);
    EXPECT_THAT(journal, testing::HasSubstr("b.update"));
}

TEST_F(Lifecycles, ALoadHoldsUntilAllowedAndTheOldSceneGoesFirst) {
    Scenes::Register("Next", [&] { Add("new").SetEnabled(false); });
    world.LoadScene([&] {
        Witness& a = Add("a");
        // As a is destroyed before b, this adds a child to b in the middle of the unloading, which
        // must not upset the order expected below.
        a.on["destroy"] = [b = Ref(Add("b"))] { b->Owner().AddChild("late"); };
        SceneObject::Create("kept").KeepAcrossScenes();
    });
    Scenes::OnUnloaded->Subscribe([&](const std::string&) { journal += "unloaded "; });
    const auto load = Scenes::Load("Next");
    // Set before the first step, so that the load cannot finish in it.
    load->allowActivation = false;
    world.Step(3);
    // However many frames pass, a load that is held back stays at 0.9.
    EXPECT_TRUE(load->progress == 0.9f && !load->isDone);

    load->allowActivation = true;
    world.Step();
    // Only the end is compared, as the journal still holds the entries from the old scene's start.
    // The new Witness is disabled and so gets no enable.
    EXPECT_THAT(journal, testing::EndsWith("a.disable b.disable a.destroy b.destroy unloaded new.inject new.created "));
    // The two top-level objects are the kept one and the new one.
    EXPECT_TRUE(load->isDone && SceneObject::Find("kept") && SceneObject::TopLevel().size() == 2);
    EXPECT_EQ(Scenes::Load("Nowhere"), nullptr);
    EXPECT_EQ(world.log.Take("'Nowhere'"), 1);
}

TEST_F(Lifecycles, AnInstanceIsPosedBeforeItsCallbacksAndAPrototypeGetsNone) {
    Vec3 seen;
    const Template thing(
        "thing", [&](SceneObject& root) { root.Add<Witness>(journal).on["inject"] = [&] { seen = root.Position(); }; });
    EXPECT_TRUE(thing.Prototype().Get<Witness>());
    world.Step();
    EXPECT_EQ(journal, "");
    // The prototype carries a Witness, yet even a search that includes inactive objects does not
    // find it.
    EXPECT_EQ(SceneObject::FindAny<Witness>(Inactive::Include), nullptr);
    thing.Instantiate({.position = Vec3(1, 2, 3)});
    EXPECT_EQ(seen, Vec3(1, 2, 3));
}

TEST_F(Lifecycles, PhysicsStepsFollowScaledTimeAndCatchUpATenthAtMost) {
    int steps = 0;
    Add("a").on["step"] = [&] { ++steps; };
    Time::SetScale(0.5f);
    world.Run(2s);
    // Two seconds at half speed are one scaled second, which makes 50 steps of 20 ms.
    EXPECT_EQ(std::exchange(steps, 0), 50);
    Time::SetScale(1);
    Time::SetScale(NAN);
    EXPECT_EQ(world.log.Take("Refused the time scale"), 1);
    world.frameTime = 3s;
    world.Step();
    // The frame of 3 s counts as 0.1 s, so it makes 0.1 / 0.02 = 5 steps instead of 150.
    EXPECT_EQ(steps, 5);
}

TEST(Transform, ReparentingLosesNothingEvenFarAway) {
    TestWorld world;
    Random random(3);
    SceneObject& pool = SceneObject::Create("pool");
    // Near 10000 neighbouring floats lie about 0.001 apart, a thousand times the error allowed
    // below, so a position rounded there on each change of parent would fail.
    pool.SetPose(Vec3(-10000), random.Rotation());
    pool.SetLocalScale(Vec3(0.3f));
    SceneObject& object = SceneObject::Create("object");
    object.SetPose({1.2345678f, -0.001f, 77.7f}, random.Rotation());
    object.SetLocalScale({1, 2, 3});
    const SceneObject& child = object.AddChild("child", {1, 1, 1});
    const Vec3 before = child.Position();
    // Even turns attach to the pool and odd ones detach. The last turn is 1000, so the object ends
    // up inside the pool and is measured through its scale of 0.3.
    for (int i = 0; i < 1001; ++i) object.SetParent(i % 2 ? nullptr : &pool);
    EXPECT_THAT(child.Position(), IsNear(before, 1e-6f));
    EXPECT_THAT(object.LossyScale(), IsNear(Vec3(1, 2, 3), 1e-6f));
    EXPECT_THAT(object.InverseTransformPoint(before), IsNear(Vec3(1), 1e-5f));
}

TEST(Transform, CyclesAndNonFinitePosesAreRefused) {
    TestWorld world;
    SceneObject& object = SceneObject::Create("object");
    object.SetParent(&object.AddChild("child"));
    object.SetPosition(Vec3(NAN));
    // One line for the cycle and one for the position; both calls leave the object as it was.
    EXPECT_EQ(world.log.Take("[SceneObject]"), 2);
    EXPECT_TRUE(!object.Parent() && object.Position() == Vec3());
}

// Declared ahead because Egg and Hen each hold a reference to the other.
struct Hen;
struct Egg : Object, IContainerService {
    Ref<Hen> hen;
    bool started = false;
    void Inject(Container& container) { container.Fill(hen); }
    void Initialize() override { started = true; }
    void Dispose() override {}
};
struct Hen : Component {
    Ref<Egg> egg;
    void Inject(Container& container) override { container.Fill(egg); }
};
struct Nest : Object {
    // Takes its Egg through the constructor, where Hen and Egg have theirs filled in by Inject.
    explicit Nest(Egg* egg) : egg(egg) {}
    Ref<Egg> egg;
};
// Passes the container to a given function, so that each test can write its bindings in place.
struct Binder : Installer {
    explicit Binder(std::function<void(Container&)> bind) : bind(std::move(bind)) {}
    void InstallBindings(Container& container) override { bind(container); }
    std::function<void(Container&)> bind;
};

TEST(Container, ProjectSinglesOutliveScenesAndMayReferToEachOther) {
    TestWorld world;
    Scenes::SetProject([](SceneObject& root) {
        root.Add<Binder>([](Container& project) {
            project.BindSingle<Egg>().As<IContainerService>().Eager();
            project.BindOnNewObject<Hen>("[Hen]");
        });
    });
    // The scene binds only Nest; the Egg it needs comes from the project's bindings.
    const auto scene = [&] { world.Spawn<Binder>([](Container& container) { container.BindSingle<Nest, Egg>(); }); };
    world.LoadScene(scene);
    const Ref<Nest> nest = Scenes::CurrentContainer().Resolve<Nest>();
    const Ref<Egg> egg = nest->egg;
    world.LoadScene(scene);
    // The second load ends the first scene's Nest, while the Egg it pointed to lives on.
    EXPECT_FALSE(nest);
    EXPECT_TRUE(egg->started && egg->hen->egg == egg && egg->hen->Owner().name == "[Hen]");
    // Asking by the interface gives the same Egg, not a second one.
    EXPECT_EQ(Scenes::CurrentContainer().Resolve<IContainerService>(), egg.Get());
}

TEST(Container, AMissingBindingNamesTheType) {
    TestWorld world;
    world.Spawn<Hen>();
    EXPECT_EQ(world.log.Take("Nothing is bound for Egg"), 1);
    // Unlike a required reference, TryResolve answers a missing binding with null.
    EXPECT_EQ(Scenes::CurrentContainer().TryResolve<Egg>(), nullptr);
}

}  // namespace
}  // namespace rf
