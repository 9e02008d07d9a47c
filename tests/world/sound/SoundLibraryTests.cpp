/*
 * Loads the authored sound library and measures its clips, so that a missing, clipped-off or
 * indistinct sound fails a test. Levels turns a clip into a curve of loudness, and Character boils
 * a clip down to a brightness and a length that can be compared between materials. The fixture
 * loads the library once for each test, and Clip looks up one key in it.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "platform/core/Assets.h"
#include "support/TestWorld.h"
#include "world/sound/SFXLibrary.h"

namespace rf {
namespace {

/// The keys that the code and the authored data of the game play.
const char* const namedKeys[] = {
    "ui_click",        "shot_pistol",     "shot_rifle",     "shot_carbine",  "shot_shotgun", "shot_launcher",
    "swing_hammer",    "swing_blade",     "hit_hammer",     "hit_blade",     "hit_flesh",    "hit_target",
    "explosion_small", "explosion_large", "vehicle_engine", "vehicle_start", "vehicle_stop",
};
const char* const materials[] = {"default", "wood", "metal", "glass", "stone", "rubber", "bricks", "plastic"};

/// The level of each 10 ms of a clip.
std::vector<float> Levels(const AudioClip& clip) {
    const auto samples = clip.Samples();
    const size_t window = static_cast<size_t>(clip.SampleRate() / 100);
    std::vector<float> levels;
    // A remainder shorter than a full window is left out. At 8000 Hz a window is 80 samples.
    for (size_t at = 0; at + window <= samples.size(); at += window) {
        double sum = 0.0;
        // Dividing by 32768 brings 16-bit samples into -1 to 1, so the levels are root mean
        // squares where 1 is full scale.
        for (size_t i = at; i < at + window; ++i) sum += std::pow(samples[i] / 32768.0, 2);
        levels.push_back(static_cast<float>(std::sqrt(sum / static_cast<double>(window))));
    }
    return levels;
}

/// How bright and how long a sound is: zero crossings a second, and seconds from its peak to 30 dB below it.
std::pair<float, float> Character(const AudioClip& clip) {
    const auto samples = clip.Samples();
    int crossings = 0;
    // A sample of zero counts as positive. A pure 440 Hz tone changes sign about 880 times a
    // second.
    for (size_t i = 1; i < samples.size(); ++i) crossings += (samples[i - 1] < 0) != (samples[i] < 0);
    const std::vector<float> levels = Levels(clip);
    const auto peak = std::ranges::max_element(levels);
    // 30 dB down is a factor of 10^(-30/20), about 0.0316. The search begins at the peak, so a
    // quiet start does not end it; a clip that never gets that quiet counts with its whole length.
    const auto quiet = std::find_if(peak, levels.end(), [&](float level) { return level < *peak * 0.0316f; });
    return {static_cast<float>(crossings) / clip.Length(), static_cast<float>(quiet - levels.begin()) * 0.01f};
}

struct AuthoredLibrary : testing::Test {
    TestWorld world;
    std::shared_ptr<SFXLibrary> library = Assets::Load<SFXLibrary>("SFXLibrary");

    AudioClipPtr Clip(const std::string& key) {
        // Init comes before the lookup, as TryGet answers from what it has prepared.
        library->Init();
        const auto entry = library->TryGet(key);
        return entry ? entry->clip : nullptr;
    }
};

TEST_F(AuthoredLibrary, HoldsEveryKeyThatTheGameNamesAndAnImpactForEachMaterial) {
    std::vector<std::string> keys(std::begin(namedKeys), std::end(namedKeys));
    for (const char* material : materials) keys.push_back(std::string("impact_") + material);
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        const AudioClipPtr clip = Clip(key);
        // An assertion rather than an expectation, since the lines below dereference the clip.
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Channels(), 1);  // to be placed in the world
        EXPECT_GT(clip->Length(), 0.05f);
    }
}

TEST_F(AuthoredLibrary, EverySoundRisesAndDiesAway) {
    for (const SFXLibrary::Entry& entry : library->Entries()) {
        if (entry.key == "vehicle_engine") continue;  // a loop
        SCOPED_TRACE(entry.key);
        const std::vector<float> levels = Levels(*entry.clip);
        const float peak = std::ranges::max(levels);
        EXPECT_EQ(entry.clip->Samples().front(), 0);
        EXPECT_GT(peak, 0.05f);
        // Ending within 3% of the peak, and starting on a zero sample, keeps the clip from
        // clicking at either end.
        EXPECT_LT(levels.back(), peak * 0.03f);
    }
}

TEST_F(AuthoredLibrary, EachMaterialSoundsOfItsOwn) {
    for (size_t a = 0; a < std::size(materials); ++a) {
        // Starting at a + 1 takes each pair once: 28 pairs for 8 materials.
        for (size_t b = a + 1; b < std::size(materials); ++b) {
            SCOPED_TRACE(fmt::format("{} and {}", materials[a], materials[b]));
            const auto [brightA, lengthA] = Character(*Clip(std::string("impact_") + materials[a]));
            const auto [brightB, lengthB] = Character(*Clip(std::string("impact_") + materials[b]));
            // The logarithm makes a ratio count the same both ways round. More than 0.2 means that
            // brightness or length differs by a factor of at least 1.22; one of the two is enough.
            const float apart = std::max(std::abs(std::log(brightA / brightB)), std::abs(std::log(lengthA / lengthB)));
            EXPECT_GT(apart, 0.2f);
        }
    }
    // Struck metal and glass ring on; plastic and wood are short knocks.
    EXPECT_GT(Character(*Clip("impact_metal")).second, 3 * Character(*Clip("impact_wood")).second);
    EXPECT_GT(Character(*Clip("impact_glass")).first, 2 * Character(*Clip("impact_metal")).first);
}

TEST_F(AuthoredLibrary, TheEngineLoopsWithoutAClick) {
    const auto samples = Clip("vehicle_engine")->Samples();
    int largestStep = 0;
    for (size_t i = 1; i < samples.size(); ++i)
        largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 1]));
    // When the loop restarts, the last sample is followed by the first. That jump may be no larger
    // than the largest one between neighbours inside the clip.
    EXPECT_LE(std::abs(samples.front() - samples.back()), largestStep);
}

}  // namespace
}  // namespace rf
