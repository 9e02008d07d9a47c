#pragma once

#include "gameplay/tools/ClaimedBody.h"
#include "platform/scene/Component.h"

namespace rf {

class Joint;

/// Ends a tool's joint once either of its bodies has been cut to pieces. The destruction engine parks and reuses
/// what carried the pieces, so a joint left on would hold the world, or somebody else's debris.
class JointWatch : public Component {
public:
    /// Watches `joint` from its own object: both ends, or only the connected one when the own body is a tool's
    /// anchor, which carries nothing.
    static JointWatch& Watch(Joint& joint, bool watchOwnBody = true);

    void OnPhysicsStep() override;

private:
    Ref<Joint> _joint;
    ClaimedBody _own;        ///< Not claimed for a tool's anchor.
    ClaimedBody _connected;  ///< Not claimed for a joint to the world.
};

}  // namespace rf
