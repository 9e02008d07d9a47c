#pragma once

#include <vector>

#include "platform/math/Color.h"
#include "platform/render/TextMesh.h"
#include "platform/tasks/Task.h"

namespace rf {

class KerfCaller;
class KerfBuildingExample;

/// A clickable label in the world: a click fires its callers and building examples, each after its delay.
class RunButton : public Component {
public:
    struct RunCaller {
        Ref<KerfCaller> voxelDestructCaller;
        float delay = 0;  ///< Real seconds after the one before.
    };
    struct RunBuild {
        Ref<KerfBuildingExample> buildingExample;
        float delay = 0;
    };

    Ref<TextMesh> text;
    std::vector<RunCaller> toBeRanCallers;
    std::vector<RunBuild> toBeRanBuild;
    Color originalColor = colors::white;
    bool isHovering = false;

    /// What a click does; the two lists run side by side.
    void Run();

    void OnStart() override;
    void OnUpdate() override;

private:
    Task<> RunCallers();
    Task<> RunBuilds();
};

/// Fires a list of destruction requests when the scene starts, one after another.
class RunCaller : public Component {
public:
    struct RunCallerData {
        Ref<KerfCaller> voxelDestructCaller;
        float delay = 0;           ///< Game seconds after the one before.
        bool breakPoint = false;   ///< Ends the list once this entry has fired.
        bool disable = false;      ///< Waits, but does not fire.
        bool pauseEditor = false;  ///< Nothing here: there is no editor to pause.
    };

    std::vector<RunCallerData> callerArr;

    void OnStart() override;

private:
    Task<> Run();
};

/// Loads the scene again on R.
class SceneReload : public Component {
public:
    void OnUpdate() override;
};

/// Turns its object about an axis of its own.
class Spinner : public Component {
public:
    Vec3 rotationAxis = axis::up;
    float rotationSpeed = 100;  ///< Degrees a second.

    void OnUpdate() override;
};

/// Shows its object's mesh only while the game runs.
class PlayModeWarning : public Component {
public:
    void OnStart() override;
};

}  // namespace rf
