#pragma once

#include "destruction/PhysicalProps.h"
#include "gameplay/player/PlayerFixture.h"
#include "gameplay/tools/PhysTool.h"
#include "gameplay/tools/PlayerInventory.h"
#include "gameplay/tools/ToolGun.h"
#include "platform/physics/Collider.h"

namespace rf {

/// Scripted input with the trigger and the tool gun's keys as well.
struct ToolInput : ScriptedInput {
    bool fireHeld = false, fireDown = false, rotateHeld = false, nextMode = false, prevMode = false;

    void EndFrame() {
        ScriptedInput::EndFrame();
        fireDown = nextMode = prevMode = false;
    }

    bool IsFireHeld() override { return fireHeld; }
    bool IsFireDown() override { return Take(fireDown); }
    bool IsToolGunPrevDown() override { return Take(prevMode); }
    bool IsToolGunNextDown() override { return Take(nextMode); }
    bool IsPhysToolRotateHeld() override { return rotateHeld; }
};

/// The playground, where the player starts with the physics gun in slot 1 and the tool gun in slot 2.
class PhysicsToolWorld : public PlayerWorld {
public:
    PhysicsToolWorld() {
        input->Player().SetProvider(&tools);
        Step();
        inventory = references->PlayerInventory.Get();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world.Step();
            tools.EndFrame();
        }
    }
    void Run(TestWorld::Seconds duration) { Step(RoundToInt(duration / world.frameTime)); }

    /// Pulls the trigger for one frame, or lets it go.
    void Trigger(bool held) {
        tools.fireHeld = held;
        tools.fireDown = held;
        Step();
    }

    /// Turns the view by `degrees` of yaw and pitch over `frames` frames.
    void Turn(Vec2 degrees, int frames) {
        for (int i = 0; i < frames; ++i) {
            tools.look = degrees / static_cast<float>(frames);
            Step();
        }
        tools.look = {};
    }

    SceneObject& Slot(int index) const { return *inventory->ToolObjects()[static_cast<size_t>(index)]; }
    PhysTool& Physgun() const { return *Slot(0).Get<PhysTool>(); }
    ToolGun& Toolgun() const { return *Slot(1).Get<ToolGun>(); }

    /// A loose box of `mass` hanging `distance` ahead of the view.
    Rigidbody& HangBox(float distance, float mass, float size = 0.4f) const {
        SceneObject& box = SceneObject::Create("HeldBox");
        box.SetPosition(View().Position() + View().Forward() * (distance + size * 0.5f));
        box.Add<BoxCollider>().SetSize(Vec3(size));
        Rigidbody& body = box.Add<Rigidbody>();
        body.SetMass(mass);
        box.Add<PhysicalBehaviour>();
        return body;
    }

    /// A point `distance` along the view.
    Vec3 Ahead(float distance) const { return View().Position() + View().Forward() * distance; }

    /// Makes the tool gun active in the mode at `index`.
    ToolGun& UseToolgun(int index) {
        inventory->SelectSlot(1);
        Step();
        Toolgun().SwitchToMode(index);
        return Toolgun();
    }

    ToolInput tools;
    Ref<PlayerInventory> inventory;
};

}  // namespace rf
