/*
 * Wipes a fragment so that a pooled object starts its next life with nothing from the last.
 * ResetBox first drops live resources, which depends on the old state, then clears the lists,
 * indexes, pose and settings.
 */
#include "Kerf/runtime/BoxObj.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneObject.h"

namespace rf {

namespace {

// The lengths go with the arrays; kdCellLength, for one, limits how many meshes the smart
// colliders keep.
void ClearIndexes(BoxObj& box) {
    box.kdOriginalIndicesArr = {}, box.kdCellDataArr = {};
    box.gridOriginalIndicesArr = {}, box.gridCellDataArr = {};
    box.kdCellLength = box.kdLeafLength = box.gridCellLength = box.gridLeafLength = 0;
    box.quadRects = {};
}

void ResetPose(BoxObj& box) {
    constexpr float inf = KerfGlobalVars::Infinity;
    // No real pose lies near this value, so the first partition check of the next life sees a move
    // and registers the object.
    box.lastPosX = box.lastPosY = box.lastPosZ = inf;
    box.lastRotX = box.lastRotY = box.lastRotZ = box.lastRotW = inf;
    box.lastScaleX = box.lastScaleY = box.lastScaleZ = inf;
    box.pos = box.centerPos = Vec3(0.0f);
    box.centerPosX = box.centerPosY = box.centerPosZ = 0;
    // Zero sizes make the next start measure the object from its scale again.
    box.sizeX = box.sizeY = box.sizeZ = 0;
    box.qx = box.qy = box.qz = 0, box.qw = 1;
    box.iqx = box.iqy = box.iqz = 0, box.iqw = 1;
    box.magicaLocalPosOffsetX = box.magicaLocalPosOffsetY = box.magicaLocalPosOffsetZ = 0;
    box.voxelSize = *KerfManager::defVoxelSize;
    box.voxelSize3D = *KerfManager::defVoxelSize3D;
}

void ResetSettings(BoxObj& box) {
    box.canShowGizmos = false, box.canCusVoxelSize = false, box.cusVoxelSize = 0.5f, box.voxelResolution = 1;
    box.canWlAttach = false, box.canRequireBoxes = false, box.cusRequireLogic = nullptr;
    box.canCusRequireLogic = false, box.canInheritChildTrans = false, box.group = nullptr;
    box.canCustomData = false, box.canAdvancedFrag = false, box.callerStrengthMul = 1, box.fragSettings = nullptr;
    box.hasReturnDelay = false, box.returnDelay = 0, box.poolFadeScheduled = false;
    box.canOverrideDiagInIsland = false, box.diagInIslandTo = false;
    box.canOverrideKdCellTightness = false, box.kdCellTightnessTo = 0.5f;
    // An earlier life's motion, density, own body and model must not reach the next one.
    box.lastVelocity = Vec3(0.0f), box.massFac = 1, box.useIndividualRb = false, box.magicaVoxelData = nullptr;
}

}  // namespace

void BoxObj::ResetBox() {
    if (KerfGlobalVars::IsPlaying()) {
        if (Component* const renderer = meshRend.Get()) renderer->SetEnabled(true);
        // Runs before connectionState is reset, because the object's own body is removed only
        // while the state is Disconnected.
        RemovePreExistingPhysics();
        // A mesh the object does not own stays on it.
        if (ownsRuntimeMesh && sharedMesh) SetSharedMesh(nullptr);
        ownsRuntimeMesh = false;
    }
    mats.clear(), allSubList.clear(), boxColliderHolderList.clear(), cellDataList.clear();
    customDataList.clear(), inheritChildDataList.clear(), queuedCallers.clear();
    wlAttachedBox.clear(), wlAttachedBoxInheritId.clear(), requiredBoxes.clear(), requiredBoxesInheritId.clear();
    ClearIndexes(*this);
    connectionState = KerfManager::ConnectionStateEnum::Connected;
    parentHolder = nullptr;
    isDynamic = false;
    ResetPose(*this);
    ResetSettings(*this);
    // An id of -1 tells bakes and delayed returns still waiting that their life is over.
    uniqueId = -1, inheritableId = 0, fellInTurn = 0;
    if (KerfManager* const manager = KerfManager::KerfManagerInstance()) {
        // Pairs with the subscription made in InitAll.
        manager->onDestroyFinish.Unsubscribe(this, &BoxObj::RunDestroy);
    }
    ready = false;
}

}  // namespace rf
