#include "foundation/settings/AudioSettingsApplier.h"
#include "foundation/settings/GameplaySettingsApplier.h"
#include "foundation/settings/KerfSettingsApplier.h"
#include "foundation/settings/PlayerSettingsApplier.h"
#include "foundation/settings/SettingsRepository.h"
#include "foundation/settings/SettingsService.h"
#include "gameplay/player/PlayerSettings.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Application.h"
#include "platform/core/Files.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

/// Keeps what it was given.
struct Recorder : SettingsApplier {
    std::vector<SettingsData> applied;
    void OnSettingsApplied(const SettingsData& settings) override { applied.push_back(settings); }
};

struct Settings : testing::Test {
    /// Creates the service, as the project does, with a desktop of 8 GB and 8 cores.
    SettingsService& Start(std::shared_ptr<const SettingsDefaultsConfig> defaults = nullptr) {
        Application::Device() = {.graphicsApi = "OpenGLES3", .systemMemoryMb = 8192, .processorCount = 8};
        return SceneObject::Create("Settings").AddWith<SettingsService>([&](SettingsService& service) {
            service._defaultsConfig = defaults;
        });
    }

    std::string FileText() const { return Files::ReadText(SettingsRepository::FilePath()); }

    TestWorld world;
};

TEST_F(Settings, AFirstRunDetectsThePresetAndWritesNothingUntilApplied) {
    auto defaults = std::make_shared<SettingsDefaultsConfig>();
    defaults->_defaults.cameraSensitivity = 3.5f;
    defaults->_defaults.graphicsPreset = 4;
    const SettingsService& service = Start(defaults);
    EXPECT_EQ(world.log.Take("[DeviceTier] GPU='' API=OpenGLES3 RAM=8192MB cores=8 -> preset 2"), 1);
    EXPECT_EQ(service.Current().graphicsPreset, 2);
    EXPECT_EQ(service.Current().renderDistance, 700.0f);
    EXPECT_EQ(service.Current().cameraSensitivity, 3.5f);
    EXPECT_FALSE(SettingsRepository::HasSaved());
}

TEST_F(Settings, WithoutDefaultsTheRecordsOwnAreUsedAndNothingIsDetected) {
    EXPECT_EQ(Start().Current(), SettingsData());
    EXPECT_EQ(world.log.Take("[DeviceTier]"), 0);
}

TEST_F(Settings, AppliedSettingsComeBackInTheNextRunAndPreviewLeavesTheFileAlone) {
    {
        SettingsService& service = Start();
        service.Pending().renderScale = 1;
        service.Pending().shadowDistance = 0.8f;
        service.Apply();
        service.Pending().renderScale = 0;
        service.Preview();
        service.Discard();
    }
    EXPECT_THAT(FileText(), testing::HasSubstr("    \"shadowDistance\": 0.8,"));
    EXPECT_THAT(FileText(), testing::StartsWith("{\n    \"gore\": true,\n    \"voxelDestruction\": true,"));
    const SettingsService& next = Start();
    EXPECT_EQ(next.Current().renderScale, 1);
    EXPECT_EQ(next.Current().shadowDistance, 0.8f);
}

TEST_F(Settings, AFileThatCannotBeReadGivesTheRecordsDefaults) {
    const std::pair<const char*, const char*> cases[] = {
        {"{\"gore\": fal", "parse error"},
        {"{\"gore\": 1}", "gore: expected true or false"},
        {"{\"fpsLimit\": 2147483648}", "fpsLimit: the number is out of range"},
        {"{\"fpsLimit\": 1.5}", "fpsLimit: expected a whole number"},
        {"{\"renderDistance\": 1e39}", "renderDistance: the number is out of range"},
        {"[1, 2]", "expected an object"},
    };
    auto defaults = std::make_shared<SettingsDefaultsConfig>();
    defaults->_defaults.gore = false;
    for (const auto& [text, problem] : cases) {
        SCOPED_TRACE(text);
        Files::WriteText(SettingsRepository::FilePath(), text);
        EXPECT_EQ(Start(defaults).Current(), SettingsData());
        EXPECT_EQ(world.log.Take(std::string("[SettingsRepository] Load failed: settings.json: ")), 1);
        EXPECT_EQ(FileText(), text);
    }
}

TEST_F(Settings, AFailedSaveKeepsTheOldFileAndTheAppliedSettings) {
    SettingsService& service = Start();
    service.Apply();
    const std::string saved = FileText();
    // A folder where the temporary file would go makes the write fail, as a full disk would.
    std::filesystem::create_directory(SettingsRepository::FilePath().string() + ".tmp");
    service.Pending().fog = false;
    service.Apply();
    EXPECT_EQ(world.log.Take("[SettingsRepository] Save failed: "), 1);
    EXPECT_FALSE(service.Current().fog);
    EXPECT_EQ(FileText(), saved);
}

