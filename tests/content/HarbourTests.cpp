/*
 * Plays the harbour map offscreen and checks its looks, its physics and its controls. HarbourRun
 * builds the scene and steps past the first frames. The tests of the looks set the time and the
 * clouds, step until the sky has settled and measure mean colours in the captured picture, or
 * compare running counters around a few frames. The tests of play post input events as a device
 * would, step the world and compare positions before and after. The helpers assert inside
 * themselves, which ends the helper but not the test that called it.
 */
#include <gtest/gtest.h>

#include "Graphics/GraphicsManager.h"
#include "content/Content.h"
#include "content/Harbour.h"
#include "destruction/VoxelDestructionDispatcher.h"
#include "gameplay/catalogue/ItemDatabase.h"
#include "gameplay/vehicles/VehicleInteractable.h"
#include "platform/audio/Audio.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Assets.h"
#include "platform/input/Input.h"
#include "platform/render/Graphics.h"
#include "platform/render/Lighting.h"
#include "platform/render/Video.h"
#include "platform/scene/SceneObject.h"
#include "support/TestWorld.h"
#include "ui/catalogue/InventorySystem.h"
#include "world/grass/GrassManager.h"
#include "world/sky/LensFlareFeature.h"
#include "world/sky/SkyDayNightDriver.h"
#include "world/sky/SunAndSkyController.h"
#include "world/sky/TimeAndWeatherController.h"

namespace rf {
namespace {

/// The harbour offscreen, drawn every frame unless `drawn` is off, past its first frames.
struct HarbourRun {
    // With `drawn` off a test is about physics, input or sound and reads no pixels. `size` also
    // sets the coordinates that touches are given in.
    explicit HarbourRun(void (*build)() = BuildHarbour, Int2 size = {640, 360}, bool drawn = true, bool touch = false)
        : world(EngineOptions{.display = Display::Offscreen, .size = size, .touch = touch}) {
        Video::SetRasteriseAlways(drawn);
        RegisterContent();
        world.LoadScene(build);
        world.Step(3);
        world.log.Take("[Harbour] No template");
    }
    // The switch is global and would outlive this run, so it is put back for the next test.
    ~HarbourRun() { Video::SetRasteriseAlways(false); }

    /// Turns the player to face a direction on the ground.
    void Face(const Vec3& direction) {
        SceneObject* player = SceneObject::FindWithTag("Player");
        ASSERT_TRUE(player);
        // The angle is measured from forward (+z) towards right (+x), hence x before z: a
        // direction of (1, 0, 0) gives 90 degrees. The height of the direction is ignored, so
        // facing the sun turns the player without tilting the view.
        player->SetRotation(Euler(0.0f, std::atan2(direction.x, direction.z) * radToDeg, 0.0f));
    }

    /// Runs long enough for the sky and the lighting to settle, then keeps the picture for people to look at, in the
    /// system's temporary folder, where no checkout picks it up.
    Picture Show(const std::string& name) {
        world.Step(40);
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "rubblefield-harbour";
        std::filesystem::create_directories(folder);
        // The request comes before the step because the next frame fulfils it. The picture
        // returned below is captured separately, for the test to measure.
        Screenshot::Request(folder / ("harbour-" + name + ".png"));
        world.Step();
        world.log.Take("[Screenshot]");
        return Screenshot::Capture();
    }

    // A light's forward is the way its rays travel, so the sun lies the other way. The y of this
    // unit vector is the sine of the sun's height: 0.5 is 30 degrees, 0.2 about 11.5.
    static Vec3 TowardsSun() { return -Light::Sun()->Owner().Forward(); }

