#include "gameplay/tools/JointWatch.h"

#include "platform/physics/Joint.h"
#include "platform/scene/SceneObject.h"

namespace rf {

JointWatch& JointWatch::Watch(Joint& joint, bool watchOwnBody) {
    return joint.Owner().AddWith<JointWatch>([&](JointWatch& watch) {
        watch._joint = &joint;
        if (watchOwnBody) watch._own = ClaimedBody(joint.Owner().Get<Rigidbody>());
        watch._connected = ClaimedBody(joint.connectedBody.Get());
    });
}

void JointWatch::OnPhysicsStep() {
    Joint* const joint = _joint;
    const auto lost = [](const ClaimedBody& end) { return end.Claimed() && end.Gone(); };
    if (joint && !lost(_own) && !lost(_connected)) return;
    if (joint) joint->Destroy();
    Destroy();
}

}  // namespace rf
