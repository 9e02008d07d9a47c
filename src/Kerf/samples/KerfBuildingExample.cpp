/*
 * Creates a voxel object at this object's pose and joins it to whatever it overlaps. Attach runs
 * the steps in order: make or borrow the box, remember it in newBox, then let AttachCore choose
 * its connection state from the neighbour it finds.
 */
#include "Kerf/samples/KerfBuildingExample.h"

#include "Kerf/runtime/BoxObj.h"
#include "Kerf/runtime/KerfCaller.h"
#include "Kerf/runtime/KerfParent.h"
#include "Kerf/runtime/KerfWorldPhysics.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"

namespace rf {

using State = KerfManager::ConnectionStateEnum;

void KerfBuildingExample::Attach() {
    if (!KerfGlobalVars::IsPlaying()) {
        Log::Warning("Please run in play mode.");
        return;
    }
    BoxObj* const box = CreateNewKerfObj();
    if (!box) return;
    newBox = box;
    AttachCore(*box);
}

// A template instance keeps its own scale and voxel size. A pooled object gets a cube mesh, this
// object's scale and the manager's default voxel size instead. Null means that nothing can be
// attached.
BoxObj* KerfBuildingExample::CreateNewKerfObj() {
    BoxObj* box = nullptr;
    if (const TemplatePtr made = Template::Find(prefab)) {
        SceneObject& instance = made->Instantiate({.position = Owner().Position(), .rotation = Owner().Rotation()});
        box = instance.GetInChildren<BoxObj>(Inactive::Include);
    } else {
        KerfManager* const manager = KerfManager::KerfManagerInstance();
        if (!manager) return nullptr;
        box = manager->GetBoxObj();
        if (!box) return nullptr;
        box->canCusVoxelSize = true;
        box->cusVoxelSize = manager->defSetVoxelSize;
        box->Owner().GetOrAdd<MeshFilter>().mesh = CubeMesh();
        box->Owner().SetLocalScale(Owner().LocalScale());
    }
    if (box) box->Owner().SetPose(Owner().Position(), Owner().Rotation());
    return box;
}

void KerfBuildingExample::EnableNewBox(BoxObj& box) {
    box.Owner().SetActive(true);
    box.InitAll(true);
}

void KerfBuildingExample::AttachCore(BoxObj& box) {
    // The 0.01 margin lets boxes that merely sit flush count as touching: a scale of (2, 1, 1)
    // gives half extents (1.01, 0.51, 0.51).
    const Vec3 halfExtents = Owner().LocalScale() * 0.5f + Vec3(0.01f);
    BoxObj* touched = nullptr;
    for (Collider* collider : Physics::OverlapBox(Owner().Position(), halfExtents)) {
        BoxObj* found = nullptr;
        // The new box may find itself, so it is excluded. With several neighbours, the last one
        // found decides.
        if (collider && KerfCaller::IsBoxObj(&collider->Owner(), found) && found && found != &box) touched = found;
    }
    if (!touched) {
        box.CreateParentHolder();
        EnableNewBox(box);
        box.connectionState = State::Connected;
        return;
    }
    if (touched->connectionState != State::Disconnected) {
        EnableNewBox(box);
        box.connectionState = State::Connected;
        return;
    }
    // A falling neighbour: the new box takes over its state and its holder. Without a holder it
    // stays disconnected and unparented.
    box.connectionState = State::Disconnected;
    EnableNewBox(box);
    box.fellInTurn = touched->fellInTurn;
    KerfParent* const parent = touched->parentHolder;
    if (!parent) return;
    box.Owner().SetParent(&parent->Owner());
    parent->childrenBoxes.push_back(&box);
    box.parentHolder = parent;
    // Comes last, once the scene parent, the child list and parentHolder all agree.
    KerfWorldPhysics::ParentHolder(box, true);
}

}  // namespace rf
