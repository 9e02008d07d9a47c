#pragma once

#include "gameplay/tools/ClaimedBody.h"
#include "platform/scene/Component.h"

namespace rf {

class Joint;

/// Ends a tool's joint once either of its bodies has been cut to pieces. The destruction engine parks and reuses
/// what carried the pieces, so a joint left on would hold the world, or somebody else's debris.
class JointWatch : public Component {
public:
    /// Watches `joint` from its own object.
    static JointWatch& Watch(Joint& joint);

    void OnPhysicsStep() override;

private:
    Ref<Joint> _joint;
    ClaimedBody _own;
    ClaimedBody _connected;  ///< Not claimed for a joint to the world.
};

}  // namespace rf
