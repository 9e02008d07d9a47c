/*
 * Turns one island of a cut into a scene object: a debris island of a single sub-box becomes a
 * pooled cube, and other islands become pooled voxel objects. An island arrives in its source's
 * lattice, is rebased to its own origin together with its faces, and is then posed, parented and
 * given its source's settings. Those settings come from the snapshot taken at the cut, so the
 * source's later state does not matter. The face list is shared by the pieces of one source and
 * edited in place, so pieces are built one after another. Voxel objects leave here with `ready`
 * still false.
 */
#include <algorithm>

#include "Kerf/pipelines/BuildPipeline.h"
#include "Kerf/runtime/KerfOneDebris.h"
#include "Kerf/runtime/KerfParent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneObject.h"

namespace rf::BuildPipeline {
namespace {

using State = KerfManager::ConnectionStateEnum;
using Dir = MeshBuildPipeline::Dir;

/// Moves the island to its own lattice origin, with the faces that its sub-boxes own in the shared face list.
int32_t Rebase(std::vector<SubBox>& subs, const SubIslandPosAndSizeData& b,
               std::vector<MeshBuildPipeline::QuadRect>& q) {
    // One flag per palette index, so `magicaIndex` has to stay within 0 to 255.
    std::array<bool, 256> seen{};
    int32_t colours = 0;
    for (SubBox& s : subs) {
        // Subtracting the island's minimum keeps every box's size. With MinX 5, a box from x 6 to
        // 8 becomes 1 to 3.
        s.minX -= b.MinX, s.maxX -= b.MinX, s.minY -= b.MinY, s.maxY -= b.MinY, s.minZ -= b.MinZ, s.maxZ -= b.MinZ;
        if (!seen[s.magicaIndex]) seen[s.magicaIndex] = true, ++colours;
        // The owned faces are the half-open range from `quadStart` to `quadEnd`, cut to the list's
        // bounds, so an empty range does nothing. A face has to belong to one sub-box only,
        // because each owner shifts it once.
        for (int32_t f = std::max(s.quadStart, 0); f < s.quadEnd && f < std::ssize(q); ++f) {
            MeshBuildPipeline::QuadRect& r = q[static_cast<size_t>(f)];
            const auto dir = static_cast<Dir>(r.dir);
            const bool xFace = dir == Dir::NegX || dir == Dir::PosX, yFace = dir == Dir::NegY || dir == Dir::PosY;
            // A face's U and V run along different lattice axes by direction: Z and Y for X faces,
            // X and Z for Y faces, X and Y for Z faces. With an island minimum of (5, 2, 7), an X
            // face loses 7 from U and 2 from V.
            const int32_t du = xFace ? b.MinZ : b.MinX;
            const int32_t dv = xFace ? b.MinY : yFace ? b.MinZ : b.MinY;
            r.minU -= du, r.maxU -= du, r.minV -= dv, r.maxV -= dv;
        }
    }
    // The number of distinct palette indexes in the island, not the number of sub-boxes.
    return colours;
}

// Accepts null or a component that is no renderer, and then does nothing. Without a manager,
// shadows are switched off.
void ApplyDestructionFragmentShadowCasting(Component* renderer) {
    auto* const mesh = dynamic_cast<Renderer*>(renderer);
    const KerfManager* const manager = KerfManager::KerfManagerInstance();
    if (mesh) mesh->shadowCasting = manager && manager->debrisCastShadows ? ShadowCasting::On : ShadowCasting::Off;
}

// The tiling and offset property has to match the one that the active pipeline's material reads. A
// missing manager counts as type 1, and types other than 0 and 2 also get `_BaseMap_ST`.
std::string_view PaletteProperty() {
    const KerfManager* const manager = KerfManager::KerfManagerInstance();
    const int32_t type = manager ? manager->renderPipelineType : 1;
    return type == 0 ? "_BaseColorMap_ST" : type == 2 ? "_MainTex_ST" : "_BaseMap_ST";
}

// Needs no mesh, lattice or rebasing: the island's world bounds become the cube's pose and scale.
// If the pool yields nothing, the island is dropped and the callback is not called.
void BuildOneDebris(const CreateBoxObjData& c, const SubBox& sub, const SubIslandPosAndSizeData& b, bool canReturn,
                    const CallerData& request, float returnDelay, const OneDebrisCallback& callback) {
    KerfManager* const manager = KerfManager::KerfManagerInstance();
    KerfOneDebris* const debris = manager ? manager->GetOneDebris() : nullptr;
    if (!debris) return;
    SceneObject& cube = debris->Owner();
    // Detached first, so that the local scale set below is also the world scale.
    cube.SetParent(nullptr, Keep::WorldPose);
    cube.SetPose(Vec3(b.PosX, b.PosY, b.PosZ), Quat(c.Qw, c.Qx, c.Qy, c.Qz));
    cube.SetLocalScale(Vec3(b.SizeX, b.SizeY, b.SizeZ));
    auto* const renderer = dynamic_cast<Renderer*>(debris->meshRend.Get());
    if (renderer) renderer->materials = c.Mats;
    ApplyDestructionFragmentShadowCasting(renderer);
    cube.SetActive(true);
    if (renderer) {
        PropertyBlock block;
        // The present block is read before it is changed, so that the renderer's other properties
        // survive.
        renderer->GetPropertyBlock(block);
        // The offset picks one of 256 palette columns, and the added half aims at its middle
        // rather than at the border with its neighbour. Index 3 gives 3.5 / 256, about 0.0137.
        block.SetVector(PaletteProperty(), Vec4(1, 1, (static_cast<float>(sub.magicaIndex) + 0.5f) / 256.0f, 0));
        renderer->SetPropertyBlock(block);
    }
    if (Rigidbody* const body = debris->rb.Get()) {
        body->SetKinematic(false);
        body->SetMass(KerfManager::CalcOneDebrisMass(b.SizeX, b.SizeY, b.SizeZ, c.VoxelSize, c.MassFac));
        body->SetVelocity(c.LastVelo);
        body->SetAngularVelocity(c.LastAngVelo);
        // The push direction runs from the force's position to the cube, so it needs the pose set
        // above.
        KerfManager::ApplyForce(body, cube.Position() - request.forcePos, request.forceRange, request.force, true,
                                1.0f);
    }
    cube.SetLayer(c.Layer);
    cube.tag = c.Tag;
    // The return is requested before the callback runs, so the callback receives a cube whose
    // return is already under way when `canReturn` is set.
    if (canReturn) debris->ReturnToPool(returnDelay);
    if (callback) callback(*debris);
}

/// A main fragment hangs where its source hung: under its body's parent, else under its own parent.
void PlaceMainFragment(const CreateBoxObjData& c, BoxObj& box) {
    // Sizes are already in world units, so the fragment carries no scale of its own when it is
    // attached.
    box.Owner().SetLocalScale(Vec3(1.0f));
    KerfParent* const body = c.ParentHolder.Get();
    SceneObject* const parent = body ? &body->Owner() : c.ParentTransform.Get();
    // Leaving before the freeze means that no matching unfreeze is owed.
    if (!parent) return;
    BoxObj* const source = c.SourceBox.Get();
    KerfManager* const manager = KerfManager::KerfManagerInstance();
    // The freeze and the unfreeze below share one condition and one label, so they stay paired
    // around the change of parent.
    if (source && manager) manager->FreezeParent(*source, "BuildBaseBoxObj");
    box.Owner().SetParent(parent, Keep::WorldPose);
    if (source && manager) manager->UnFreezeParent(*source, "BuildBaseBoxObj");
}

// Copies from the snapshot and not from the source, which may already have been reused.
void CopySettings(const CreateBoxObjData& c, BoxObj& box, bool isDebris) {
    box.colliderGenMode = c.ColliderGenMode;
    box.canShowGizmos = c.CanShowGizmos, box.canDebug = c.CanDebug, box.canShowPartitions = c.CanShowPartition;
    // Debris starts disconnected, whatever state its source was in.
    box.connectionState = isDebris ? State::Disconnected : c.ConnectionState;
    box.mats = c.Mats;
    box.isDynamic = c.IsDynamic, box.cusVoxelSize = c.CusVoxelSize, box.canCusVoxelSize = c.CanCusVoxelSize;
    box.voxelResolution = c.VoxelResolution, box.voxelSize = c.VoxelSize, box.voxelSize3D = c.VoxelSize3D;
    box.canAdvancedFrag = c.CanAdvancedFrag, box.fragSettings = c.FragSettings;
    box.planeBasedOnCaller = c.PlaneBasedOnCaller;
    // The pieces weigh and resist as their source did.
    box.massFac = c.MassFac, box.callerStrengthMul = c.CallerStrengthMul;
    box.lastLossyScale = c.LossyScale;
    box.inheritableId = c.InheritableId, box.fellInTurn = c.FellInTurn;
    box.forceIgnoreColorCollider = c.ForceIgnoreColorCollider;
    box.cusGroupId = c.CusGroupId, box.canWlAttach = c.CanWlAttach,
    box.wlAttachedBoxInheritId = c.WlAttachedBoxInheritId;
    box.canRequireBoxes = c.CanRequireBoxes, box.requiredBoxesInheritId = c.RequiredBoxesInheritId;
    box.useRequireAsAnchor = c.UseRequireAsAnchor, box.canCusRequireLogic = c.CanCusRequireLogic;
    box.cusRequireLogic = c.CusRequireLogic;
    box.parentHolder = c.ParentHolder, box.group = c.Group;
    // Only main fragments take over the child list. ReParentChildTrans later narrows it to the
    // children that each fragment touches.
    if (!isDebris) box.canInheritChildTrans = c.CanInheritChildTrans, box.inheritChildDataList = c.InheritChildDataList;
    box.canCustomData = c.CanCustomData, box.customDataList = c.CustomDataList;
    box.useVoxelLitFormat = c.UseVoxelLitFormat;
    box.voxelLitPalette = c.VoxelLitPalette, box.voxelLitMaterialTypeLut = c.VoxelLitMaterialTypeLut;
    box.canOverrideDiagInIsland = c.CanOverrideDiagInIsland, box.diagInIslandTo = c.DiagInIslandTo;
    box.canOverrideKdCellTightness = c.CanOverrideValidCellFillRatio, box.kdCellTightnessTo = c.ValidCellFillTo;
}

}  // namespace

// Null has three causes: the island became a cube, there is no manager, or the pool gave no
// object. Callers therefore treat it as "no voxel object here" and go on. A main island of one
// sub-box still becomes a voxel object.
BoxObj* BuildBaseBoxObj(const CreateBoxObjData& c, std::vector<SubBox>& subs, const SubIslandPosAndSizeData& b,
                        bool canReturn, const CallerData& callerData, float returnDelay, bool isDebris,
                        const OneDebrisCallback& oneDebrisCallback) {
    if (isDebris && subs.size() == 1) {
        BuildOneDebris(c, subs.front(), b, canReturn, callerData, returnDelay, oneDebrisCallback);
        return nullptr;
    }
    KerfManager* const manager = KerfManager::KerfManagerInstance();
    BoxObj* const box = manager ? manager->GetBoxObj() : nullptr;
    if (!box) return nullptr;
    if (isDebris) manager->RegisterActiveDebris(*box);
    // Stands in for a missing face list. It stays empty, because Rebase changes existing entries
    // but adds none.
    static std::vector<MeshBuildPipeline::QuadRect> noFaces;
    std::vector<MeshBuildPipeline::QuadRect>& faces = c.QuadRects ? *c.QuadRects : noFaces;
    // Has to come before the sub-boxes and faces are copied into the object, since both copies
    // must hold rebased coordinates.
    box->totalColors = Rebase(subs, b, faces);
    // Out of the pool's keeping: what is not hung under a parent below stays at the root.
    box->Owner().SetParent(nullptr, Keep::WorldPose);
    box->Owner().SetPose(Vec3(b.PosX, b.PosY, b.PosZ), Quat(c.Qw, c.Qx, c.Qy, c.Qz));
    if (!isDebris) PlaceMainFragment(c, *box);
    box->sizeX = b.SizeX, box->sizeY = b.SizeY, box->sizeZ = b.SizeZ;
    box->allSubList = subs;
    // Keeps the way back to the source's lattice: a local x of 1 with an offset of 5 was x 6 in
    // the source.
    box->minXOffset = b.MinX, box->minYOffset = b.MinY, box->minZOffset = b.MinZ;
    CopySettings(c, *box, isDebris);
    // A new id for each use of a pooled object. The debris batches compare it to notice that an
    // object has been recycled.
    box->uniqueId = manager->boxAllUniqueID++;
    box->Owner().SetLayer(c.Layer), box->Owner().tag = c.Tag;
    box->myLayer = c.Layer, box->myTag = c.Tag;
    // Tests the source's state, not the new object's, so debris from a connected source starts
    // with zero here.
    box->lastVelocity = c.ConnectionState == State::Disconnected ? c.LastVelo : Vec3(0.0f);
    box->RefreshLocalDirs();
    box->RefreshPosRot();
    box->RefreshTrueStartPos();
    box->meshRend = box->Owner().Get<MeshRenderer>();
    if (auto* const renderer = dynamic_cast<Renderer*>(box->meshRend.Get())) renderer->materials = c.Mats;
    ApplyDestructionFragmentShadowCasting(box->meshRend.Get());
    // The whole list is copied, other islands' faces included, so that the sub-boxes' face indexes
    // stay valid without remapping.
    box->quadRects = faces;
    box->ready = false;
    box->cusInitAlready = true;
    box->BuildSpatialData(false, 0);
    manager->onDestroyFinish.Subscribe(box, &BoxObj::RunDestroy);
    if (canReturn) box->hasReturnDelay = true, box->returnDelay = returnDelay;
    return box;
}

}  // namespace rf::BuildPipeline
