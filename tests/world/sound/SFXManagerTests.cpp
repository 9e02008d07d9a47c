/*
 * Checks the sound library's lookup by key and the manager that plays its entries through a pool
 * of audio sources. Library builds a library from JSON text, Manager puts one behind a scene
 * object with a "boom" registered, and Playing lists the sources that sound at that moment. A play
 * takes a source out of the pool and a finished sound gives it back, so the tests read PoolCount
 * and the number of child objects together.
 */
#include <gmock/gmock.h>

#include "platform/audio/Tones.h"
#include "platform/scene/SceneObject.h"
#include "support/TestWorld.h"
#include "world/sound/SFXManager.h"

namespace rf {
namespace {

/// A library of one-second tones, read as the authored asset would be.
std::shared_ptr<SFXLibrary> Library(std::string_view entries) {
    auto library = std::make_shared<SFXLibrary>();
    // Doubled braces are how fmt writes a single one. The file name given to Parse below is what
    // the error messages must quote.
    const std::string text = fmt::format(R"({{"entries": [{}]}})", entries);
    JsonValue::Parse(text, "SFXLibrary.json", [&](const JsonValue& json) { ReadJson(json, *library); });
    return library;
}

/// A manager whose library has a one-second "boom" at half volume.
SFXManager& Manager(bool isGlobal = false, int poolSize = 16) {
    // The pool is already filled when AddWith returns, as the tests play without a step, so its
    // size and kind have to be set inside the callback.
    auto& manager = SceneObject::Create(isGlobal ? "GlobalSFX" : "WorldSFX").AddWith<SFXManager>([&](SFXManager& m) {
        m._library = Library("");
        m._isGlobal = isGlobal;
        m._poolSize = poolSize;
    });
    manager.Register("boom", Tone(), 0.5f);
    return manager;
}

std::vector<AudioSource*> Playing(const SFXManager& manager) {
    std::vector<AudioSource*> playing = manager.Owner().GetAllInChildren<AudioSource>();
    // Erasing keeps the order of the child objects, which lets a test take the first element for
    // the sound played first.
    std::erase_if(playing, [](const AudioSource* source) { return !source->IsPlaying(); });
    return playing;
}

TEST(SFXLibrary, SubstitutesFullVolumeAndKeepsTheLaterEntry) {
    const auto library = Library(R"({"key": "a", "clip": null, "volume": 0},
                                    {"key": "b", "clip": null, "volume": -1},
                                    {"key": "c", "clip": null, "volume": 0.25},
                                    {"key": "c", "clip": null, "volume": 0.75})");
    library->Init();
    EXPECT_EQ(library->TryGet("a")->volume, 1.0f);
    EXPECT_EQ(library->TryGet("b")->volume, 1.0f);
    EXPECT_EQ(library->TryGet("c")->volume, 0.75f);
    EXPECT_EQ(library->TryGet("d"), std::nullopt);
    // Register keeps a volume of zero as it is, unlike an entry read from JSON, and replaces the
    // entry that had the key.
    library->Register("a", Tone(), 0.0f);
    EXPECT_EQ(library->TryGet("a")->volume, 0.0f);
}

TEST(SFXLibrary, NamesTheFileAndKeyOfAnAuthoringMistake) {
    EXPECT_THAT([] { Library(R"({"key": "a", "clip": null, "loud": true})"); },
                testing::ThrowsMessage<AssetError>(
                    testing::AllOf(testing::HasSubstr("SFXLibrary.json"), testing::HasSubstr("loud"))));
    // A missing clip is reported while the JSON is read, before Init or any play.
    EXPECT_THAT([] { Library(R"({"key": "a", "clip": "sounds/none"})"); },
                testing::ThrowsMessage<AssetError>(testing::HasSubstr("sounds/none.wav")));
}

TEST(SFXManager, PlaysByKeyAtThePlaceWithTheEntryVolume) {
    TestWorld world;
    SFXManager& manager = Manager();
    manager.Register("click", Tone(), 0.0f);  // registered silent on purpose
    manager.Play("boom", {1, 2, 3}, 0.5f, 1.5f);
    manager.Play("click");
    const std::vector<AudioSource*> playing = Playing(manager);
    ASSERT_EQ(playing.size(), 2u);
    EXPECT_EQ(playing[0]->Owner().Position(), Vec3(1, 2, 3));
    // The entry's volume times the volume of the play: 0.5 * 0.5 = 0.25.
    EXPECT_EQ(playing[0]->volume, 0.25f);
    EXPECT_EQ(playing[0]->pitch, 1.5f);
    EXPECT_TRUE(playing[0]->spatial);
    EXPECT_EQ(playing[1]->volume, 0.0f);
    // Two sounds playing out of a pool of 16 leave 14.
    EXPECT_EQ(manager.PoolCount(), 14u);
}

TEST(SFXManager, PlaysAnEntryAuthoredAtZeroVolumeInFull) {
    TestWorld world;
    auto& manager = SceneObject::Create("WorldSFX").AddWith<SFXManager>([](SFXManager& m) {
        m._library = Library(R"({"key": "click", "clip": "sounds/ui_click", "volume": 0})");
    });
    // The authored 0 is read as full volume, so the play's own 0.5 is what remains.
    manager.Play("click", Vec3(), 0.5f);
    const std::vector<AudioSource*> playing = Playing(manager);
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing[0]->volume, 0.5f);
    EXPECT_EQ(playing[0]->clip->Name(), "ui_click");
}

TEST(SFXManager, WarnsOfAMissingKeyAndIgnoresAnEmptyDraw) {
    TestWorld world;
    SFXManager& manager = Manager();
    manager.Play("nope", Vec3());
    // Take also removes the lines it counts, which is why the same message counts 1 again below
    // and the log ends up empty.
    EXPECT_EQ(world.log.Take("[SFX] Key not found: nope"), 1);
    manager.PlayRandom(std::span<const std::string>(), Vec3());
    manager.PlayRandom(std::vector<std::string>{"nope"});
    EXPECT_EQ(world.log.Take("[SFX] Key not found: nope"), 1);
    EXPECT_TRUE(world.log.Lines().empty());
    EXPECT_TRUE(Playing(manager).empty());
    // A key that is not found must not cost the pool a source.
    EXPECT_EQ(manager.PoolCount(), 16u);
}

TEST(SFXManager, DrawsEveryKeyOfARandomPlay) {
    TestWorld world;
    SFXManager& manager = Manager();
    const std::vector<std::string> keys{"a", "b", "c"};
    // Each clip carries its key as its name, so the set below can tell which keys were drawn.
    for (const std::string& key : keys) manager.Register(key, AudioClip::FromSamples(key, {}, 1, 8000));
    std::set<std::string> heard;
    // With even draws, the chance that 60 of them miss one of the three keys is below one in a
    // billion.
    for (int i = 0; i < 60; ++i) {
        manager.PlayRandom(keys, Vec3());
        for (const AudioSource* source : Playing(manager)) heard.insert(source->clip->Name());
        world.Step();
    }
    EXPECT_EQ(heard.size(), 3u);
}

TEST(SFXManager, GrowsItsPoolBeyondItsSizeAndTakesTheSourcesBack) {
    TestWorld world;
    SFXManager& manager = Manager();
    // One more than the pool of 16 holds, so the last play has to create a source.
    for (int i = 0; i < 17; ++i) manager.Play("boom", Vec3());
    EXPECT_EQ(manager.Owner().Children().size(), 17u);
    EXPECT_EQ(manager.PoolCount(), 0u);
    // Longer than the one-second tone, so all 17 have finished, and the source made on demand
    // joins the pool with the rest.
    world.Run(1.1s);
    EXPECT_EQ(manager.PoolCount(), 17u);
    for (int i = 0; i < 17; ++i) manager.Play("boom", Vec3());
    EXPECT_EQ(manager.Owner().Children().size(), 17u);

    // A pooled source that was destroyed is passed over.
    world.Run(1.1s);
    manager.Owner().Children().front()->Destroy();
    world.Step();
    // Seventeen less the destroyed one makes sixteen, so this many plays empty the pool without
    // adding a child.
    for (int i = 0; i < 16; ++i) manager.Play("boom", Vec3());
    EXPECT_EQ(manager.PoolCount(), 0u);
    EXPECT_EQ(manager.Owner().Children().size(), 16u);
}

TEST(SFXManager, TheLastCreatedOfEachKindServes) {
    TestWorld world;
    EXPECT_EQ(SFXManager::World(), nullptr);
    SFXManager& first = Manager();
    SFXManager& flat = Manager(true, 2);
    SFXManager& second = Manager();
    EXPECT_EQ(SFXManager::World(), &second);
    EXPECT_EQ(SFXManager::Global(), &flat);
    EXPECT_NE(&first, &second);
    for (const AudioSource* source : flat.Owner().GetAllInChildren<AudioSource>()) {
        EXPECT_FALSE(source->spatial);
        EXPECT_EQ(source->Owner().name, "SFXSource");
    }
    // The first world manager is still alive, yet World does not fall back to it: after the step
    // it is null.
    second.Owner().Destroy();
    world.Step();
    EXPECT_EQ(SFXManager::World(), nullptr);
}

TEST(SFXManager, RoutesItsSourcesToItsMixerGroup) {
    TestWorld world;
    auto& manager = SceneObject::Create("UI").AddWith<SFXManager>([](SFXManager& m) {
        m._isGlobal = true;
        m._poolSize = 1;
        m._mixerGroup = MixerGroup::Ui;
    });
    manager.Register("click", Tone());
    manager.Play("click");
    // The pool holds one source and the first click still occupies it, so this play makes a
    // second; the loop then covers both a pooled source and one made later.
    manager.Play("click");
    for (const AudioSource* source : manager.Owner().GetAllInChildren<AudioSource>()) {
        EXPECT_EQ(source->output, MixerGroup::Ui);
    }
}

}  // namespace
}  // namespace rf