    TestWorld world;
};

/// The mean colour of a band of rows, from the top, as fractions of the height, and of the columns in [left, right).
Vec3 MeanColour(const Picture& image, float top, float bottom, float left = 0.0f, float right = 1.0f) {
    Vec3 sum(0.0f);
    int count = 0;
    // Bounds are cut down to whole pixels and the end is left out: of 360 rows, 0 to 0.25 covers
    // rows 0 to 89. An empty band gives black, since the division below is by 1 at least.
    for (int y = int(top * float(image.size.y)); y < int(bottom * float(image.size.y)); ++y) {
        for (int x = int(left * float(image.size.x)); x < int(right * float(image.size.x)); ++x, ++count) {
            const Color32 c = image.At(x, y);
            sum += Vec3(c.r, c.g, c.b);
        }
    }
    return sum / float(std::max(count, 1));
}

// The time is passed as a member function, such as &TimeAndWeatherController::SetDay. The clouds
// go from 0 for a clear sky to 10 for the overcast pictures here.
void SetSky(void (TimeAndWeatherController::*time)(), float clouds) {
    TimeAndWeatherController* controller = TimeAndWeatherController::Instance();
    ASSERT_TRUE(controller);
    (controller->*time)();
    controller->SetPositionQuick();
    controller->Sun->CloudSequenceSlider = clouds;
}

TEST(Harbour, AtMediumTheStartViewTakesAtMostSixHundredDrawCallsWithShadows) {
    HarbourRun run;
    GraphicsManager* graphics = SceneObject::FindAny<GraphicsManager>();
    ASSERT_TRUE(graphics);
    graphics->ApplyPresetByName("Medium");
    run.world.Step(2);
    // Without shadows the count would be lower and the limit would prove nothing, so the test
    // stops here if the preset left them off.
    ASSERT_TRUE(Lighting::Pipeline().mainLightShadows);
    // The counter runs on over all frames, so the cost of one frame is the difference around a
    // single step. The lower limit of 10 catches a frame in which next to nothing was drawn.
    const uint64_t before = Graphics::Stats().drawCalls;
    run.world.Step();
    const uint64_t calls = Graphics::Stats().drawCalls - before;
    EXPECT_LE(calls, 600u);
    EXPECT_GT(calls, 10u);
    const GrassManager* grass = SceneObject::FindAny<GrassManager>();
    ASSERT_TRUE(grass);
    EXPECT_GT(grass->TotalCount(), 10000) << "grass grows on the painted meadows";
    EXPECT_EQ(grass->DensityMultiplier(), 0.5f) << "started before the graphics settings, it follows their preset";
}

TEST(Harbour, ByDayTheSkyIsBlueAndTheSunHigh) {
    HarbourRun run;
    SetSky(&TimeAndWeatherController::SetDay, 0.0f);
    const Picture clear = run.Show("day");
    EXPECT_GT(HarbourRun::TowardsSun().y, 0.5f);
    const Vec3 sky = MeanColour(clear, 0.0f, 0.25f);
    EXPECT_GT(sky.z, sky.x + 40.0f) << "blue";

    SetSky(&TimeAndWeatherController::SetDay, 10.0f);
    const Vec3 overcast = MeanColour(run.Show("day-overcast"), 0.0f, 0.25f);
    // Judged against the clear sky instead of a fixed colour: if blue leads red by 50 when clear,
    // it may lead by less than 35 under cloud.
    EXPECT_LT(overcast.z - overcast.x, (sky.z - sky.x) * 0.7f) << "greyer under cloud";
}

TEST(Harbour, AtEveningTheSunIsLowAndRed) {
    HarbourRun run;
    SetSky(&TimeAndWeatherController::SetEvening, 0.0f);
    // Must follow SetSky, because the direction is read from the sun where it stands now.
    run.Face(HarbourRun::TowardsSun());
    const Picture evening = run.Show("evening");
    EXPECT_LT(HarbourRun::TowardsSun().y, 0.2f);
    EXPECT_GT(HarbourRun::TowardsSun().y, 0.0f);
    const Color sun = Light::Sun()->color;
    EXPECT_GT(sun.r, sun.b * 1.3f) << "the light reddens near the horizon";
    // The player faces the sun, so it stands in the middle columns. At 640 by 360 this is columns
    // 256 to 383 and rows 144 to 186, a patch around the centre.
    const Vec3 aroundTheSun = MeanColour(evening, 0.4f, 0.52f, 0.4f, 0.6f);
    EXPECT_GT(aroundTheSun.x, aroundTheSun.z) << "a warm sky by the sun";

    SetSky(&TimeAndWeatherController::SetEvening, 10.0f);
    // Nothing is measured here; the picture is kept for people to look at.
    run.Show("evening-overcast");
}

TEST(Harbour, TheNightIsDarkButPlayable) {
    HarbourRun run(BuildHarbourNight);
    const SkyDayNightDriver* driver = SceneObject::FindAny<SkyDayNightDriver>();
    ASSERT_TRUE(driver);
    const Picture night = run.Show("night");
    EXPECT_TRUE(driver->IsNight());
    // The lower 45 percent of the picture, where the ground is. Taking in the sky would let a
    // bright one hide a ground too dark to play on.
    const Vec3 ground = MeanColour(night, 0.55f, 1.0f);
    const float brightness = (ground.x + ground.y + ground.z) / 3.0f;
    EXPECT_LT(brightness, 90.0f) << "dark";
    EXPECT_GT(brightness, 8.0f) << "but the ground can still be seen";
}

TEST(Harbour, UnderTheWaterThePictureTurnsToTheSea) {
    HarbourRun run;
    // Potato, where a first run on a software rasteriser starts, has no underwater pass.
    GraphicsManager* graphics = SceneObject::FindAny<GraphicsManager>();
    ASSERT_TRUE(graphics);
    graphics->ApplyPresetByName("Medium");
    SetSky(&TimeAndWeatherController::SetDay, 3.0f);
    SceneObject* player = SceneObject::FindWithTag("Player");
    ASSERT_TRUE(player);
    player->SetPosition({30.0f, harbour::waterLevel - 3.5f, -4.0f});
    run.Face(axis::right);
    const Picture below = run.Show("underwater");
    const Vec3 colour = MeanColour(below, 0.0f, 1.0f);
    EXPECT_GT(colour.y, colour.x + 30.0f) << "blue-green";
    EXPECT_GT(colour.z, colour.x + 30.0f);
}

TEST(Harbour, UnderTheWaterTheSunDrawsNoFlare) {
    // Drawing stays on, since the flares counted are those really drawn; the picture can be small
    // because no pixel is measured.
    HarbourRun run(BuildHarbour, {160, 90});
    SetSky(&TimeAndWeatherController::SetEvening, 0.0f);
    const auto* const flares = dynamic_cast<const LensFlareFeature*>(Lighting::FindFeature("LensFlareFeature"));
    ASSERT_TRUE(flares);
    SceneObject* player = SceneObject::FindWithTag("Player");
    ASSERT_TRUE(player);
    const auto drawnOver = [&](int frames) {
        const int before = flares->DrawnFlares();
        run.world.Step(frames);
        return flares->DrawnFlares() - before;
    };
    run.Face(HarbourRun::TowardsSun());
    EXPECT_GT(drawnOver(10), 0) << "on the shore, facing the low sun";

    player->SetPosition({30.0f, harbour::waterLevel - 3.5f, -4.0f});
    // These frames let the view arrive under water before counting starts, so a flare from the
    // change-over isn't held against it. The player isn't turned, which leaves the water as the
    // difference between the two counts.
    run.world.Step(3);
    EXPECT_EQ(drawnOver(10), 0) << "under water, facing the same way";
    run.Show("underwater-sunward");
}

TEST(Harbour, AHouseCutThroughItsGroundStoreyDropsTheStoreysAbove) {
    HarbourRun run(BuildHarbour, {160, 90}, false);
    const harbour::HousePlot& plot = harbour::houses[0];
    SceneObject* house = SceneObject::Find(plot.templateName);
    ASSERT_TRUE(house);
    // Looks through the direct children and gives the first whose name begins with "roof", or
    // null.
    const auto roofOf = [](const SceneObject& building) -> SceneObject* {
        for (SceneObject* child : building.Children()) {
            if (child->name.starts_with("roof")) return child;
        }
        return nullptr;
    };
    // Held as references that can be tested again: the roof is checked once more after the fall,
    // in case the collapse destroyed it.
    const Ref<SceneObject> roof = roofOf(*house);
    const Ref<SceneObject> neighbour = roofOf(*SceneObject::Find(harbour::houses[1].templateName));
    ASSERT_TRUE(roof && neighbour);
    const float roofBefore = roof->Position().y, neighbourBefore = neighbour->Position().y;
    // Through the middle of each wall of the ground storey, as a blast would cut.
    const Vec3 centre(plot.centre.x, harbour::townLevel + 1.6f, plot.centre.y);
    for (const Vec3& offset : {Vec3(1.9f, 0, 0), Vec3(-1.9f, 0, 0), Vec3(0, 0, 2.4f), Vec3(0, 0, -2.4f)})
        VoxelDestructionDispatcher::EnqueueSphere(centre + offset, 2.5f, Vec3(0.0f), false, -1);
    // All four cuts are queued before the first of these frames, so the storey loses its walls
    // together and not one by one.
    run.world.Run(4s);
    ASSERT_TRUE(roof);
    EXPECT_LT(roof->Position().y, roofBefore - 2.0f) << "the roof came down by about a storey";
    EXPECT_GT(roof->Position().y, harbour::townLevel) << "onto what stood below";
    EXPECT_NEAR(neighbour->Position().y, neighbourBefore, 1e-3f) << "the next house stands";
}

/// A key pressed and let go within one frame, as a quick tap falls at the software rasteriser's ten frames a second.
void Tap(TestWorld& world, Key key) {
    Input::Post(KeyEvent{key, true});
    // Press and release are both queued before the step. Code that asks merely whether the key is
    // down at the end of the frame would miss the tap.
    Input::Post(KeyEvent{key, false});
    world.Step();
}

/// Beside the car, looking down at its door, a tap of the interact key gets in.
void GetIn(HarbourRun& run, SceneObject& player, const VehicleInteractable& car) {
    // The player is put 2.5 to the left of the car and turned right, so the car is straight ahead.
    // The view must be lowered and a few frames passed before the tap, or there is nothing in
    // sight to interact with.
    player.SetPosition(car.Owner().Position() + Vec3(-2.5f, 0.0f, 0.0f));
    run.Face(axis::right);
    Input::Post(MouseLookEvent{{0.0f, -100.0f}});
    run.world.Step(5);
    Tap(run.world, Key::E);
    run.world.Step(10);
    ASSERT_TRUE(car.IsEntered());
}

TEST(Harbour, ThePlayerHearsTheirOwnShotFromWhereTheyStand) {
    HarbourRun run(BuildHarbour, {160, 90}, false);
    constexpr int rate = 48000;
    Audio::OpenLoopback(rate);
    InventorySystem* const inventory = SceneObject::FindAny<InventorySystem>();
    ASSERT_TRUE(inventory);
    inventory->OnItemClicked(Assets::Load<ItemDatabase>(ItemDatabase::assetPath)->GetByKey("pistol"));
    run.world.Run(1s);
    // Renders and drops the sound of the second just run, such as that of drawing the weapon, so
    // that the peak below belongs to the shot.
    Audio::RenderLoopback(rate);

    Input::Post(MouseButtonEvent{MouseButton::Left, true});
    run.world.Step();
    Input::Post(MouseButtonEvent{MouseButton::Left, false});
    run.world.Step(3);
    float loudest = 0.0f;
    // The peak is taken over 12000 samples, a quarter of the amount drained above; the absolute
    // value counts swings to either side.
    for (const float sample : Audio::RenderLoopback(rate / 4)) loudest = std::max(loudest, std::abs(sample));
    // The shot leaves the muzzle at arm's length from the ears: heard from anywhere else, it would be faint.
    EXPECT_GT(loudest, 0.25f);
}

TEST(Harbour, AKeyTappedWithinOneSlowFrameMovesThePlayerAndTheCar) {
    HarbourRun run(BuildHarbour, {160, 90}, false);
    // Ten frames a second, so a tap lasts 0.1 s of game time and the five frames after it another
    // 0.5 s.
    run.world.frameTime = TestWorld::Seconds(0.1);
    const Ref<SceneObject> player = SceneObject::FindWithTag("Player");
    const Ref<VehicleInteractable> car = SceneObject::FindAny<VehicleInteractable>();
    ASSERT_TRUE(player && car);
    run.world.Step(10);
    const Vec3 standing = player->Position();
    Tap(run.world, Key::W);
    run.world.Step(5);
    EXPECT_GT(Distance(player->Position(), standing), 0.2f) << "the player walked";

    GetIn(run, *player, *car);
    const Vec3 parked = car->Owner().Position();
    Tap(run.world, Key::W);
    run.world.Run(2s);
    EXPECT_GT(Distance(car->Owner().Position(), parked), 0.1f) << "each physics step of the frame drove it";
}

TEST(Harbour, WhilePausedTheHeldKeyDrivesTheCarNowhereAndOnResumingItDrives) {
    HarbourRun run(BuildHarbour, {160, 90}, false);
    const Ref<SceneObject> player = SceneObject::FindWithTag("Player");
    const Ref<VehicleInteractable> car = SceneObject::FindAny<VehicleInteractable>();
    ASSERT_TRUE(player && car);
    run.world.Step(10);
    GetIn(run, *player, *car);
    Tap(run.world, Key::Escape);
    const Vec3 parked = car->Owner().Position();
    // Pressed while paused and not let go until the end. No second press is posted after resuming,
    // so the car must act on the key's state and not on the event.
    Input::Post(KeyEvent{Key::W, true});
    run.world.Run(2s);
    EXPECT_LT(Distance(car->Owner().Position(), parked), 0.1f) << "the car stood behind the pause window";
    Tap(run.world, Key::Escape);
    run.world.Run(2s);
    EXPECT_GT(Distance(car->Owner().Position(), parked), 1.0f) << "resumed, the held key drives";
    Input::Post(KeyEvent{Key::W, false});
    run.world.Step();
}

/// Where a finger lands on a control of the HUD, found by its name.
Vec2 OnScreen(std::string_view control) {
    const SceneObject* const object = SceneObject::Find(control);
    const RectTransform* const rect = object ? object->Get<RectTransform>() : nullptr;
    // A control that is missing gives (-1, -1), a point off the screen. The touch then hits
    // nothing, and the test fails at its next check instead of dereferencing null.
    return rect ? rect->ScreenRect().Center() : Vec2(-1.0f);
}

TEST(Harbour, OnATouchScreenTheStickDrivesTheCarThatThePlayerGotInto) {
    HarbourRun run(BuildHarbour, {1280, 720}, false, true);
    const Ref<SceneObject> player = SceneObject::FindWithTag("Player");
    const Ref<VehicleInteractable> car = SceneObject::FindAny<VehicleInteractable>();
    ASSERT_TRUE(player && car);
    run.world.Step(10);

    // Beside the car, a finger drags the view down to its door, and the use button that shows there gets in.
    player->SetPosition(car->Owner().Position() + Vec3(-2.5f, 0.0f, 0.0f));
    run.Face(axis::right);
    const Vec2 look{900, 500};
    Input::Post(TouchEvent{1, TouchPhase::Began, look});
    run.world.Step();
    for (int i = 1; i <= 10; ++i) {
        // Each position is reckoned from the start, not from the last one: y goes from 500 in
        // steps of 12 down to 380. The finger is lifted at that same point, so letting go adds no
        // further drag.
        Input::Post(TouchEvent{1, TouchPhase::Moved, look - Vec2(0.0f, 12.0f * float(i))});
        run.world.Step();
    }
    Input::Post(TouchEvent{1, TouchPhase::Ended, look - Vec2(0.0f, 120.0f)});
    run.world.Step(5);
    // Asked for after the drag, as the button shows once the car's door is in view. Each gesture
    // has its own finger id, so none is taken for the continuation of another.
    const Vec2 use = OnScreen("Use");
    Input::Post(TouchEvent{2, TouchPhase::Began, use});
    run.world.Step();
    Input::Post(TouchEvent{2, TouchPhase::Ended, use});
    run.world.Step(10);
    ASSERT_TRUE(car->IsEntered());

    // The stick pushed forward and held.
    const Vec3 parked = car->Owner().Position();
    const Vec2 stick = OnScreen("Stick");
    Input::Post(TouchEvent{3, TouchPhase::Began, stick});
    run.world.Step();
    // No further event follows while the world runs, so the stick has to keep its last deflection
    // for as long as the finger rests.
    Input::Post(TouchEvent{3, TouchPhase::Moved, stick + Vec2(0.0f, 120.0f)});
    run.world.Run(2s);
    EXPECT_GT(Distance(car->Owner().Position(), parked), 1.0f) << "the car drove off";
    Input::Post(TouchEvent{3, TouchPhase::Ended, stick + Vec2(0.0f, 120.0f)});
    run.world.Step();
}

}  // namespace
}  // namespace rf
