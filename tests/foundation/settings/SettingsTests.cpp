/*
 * Checks the settings from file to game: loading, repairing and saving the JSON record, the edit
 * cycle of the service, and the appliers that pass values on. The fixture's Start sets a fixed
 * desktop device and creates a new service, which loads whatever file is there, so calling it
 * again plays the next run. Tests write files by hand, start a service and compare its current
 * record, the log and the file. A load leaves the file as it is; an apply replaces it and first
 * keeps a copy of text that could not be read whole.
 */
#include <sys/stat.h>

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
#include "platform/core/Text.h"
#include "platform/math/Random.h"
#include "support/TestWorld.h"
#include "ui/settings/SettingsWindowOptions.h"

namespace rf {
namespace {

/// Keeps what it was given.
struct Recorder : SettingsApplier {
    std::vector<SettingsData> applied;
    // Copies each record, so a test can check both how often the applier was called and with what.
    void OnSettingsApplied(const SettingsData& settings) override { applied.push_back(settings); }
};

struct Settings : testing::Test {
    /// Creates the service, as the project does, with a desktop of 8 GB and 8 cores.
    SettingsService& Start(std::shared_ptr<const SettingsDefaultsConfig> defaults = nullptr) {
        Application::Device() = {.graphicsApi = "OpenGLES3", .systemMemoryMb = 8192, .processorCount = 8};
        // The callback sets the defaults before the service loads, since the first load already
        // depends on them.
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
    // Differs from the detected preset on purpose of the check: the result below is 2, so
    // detection wins over the configured 4, and the render distance follows the detected preset.
    // The camera sensitivity still comes from these defaults.
    defaults->_defaults.graphicsPreset = 4;
    const SettingsService& service = Start(defaults);
    EXPECT_EQ(world.log.Take("[DeviceTier] GPU='' API=OpenGLES3 RAM=8192MB cores=8 -> preset 2"), 1);
    EXPECT_EQ(service.Current().graphicsPreset, 2);
    EXPECT_EQ(service.Current().renderDistance, 700.0f);
    EXPECT_EQ(service.Current().cameraSensitivity, 3.5f);
    EXPECT_FALSE(SettingsRepository::HasSaved());
}

TEST_F(Settings, WithoutDefaultsTheRecordsOwnAreUsedAndNothingIsDetected) {
    // Without a defaults object the service does not look at the device at all, so no detection
    // line is logged.
    EXPECT_EQ(Start().Current(), SettingsData());
    EXPECT_EQ(world.log.Take("[DeviceTier]"), 0);
}

TEST_F(Settings, AppliedSettingsComeBackInTheNextRunAndPreviewLeavesTheFileAlone) {
    {
        SettingsService& service = Start();
        service.Pending().renderScale = 1;
        service.Pending().shadowDistance = 0.8f;
        service.Apply();
        // Changed after the apply and only previewed, so the next run has to see 1 and not 0.
        service.Pending().renderScale = 0;
        service.Preview();
        service.Discard();
    }
    // The float is written in its short form, 0.8, and not with the digits it gains as a double.
    EXPECT_THAT(FileText(), testing::HasSubstr("    \"shadowDistance\": 0.8,"));
    EXPECT_THAT(FileText(), testing::StartsWith("{\n    \"gore\": true,\n    \"voxelDestruction\": true,"));
    const SettingsService& next = Start();
    EXPECT_EQ(next.Current().renderScale, 1);
    EXPECT_EQ(next.Current().shadowDistance, 0.8f);
}

TEST_F(Settings, AFileThatCannotBeReadGivesTheRecordsDefaultsAndIsKeptBeforeItIsReplaced) {
    // In order: a text cut short, valid JSON of the wrong type, 100,000 nested lists, and a valid
    // object padded to about 2 MB, beyond the limit of 1,048,576 bytes. Each has its own message.
    const std::pair<std::string, const char*> cases[] = {
        {"{\"gore\": fal", "settings.json: [json.exception.parse_error.101] parse error"},
        {"[1, 2]", "settings.json: expected an object"},
        {std::string(100'000, '[') + std::string(100'000, ']'), "settings.json: expected an object"},
        {"{\"later\": " + std::string(2'000'000, ' ') + "1}", "settings.json is larger than 1048576 bytes"},
    };
    auto defaults = std::make_shared<SettingsDefaultsConfig>();
    // The record's own default for gore is true. The comparison with a plain SettingsData below
    // therefore shows that a failed load does not fall back on these configured defaults.
    defaults->_defaults.gore = false;
    for (const auto& [text, problem] : cases) {
        SCOPED_TRACE(problem);
        Files::WriteText(SettingsRepository::FilePath(), text);
        SettingsService& service = Start(defaults);
        EXPECT_EQ(service.Current(), SettingsData());
        EXPECT_EQ(world.log.Take(fmt::format("[SettingsRepository] Load failed: {}", problem)), 1);
        // Loading alone leaves the unreadable text in place; the apply below is what moves it
        // aside.
        EXPECT_EQ(FileText(), text);
        service.Apply();
        EXPECT_EQ(world.log.Take("[SettingsRepository] settings.json could not be read whole; it is kept as "
                                 "settings.json.bad."),
                  1);
        EXPECT_EQ(Files::ReadText(SettingsRepository::FilePath().string() + ".bad"), text);
        EXPECT_EQ(FileText(), SettingsData().ToJson());
        // The file is now one the service wrote itself, so a second apply makes no copy, and the
        // first copy is not overwritten by good settings.
        service.Apply();
        EXPECT_EQ(world.log.Take("kept as"), 0) << "a file that was read is not kept";
    }
}

TEST_F(Settings, OneBadKeyFallsBackAloneAndTheOthersSurviveAnApply) {
    // Two keys are bad: gore is a number where true or false is expected, and the fpsLimit is one
    // above the largest int. The other two are good and have to be kept.
    const std::string text = R"({"gore": 1, "masterVolume": 0.3, "cameraSensitivity": 5, "fpsLimit": 2147483648})";
    Files::WriteText(SettingsRepository::FilePath(), text);
    SettingsService& service = Start();
    EXPECT_EQ(world.log.Take("[SettingsRepository] Load failed: settings.json: gore: expected true or false. Using "
                             "the default for gore."),
              1);
    EXPECT_EQ(world.log.Take("[SettingsRepository] Load failed: settings.json: fpsLimit: the number is out of range. "
                             "Using the default for fpsLimit."),
              1);
    EXPECT_TRUE(service.Current().gore);
    EXPECT_EQ(service.Current().fpsLimit, 1);
    EXPECT_FLOAT_EQ(service.Current().masterVolume, 0.3f);
    EXPECT_EQ(service.Current().cameraSensitivity, 5.0f);
    EXPECT_EQ(FileText(), text) << "nothing is written before an apply";

    service.BeginEdit();
    service.Pending().fog = false;
    // An apply writes the whole record, so the good values read from the old file have to be in it
    // or they would be lost.
    service.Apply();
    // One bad key is enough for the file to count as not read whole, so the original text is kept
    // as well.
    EXPECT_EQ(world.log.Take("it is kept as settings.json.bad"), 1);
    EXPECT_EQ(Files::ReadText(SettingsRepository::FilePath().string() + ".bad"), text);
    const SettingsData next = Start().Current();
    EXPECT_FLOAT_EQ(next.masterVolume, 0.3f);
    EXPECT_EQ(next.cameraSensitivity, 5.0f);
    EXPECT_FALSE(next.fog);
}

TEST_F(Settings, OnlyARegularFileIsRead) {
    // A named pipe would block the read until something wrote into it; a folder cannot be read at all.
    const std::string path = SettingsRepository::FilePath().string();
    // Nothing has been saved yet, so the folder may not exist, and mkfifo does not create it.
    std::filesystem::create_directories(SettingsRepository::FilePath().parent_path());
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    SettingsService& service = Start();
    EXPECT_EQ(service.Current(), SettingsData());
    EXPECT_EQ(world.log.Take("[SettingsRepository] Load failed: settings.json is not a regular file. Using defaults."),
              1);
    service.Apply();
    EXPECT_EQ(FileText(), SettingsData().ToJson()) << "the pipe is replaced; it held nothing to keep";

    // The apply left a regular file at this path, which has to go before a folder can take its
    // place.
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    EXPECT_EQ(Start().Current(), SettingsData());
    EXPECT_EQ(world.log.Take("[SettingsRepository] Load failed: settings.json is not a regular file. Using defaults."),
              1);
}

TEST_F(Settings, NumbersOutsideWhatTheWindowOffersAreBroughtToItsEnds) {
    struct Case {
        const char* key;
        const char* value;
        // A float for every row, so whole-number and fractional fields fit one table.
        float read;
    };
    const Case cases[] = {
        {"graphicsPreset", "-1", 0},
        {"graphicsPreset", "7", 4},
        {"fpsLimit", "-3", 0},
        {"fpsLimit", "4", 3},
        {"renderScale", "-1", 0},
        {"renderScale", "3", 2},
        {"shadowQuality", "-2", 0},
        {"shadowQuality", "9", 3},
        {"shadowDistance", "-0.5", 0},
        {"shadowDistance", "1e30", 200},
        {"antiAliasing", "-1", 0},
        {"antiAliasing", "2", 1},
        {"renderDistance", "-5", 150},
        {"renderDistance", "0", 150},
        {"renderDistance", "99999", 1500},
        {"grassDistance", "-1", 0},
        {"grassDistance", "100.5", 100},
        {"waterQuality", "-1", 0},
        {"waterQuality", "3", 2},
        {"masterVolume", "-0.2", 0},
        {"masterVolume", "1.5", 1},
        {"musicVolume", "-1", 0},
        {"musicVolume", "2", 1},
        {"sfxVolume", "-1", 0},
        {"sfxVolume", "10", 1},
        {"ambientVolume", "-1", 0},
        {"ambientVolume", "3", 1},
        {"uiVolume", "-1", 0},
        {"uiVolume", "1.01", 1},
        {"cameraSensitivity", "0", 0.1f},
        {"cameraSensitivity", "-4", 0.1f},
        {"cameraSensitivity", "11", 10},
        {"colorblindMode", "-1", 0},
        {"colorblindMode", "4", 3},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(fmt::format("{} {}", test.key, test.value));
        // The second key shows that bringing one number into range does not disturb its neighbour.
        Files::WriteText(SettingsRepository::FilePath(),
                         fmt::format(R"({{"{}": {}, "fog": false}})", test.key, test.value));
        SettingsData read = Start().Current();
        // A number out of range is corrected with a line that names its key, not rejected as a
        // failed load.
        EXPECT_EQ(world.log.Take(fmt::format("[SettingsRepository] settings.json: {} ", test.key)), 1);
        EXPECT_FALSE(read.fog);
        SettingsData::VisitFields(read, [&]<class T>(const char* key, T& field) {
            // The visitor gets fields of several types. Only the numeric ones have limits, so bool
            // fields are left out at compile time.
            if constexpr (!std::is_same_v<T, bool>) {
                // The keys are C strings, and comparing them directly would compare addresses.
                if (std::string_view(key) == test.key) {
                    EXPECT_EQ(static_cast<float>(field), test.read);
                }
            }
        });
    }
}

TEST_F(Settings, TheLimitsAreWhatTheSettingsWindowOffers) {
    namespace Options = SettingsWindowOptions;
    // A selector stores the index of its option, so its range runs from 0 to the number of options
    // less one. The preset's upper limit of 4 therefore stands for five options.
    const std::pair<const char*, const std::vector<std::string>*> selectors[] = {
        {"graphicsPreset", &Options::graphicsPreset}, {"fpsLimit", &Options::fpsLimit},
        {"renderScale", &Options::renderScale},       {"shadowQuality", &Options::shadowQuality},
        {"antiAliasing", &Options::antiAliasing},     {"waterQuality", &Options::waterQuality},
        {"colorblindMode", &Options::colorblindMode},
    };
    const std::pair<const char*, Options::Range> sliders[] = {
        {"shadowDistance", Options::shadowDistance},
        {"renderDistance", Options::renderDistance},
        {"grassDistance", Options::grassDistance},
        {"masterVolume", Options::volume},
        {"musicVolume", Options::volume},
        {"sfxVolume", Options::volume},
        {"ambientVolume", Options::volume},
        {"uiVolume", Options::volume},
        {"cameraSensitivity", Options::cameraSensitivity},
    };
    for (const auto& [key, options] : selectors) {
        ASSERT_NE(SettingsLimits(key), nullptr) << key;
        EXPECT_EQ(SettingsLimits(key)->min, 0) << key;
        EXPECT_EQ(SettingsLimits(key)->max, static_cast<float>(options->size() - 1)) << key;
    }
    for (const auto& [key, range] : sliders) {
        ASSERT_NE(SettingsLimits(key), nullptr) << key;
        EXPECT_EQ(SettingsLimits(key)->min, range.min) << key;
        EXPECT_EQ(SettingsLimits(key)->max, range.max) << key;
    }
    int numbers = 0;
    const SettingsData record;
    // Counts the numeric fields of the record. The 7 selectors and 9 sliders have to add up to it,
    // so a new numeric field fails here until it is added to one of the tables.
    SettingsData::VisitFields(record, [&]<class T>(const char*, const T&) { numbers += !std::is_same_v<T, bool>; });
    EXPECT_EQ(numbers, std::ssize(selectors) + std::ssize(sliders));
    SettingsData defaults;
    // Clamp reports what it had to change, so an empty result means that every number was already
    // within its limits.
    EXPECT_THAT(defaults.Clamp(), testing::IsEmpty()) << "the defaults are inside";
    for (int preset = 0; preset < 5; ++preset) {
        SettingsData synced;
        synced.graphicsPreset = preset;
        SyncGraphicsToPreset(synced);
        EXPECT_THAT(synced.Clamp(), testing::IsEmpty()) << "every preset is inside: " << preset;
    }
}

/// A random JSON value: any type, numbers of any size, objects and lists nested up to `depth`.
std::string RandomValue(Random& random, int depth) {
    // The upper bound is exclusive. At depth 0 the draw is 0 to 6, which leaves out the list and
    // the object, and this is what ends the recursion; deeper calls draw 0 to 8.
    switch (random.Range(0, depth > 0 ? 9 : 7)) {
        case 0: return random.Range(0, 2) ? "true" : "false";
        case 1: return std::to_string(random.Range(-6, 8));
        case 2: return fmt::format("{}", random.Range(-2000.0f, 2000.0f));
        case 3: {
            // Values at the edges of the number types: 1e39 fits a double but not a float, and
            // 2147483648 and -2147483649 lie just outside a 32-bit int.
            const char* extremes[] = {"1e39", "-1e39", "2147483648", "-2147483649", "1e-45", "-0.0", "1e308", "0.1"};
            return extremes[random.Range(0, 8)];
        }
        // A number in quotes is a string and must not be read as a number.
        case 4: return "\"5\"";
        case 5: return "null";
        case 6: return "\"\\u0000\"";
        case 7: return "[" + RandomValue(random, depth - 1) + ", " + RandomValue(random, depth - 1) + "]";
        default: return "{\"gore\": " + RandomValue(random, depth - 1) + "}";
    }
}

TEST_F(Settings, AnyFileLoadsInsideTheLimitsAndKeepsEveryGoodKey) {
    // The fixed seed gives every run the same files, so a failing pass can be repeated by its
    // number.
    Random random(109);
    std::vector<std::string> keys;
    const SettingsData record;
    SettingsData::VisitFields(record, [&](const char* key, const auto&) { keys.emplace_back(key); });
    const std::string path = SettingsRepository::FilePath().string();
    std::filesystem::create_directories(SettingsRepository::FilePath().parent_path());
    for (int i = 0; i < 400; ++i) {
        SCOPED_TRACE(i);
        std::error_code ignored;
        // The pass before may have left a pipe, a link or a file. The error code keeps a failed
        // removal from throwing.
        std::filesystem::remove_all(path, ignored);
        std::map<std::string, std::string> members;
        std::string text = "(not a file)";
        // Of every eight passes one gets a pipe, one a link to nothing, one a link to itself, one
        // a text cut short and four a whole object.
        switch (i % 8) {
            case 0: ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); break;
            case 1: std::filesystem::create_symlink(path + ".missing", path); break;
            case 2: std::filesystem::create_symlink(path, path); break;
            default:
                for (int n = random.Range(0, 12); n > 0; --n) {
                    // About one key in six is unknown to the record. The map keeps one value for a
                    // repeated key, so the text holds no duplicates and the expected value is
                    // clear.
                    const std::string key = random.Range(0, 6) ? keys[random.Range(0, std::ssize(keys))] : "other";
                    members[key] = RandomValue(random, random.Range(0, 4));
                }
                text = "{";
                for (const auto& [key, value] : members)
                    text += (text.size() > 1 ? ", \"" : "\"") + key + "\": " + value;
                text += "}";
                // The new length is below the full one, so at least the closing brace is lost and
                // the text cannot be a whole object. It may also become empty.
                if (i % 8 == 3) text.resize(random.Range(0, std::ssize(text)));
                Files::WriteText(path, text);
        }
        SettingsData loaded = SettingsRepository::Load();
        // How many warnings there are depends on the random values, so they are taken out of the
        // log without a count.
        world.log.Take("[SettingsRepository]");
        // Copied before Clamp runs, so the comparison below sees exactly what Load returned.
        const SettingsData read = loaded;
        EXPECT_THAT(loaded.Clamp(), testing::IsEmpty());
        // The first four kinds cannot be read as an object, so every field has to be its default.
        if (i % 8 <= 3) {
            EXPECT_EQ(read, SettingsData()) << text;
            continue;
        }
        // Whatever else the file holds, a key of the right type is kept, brought inside its range, and any other
        // key is the default.
        SettingsData expected;
        // Works out the expected record independently of the loader, from the member texts: it
        // starts with the defaults and overwrites only the fields whose text has the right type.
        SettingsData::VisitFields(expected, [&]<class T>(const char* key, T& field) {
            const auto found = members.find(key);
            if (found == members.end()) return;
            const std::string& value = found->second;
            const std::optional<double> number = ParseNumber<double>(value);
            if constexpr (std::is_same_v<T, bool>) {
                if (value == "true" || value == "false") field = value == "true";
            } else if (number && std::abs(*number) <= std::numeric_limits<T>::max() &&
                       (std::is_floating_point_v<T> || *number == std::floor(*number))) {
                // A number gets here only if it fits the field's type and, for an int, is whole.
                // An fpsLimit of 8 is then brought down to 3, while 2147483648 does not get here
                // and leaves the default.
                const SettingsRange& range = *SettingsLimits(key);
                field = std::clamp(static_cast<T>(*number), static_cast<T>(range.min), static_cast<T>(range.max));
            }
        });
        EXPECT_EQ(read, expected) << text;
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
    // The failure concerns only the file: the applied change stays in force for this run.
    EXPECT_FALSE(service.Current().fog);
    // The write goes to the temporary name first, so a failure there leaves the earlier file
    // untouched.
    EXPECT_EQ(FileText(), saved);
}

TEST_F(Settings, UnknownKeysAreIgnoredAndAnyPresetAboveHighSyncsAsUltra) {
    Files::WriteText(SettingsRepository::FilePath(), R"({"later": [1], "fog": false, "gore": {"x": [{}]}})");
    const SettingsData data = Start().Current();
    // Only fog comes from the file; bloom is absent and gore has the wrong type, so both keep
    // their default of true.
    EXPECT_TRUE(!data.fog && data.bloom && data.gore);
    world.log.Take("Using the default for gore");
    SettingsData seven;
    // A load would bring 7 down to 4, but this calls the sync directly with the number as it is.
    seven.graphicsPreset = 7;
    SyncGraphicsToPreset(seven);
    EXPECT_EQ(seven.renderDistance, 1200.0f);
}

TEST_F(Settings, AppliersGetCurrentAtOnceAndThenNewestFirst) {
    SettingsService& service = Start();
    Recorder& first = world.Spawn<Recorder>();
    Recorder& second = world.Spawn<Recorder>();
    std::string order;
    service.OnApplied.Subscribe([&](const SettingsData&) { order += "event "; });
    // The recorders start in this step and register themselves, and each is given the current
    // record at once.
    world.Step();
    EXPECT_EQ(first.applied.size(), 1u) << "registered when it started";
    // Registering the same applier again adds neither a call now nor a second one per apply.
    service.Register(first);
    world.Step();
    EXPECT_EQ(first.applied.size(), 2u) << "the deferred first apply";
    EXPECT_EQ(order, "event ");

    service.Pending().cameraSensitivity = 5;
    service.Preview();
    EXPECT_EQ(second.applied.back().cameraSensitivity, 5.0f);
    // A preview reaches the appliers but does not raise the event, which is for real applies.
    EXPECT_EQ(order, "event ");
    service.RevertPreview();
    EXPECT_EQ(second.applied.back().cameraSensitivity, 2.0f);
    // Destroyed without being unregistered, so the reset below has to pass it over.
    first.Owner().DestroyNow();
    service.Reset();
    // Five calls: at registration, the deferred first apply, the preview, its revert and the
    // reset.
    EXPECT_EQ(second.applied.size(), 5u);
    // A reset also saves, as no apply was called in this test.
    EXPECT_TRUE(SettingsRepository::HasSaved());
}

TEST_F(Settings, ThePlayerAndGameplayAppliersSetTheirTargets) {
    SettingsService& service = Start();
    service.Pending().cameraSensitivity = 0.5f;
    service.Pending().gore = false;
    // Applied before the appliers exist; they receive these values when they register during the
    // step below.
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
    // The recorder looked for a service once, when it started. A service that comes later does not
    // find it, even with an apply and two more steps.
    Start().Apply();
    world.Step(2);
    EXPECT_TRUE(early.applied.empty());
}

TEST_F(Settings, VolumesBecomeDecibelsAndTheirEvents) {
    for (const auto& [linear, decibels] :
         {std::pair{1.0f, 0.0f}, {0.5f, -6.0206f}, {0.0001f, -80.0f}, {0.0f, -80.0f}}) {
        EXPECT_NEAR(AudioSettingsApplier::ToDecibels(linear), decibels, 1e-4f) << linear;
    }
    // Outside the range of a volume, so a value of 0.25 later can only have come from the event.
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

    // The mixer is assigned through the callback, so the applier already has it when it starts.
    auto& withMixer = SceneObject::Create("Mixed").AddWith<AudioSettingsApplier>(
        [](AudioSettingsApplier& applier) { applier._mixer = &AudioMixer::Main(); });
    world.Step();
    EXPECT_NEAR(*withMixer._mixer->GetFloat("MasterVolume"), -6.0206f, 1e-3f);
    // 0.25 is half of a half, so its level is twice -6.0206.
    EXPECT_NEAR(*withMixer._mixer->GetFloat("MusicVolume"), -12.0412f, 1e-3f);
    EXPECT_NEAR(*withMixer._mixer->GetFloat("UIVolume"), 0.0f, 1e-3f);
}

TEST_F(Settings, TheSavedAsynchronousSwitchWinsOverAStaleFlag) {
    // The flag is static and outlives any one service; here it plays a value left over from
    // earlier.
    GameplaySettingsApplier::AsyncDestructionEnabled = true;
    EXPECT_TRUE(KerfSettingsApplier::StartingAsyncDestruction()) << "without a service, the last applied flag";
    Start();
    // With a service present its current record decides, and there the switch is off by default,
    // so the flag set above is ignored.
    EXPECT_FALSE(KerfSettingsApplier::StartingAsyncDestruction());
}

}  // namespace
}  // namespace rf
