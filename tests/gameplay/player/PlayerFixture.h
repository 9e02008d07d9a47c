/*
 * Loads the playground in a test world and hands its player to a test, with the player's input
 * read from a script. Construction registers the content before loading the scene, then finds the
 * scene references and takes the player, its movement, grab and camera from them. Each step runs
 * one world frame and then closes the scripted frame, so a test sets its input first and steps
 * afterwards.
 */
#pragma once

#include "content/Content.h"
#include "content/PlayerTemplate.h"
#include "content/Playground.h"
#include "foundation/composition/SceneReferences.h"
#include "foundation/input/InputService.h"
#include "gameplay/player/PlayerCamera.h"
#include "gameplay/player/PlayerGrab.h"
#include "gameplay/player/PlayerMovement.h"
#include "gameplay/player/PlayerSettings.h"
#include "platform/scene/Scenes.h"
#include "support/ScriptedInput.h"
#include "support/TestWorld.h"

namespace rf {

/// The playground, with the player driven by scripted input.
class PlayerWorld {
public:
    PlayerWorld() {
        RegisterContent();
        Scenes::LoadNow("Playground");
        references = SceneObject::FindAny<SceneReferences>();
        input = SceneObject::FindAny<InputService>();
        input->Player().SetProvider(&scripted);
        player = references->PlayerObject.Get();
        movement = references->PlayerMovement.Get();
        grab = player->Get<PlayerGrab>();
        camera = player->GetInChildren<PlayerCamera>();
        world.log.Take("[InputService]");
    }

    /// Presses set before this last its first frame.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world.Step();
            scripted.EndFrame();
        }
    }
    // The duration becomes a whole number of frames at the current frame time, so 0.5 s at 0.02 s
    // a frame is 25 steps.
    void Run(TestWorld::Seconds duration) { Step(RoundToInt(duration / world.frameTime)); }

    Vec3 Position() const { return player->Position(); }
    Rigidbody& Body() const { return *movement->Body(); }
    PlayerSettings& Settings() const { return *references->PlayerSettings; }
    SceneObject& View() const { return *references->ViewTransform(); }
    SceneObject& Find(std::string_view name) const { return *SceneObject::Find(name); }

    TestWorld world;
    ScriptedInput scripted;
    Ref<SceneReferences> references;
    Ref<InputService> input;
    Ref<SceneObject> player;
    Ref<PlayerMovement> movement;
    Ref<PlayerGrab> grab;
    Ref<PlayerCamera> camera;
};

}  // namespace rf
