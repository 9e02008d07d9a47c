#pragma once

#include <string>

#include "platform/scene/Component.h"

namespace rf {

class BoxObj;
class SceneObject;

/// Adds a voxel object at run time where this object stands, sized by its scale, and attaches it to the structure
/// it touches: alone it stands by itself; against a falling piece it falls with it.
class KerfBuildingExample : public Component {
public:
    std::string prefab;  ///< The name of a voxel object's template; without one a pooled object is used.
    Ref<BoxObj> newBox;  ///< The one made last.

    /// Makes the box and attaches it. Only while the game runs.
    void Attach();

private:
    BoxObj* CreateNewKerfObj();
    void AttachCore(BoxObj& box);
    static void EnableNewBox(BoxObj& box);
};

}  // namespace rf