TEST_F(Settings, UnknownKeysAreIgnoredAndOutOfRangeIndexesLoad) {
    Files::WriteText(SettingsRepository::FilePath(), R"({"graphicsPreset": 7, "later": [1], "fog": false})");
    SettingsData data = Start().Current();
    EXPECT_TRUE(data.graphicsPreset == 7 && !data.fog && data.bloom);
    SyncGraphicsToPreset(data);
    EXPECT_EQ(data.renderDistance, 1200.0f) << "7 syncs as Ultra";
}

TEST_F(Settings, AppliersGetCurrentAtOnceAndThenNewestFirst) {
    SettingsService& service = Start();
    Recorder& first = world.Spawn<Recorder>();
    Recorder& second = world.Spawn<Recorder>();
    std::string order;
    service.OnApplied.Subscribe([&](const SettingsData&) { order += "event "; });
    world.Step();
    EXPECT_EQ(first.applied.size(), 1u) << "registered when it started";
    service.Register(first);
    world.Step();
    EXPECT_EQ(first.applied.size(), 2u) << "the deferred first apply";
    EXPECT_EQ(order, "event ");

    service.Pending().cameraSensitivity = 5;
    service.Preview();
    EXPECT_EQ(second.applied.back().cameraSensitivity, 5.0f);
    EXPECT_EQ(order, "event ");
    service.RevertPreview();
    EXPECT_EQ(second.applied.back().cameraSensitivity, 2.0f);
    first.Owner().DestroyNow();
    service.Reset();
    EXPECT_EQ(second.applied.size(), 5u);
    EXPECT_TRUE(SettingsRepository::HasSaved());
}

TEST_F(Settings, ThePlayerAndGameplayAppliersSetTheirTargets) {
    SettingsService& service = Start();
    service.Pending().cameraSensitivity = 0.5f;
    service.Pending().gore = false;
    service.Apply();
    PlayerSettingsApplier& player = world.Spawn<PlayerSettingsApplier>();
    player._playerSettings = &world.Spawn<PlayerSettings>();
    world.Spawn<GameplaySettingsApplier>();
    world.Step();
    EXPECT_EQ(player._playerSettings->MouseSensitivity, 0.5f);
    EXPECT_FALSE(*GameplaySettingsApplier::GoreEnabled);
    EXPECT_TRUE(*GameplaySettingsApplier::VoxelDestructionEnabled);
}

TEST_F(Settings, AnApplierThatStartsBeforeAnyServiceNeverRegisters) {
    Recorder& early = world.Spawn<Recorder>();
    world.Step();
    Start().Apply();
    world.Step(2);
    EXPECT_TRUE(early.applied.empty());
}

TEST_F(Settings, VolumesBecomeDecibelsAndTheirEvents) {
    for (const auto& [linear, decibels] :
         {std::pair{1.0f, 0.0f}, {0.5f, -6.0206f}, {0.0001f, -80.0f}, {0.0f, -80.0f}}) {
        EXPECT_NEAR(AudioSettingsApplier::ToDecibels(linear), decibels, 1e-4f) << linear;
    }
    float music = -1.0f;
    AudioSettingsApplier::OnMusicVolumeChanged->Subscribe([&](float volume) { music = volume; });
    SettingsService& service = Start();
    service.Pending().musicVolume = 0.25f;
    service.Pending().masterVolume = 0.5f;
    service.Apply();
    world.Spawn<AudioSettingsApplier>();
    world.Step();
    EXPECT_EQ(music, 0.25f);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.5f) << "without a mixer the master volume goes to the listener";

    auto& withMixer = SceneObject::Create("Mixed").AddWith<AudioSettingsApplier>(
        [](AudioSettingsApplier& applier) { applier._mixer = &AudioMixer::Main(); });
    world.Step();
    EXPECT_NEAR(*withMixer._mixer->GetFloat("MasterVolume"), -6.0206f, 1e-3f);
    EXPECT_NEAR(*withMixer._mixer->GetFloat("MusicVolume"), -12.0412f, 1e-3f);
    EXPECT_NEAR(*withMixer._mixer->GetFloat("UIVolume"), 0.0f, 1e-3f);
}

TEST_F(Settings, TheSavedAsynchronousSwitchWinsOverAStaleFlag) {
    GameplaySettingsApplier::AsyncDestructionEnabled = true;
    EXPECT_TRUE(KerfSettingsApplier::StartingAsyncDestruction()) << "without a service, the last applied flag";
    Start();
    EXPECT_FALSE(KerfSettingsApplier::StartingAsyncDestruction());
}

}  // namespace
}  // namespace rf
