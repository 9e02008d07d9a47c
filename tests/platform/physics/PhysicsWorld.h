#pragma once

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "support/Matchers.h"
#include "support/TestWorld.h"

namespace rf {

/// A test world with a floor and helpers that make bodies, stepped in physics steps.
class PhysicsWorld : public TestWorld {
public:
    PhysicsWorld() { frameTime = Seconds(0.02); }

    /// A static box.
    BoxCollider& AddBox(const Vec3& position, const Vec3& size, const Quat& rotation = {}) {
        SceneObject& object = SceneObject::Create("Box");
        object.SetPose(position, rotation);
        BoxCollider& box = object.Add<BoxCollider>();
        box.SetSize(size);
        return box;
    }

    /// A top of y = 0, 40 m wide.
    BoxCollider& AddFloor() { return AddBox({0, -0.5f, 0}, {40, 1, 40}); }

    /// A box-shaped body.
    Rigidbody& AddBody(const Vec3& position, const Vec3& size, float mass = 1.0f) {
        SceneObject& object = SceneObject::Create("Body");
        object.SetPosition(position);
        object.Add<BoxCollider>().SetSize(size);
        Rigidbody& body = object.Add<Rigidbody>();
        body.SetMass(mass);
        return body;
    }

    void Steps(int count) { Step(count); }
};

}  // namespace rf
