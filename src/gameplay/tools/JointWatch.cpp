/*
 * Sits on the joint's own object with a claim on both bodies and checks them in each physics step;
 * once the joint or a claimed body is gone, it destroys the joint and then itself.
 */
#include "gameplay/tools/JointWatch.h"

#include "platform/physics/Joint.h"
#include "platform/scene/SceneObject.h"

namespace rf {

JointWatch& JointWatch::Watch(Joint& joint) {
    return joint.Owner().AddWith<JointWatch>([&](JointWatch& watch) {
        watch._joint = &joint;
        watch._own = ClaimedBody(joint.Owner().Get<Rigidbody>());
        watch._connected = ClaimedBody(joint.connectedBody.Get());
    });
}

void JointWatch::OnPhysicsStep() {
    Joint* const joint = _joint;
    // An own body that was never there also reads as gone, so the joint's object needs a
    // Rigidbody.
    if (joint && !_own.Gone() && !(_connected.Claimed() && _connected.Gone())) return;
    if (joint) joint->Destroy();
    Destroy();
}

}  // namespace rf
