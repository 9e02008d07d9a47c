/*
 * Brings a fragment to life: identity, components, size, lattice, parent body, spatial indexes,
 * mesh and colliders. InitAll runs these steps in an order where each feeds the next: the size
 * limits the voxel size, both give the first sub box, and the sub boxes feed the indexes and the
 * mesh. Steps that find allSubList already filled leave the lattice alone, so a fragment that
 * arrives with its boxes keeps them.
 */
#include <cmath>

#include "Kerf/pipelines/DestructionPipeline.h"
#include "Kerf/pipelines/MeshBuildPipeline.h"
#include "Kerf/runtime/BoxObj.h"
#include "Kerf/runtime/KerfParent.h"
#include "Kerf/runtime/KerfUpcalls.h"
#include "Kerf/runtime/KerfWorldPhysics.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

using State = KerfManager::ConnectionStateEnum;

/// Rounds to `digits` decimals, halves to even, as the lattice sizes of authored objects are read.
double RoundHalfEven(double value, int digits) {
    const double scale = std::pow(10.0, digits);
    const double v = value * scale;
    const double floor = std::floor(v);
    const double fraction = v - floor;
    double rounded;
    // Anything but an exact half goes to the nearest whole number. On a half the even neighbour
    // wins: with no decimals 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    if (fraction != 0.5) {
        rounded = v >= 0 ? std::floor(v + 0.5) : std::ceil(v - 0.5);
    } else {
        rounded = std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
    }
    return rounded / scale;
}

// Rounding to one decimal before the cut to a whole number absorbs float error: 2.9999998 becomes
// 3.0 and gives 3. A true 2.94 becomes 2.9 and gives 2.
int32_t LatticeCount(float size, float voxelSize) {
    return static_cast<int32_t>(RoundHalfEven(static_cast<double>(size / voxelSize), 1));
}

}  // namespace

void BoxObj::OnStart() {
    if (!KerfGlobalVars::IsPlaying()) return;
    // An object set up earlier through InitAll(true) is not set up twice; the flag is used up
    // here.
    if (!cusInitAlready) {
        InitAll(false);
    } else {
        cusInitAlready = false;
    }
}

void BoxObj::InitAll(bool isCusInit) {
    // Set first, because CalcPartitionLocation, reached through UpdateLiveVars below, does nothing
    // until the object is ready.
    ready = true;
    GetId();
    GetComps();
    RecalcMagicaOffsetFromMesh();
    TryHydrateVoxelLitFromSource();
    GetStartingSize(false);
    GetVoxelSize();
    UpdateLiveVars(false, false);
    AddStartingSubObj();
    // A frame later every object of the scene has its id, so the lists can be read as ids.
    StartCoroutine([](Ref<BoxObj> self) -> Task<> {
        co_await Wait::NextFrame();
        if (self) self->BuildConnectionData(true);
    }(Ref<BoxObj>(this)));
    // Does nothing unless the object is Disconnected. In that case the body is held kinematic
    // until the collider coroutine below releases it.
    CreateParentHolder(false, nullptr, "Rb Parent", connectionState == State::Disconnected);
    // Both indexes come before the colliders: the grid's cell count helps to choose the mode, and
    // the kd cell count limits the smart meshes.
    BuildSpatialData(false, 0);
    BuildSpatialData(true, 0);
    CalcMesh();
    StartCoroutine(CalcCollidersAndReleaseInitialParent(true, connectionState == State::Disconnected, -1));
    if (KerfManager* const manager = KerfManager::KerfManagerInstance()) {
        manager->onDestroyFinish.Subscribe(this, &BoxObj::RunDestroy);
    }
    cusInitAlready = isCusInit;
}

void BoxObj::GetId() {
    if (!KerfGlobalVars::IsPlaying()) return;
    KerfManager* const manager = KerfManager::KerfManagerInstance();
    const int32_t id = manager ? manager->boxAllUniqueID++ : 0;
    // Both ids start out equal; without a manager they are 0.
    uniqueId = inheritableId = id;
}

void BoxObj::GetComps() {
    existingColliders.clear();
    for (Collider* const collider : Owner().GetAll<Collider>()) existingColliders.emplace_back(collider);
    meshRend = Owner().Get<MeshRenderer>();
    rb = Owner().Get<Rigidbody>();
    myTag = Owner().tag;
    myLayer = Owner().Layer();
    // Outside play the components are only looked up, and the authored colliders and body stay.
    if (!KerfGlobalVars::IsPlaying()) return;
    if (const MeshRenderer* const renderer = Owner().Get<MeshRenderer>()) mats = renderer->materials;
    RemovePreExistingPhysics();
}

void BoxObj::RemovePreExistingPhysics() {
    for (const Ref<Collider>& collider : existingColliders) {
        if (collider) collider->Destroy();
    }
    existingColliders.clear();
    // A disconnected piece moves with the body of its parent holder, so its own has to go.
    if (connectionState == State::Disconnected && rb) {
        rb->Destroy();
        rb = nullptr;
    }
}

void BoxObj::RecalcMagicaOffsetFromMesh() {
    const MeshFilter* const filter = Owner().Get<MeshFilter>();
    if (!filter || !filter->mesh) return;
    // The centre of the mesh bounds, scaled to world size: a centre at x = 0.5 under a scale of 2
    // gives an offset of 1. Without a mesh the earlier offset stays.
    const Vec3 offset = filter->mesh->LocalBounds().Center() * Owner().LossyScale();
    magicaLocalPosOffsetX = offset.x, magicaLocalPosOffsetY = offset.y, magicaLocalPosOffsetZ = offset.z;
}

void BoxObj::TryHydrateVoxelLitFromSource() {
    // A palette whose entries all have zero alpha counts as not filled in, so the upcall gets a
    // chance to supply the data.
    const bool authoredColour = std::ranges::any_of(voxelLitPalette, [](const Color32& c) { return c.a != 0; });
    if (useVoxelLitFormat && voxelLitPalette.size() == 256 && authoredColour && voxelLitMaterialTypeLut.size() == 256)
        return;
    if (*KerfUpcalls::hydrateVoxelLit) (*KerfUpcalls::hydrateVoxelLit)(*this);
}

void BoxObj::GetStartingSize(bool forceRefresh) {
    // Sizes are kept only when they are not all zero and sub boxes exist; forceRefresh overrides
    // that.
    if (!forceRefresh && !(sizeX == 0 && sizeY == 0 && sizeZ == 0) && !allSubList.empty()) return;
    const Vec3 scale = Owner().LossyScale();
    sizeX = scale.x, sizeY = scale.y, sizeZ = scale.z;
}

void BoxObj::GetVoxelSize() {
    if (!allSubList.empty()) return;
    // Capped by the thinnest side, so that each side is at least one voxel long. With a default of
    // 0.5, an object of 2 by 0.3 by 1 gets 0.3. A custom size replaces the result without this
    // cap.
    voxelSize = std::min(std::min({sizeX, sizeY, sizeZ}), *KerfManager::defVoxelSize);
    voxelSize3D = *KerfManager::defVoxelSize3D;
    if (canCusVoxelSize) {
        voxelSize = cusVoxelSize;
        voxelSize3D = Vec3(cusVoxelSize);
    }
}

void BoxObj::AddStartingSubObj() {
    if (!allSubList.empty()) return;
    // One box spans the whole lattice: a size of 2 by 1 by 0.5 with voxels of 0.5 gives 4 by 2 by
    // 1.
    allSubList.push_back({0, 0, 0, LatticeCount(sizeX, voxelSize), LatticeCount(sizeY, voxelSize),
                          LatticeCount(sizeZ, voxelSize), 0, 0, 6});
}

void BoxObj::CreateParentHolder() {
    // Set first, since the overload called next returns at once in any other state.
    connectionState = State::Disconnected;
    CreateParentHolder(false, nullptr, "Rb Parent", false);
}

void BoxObj::CreateParentHolder(bool applyForce, const CallerData* callerData, std::string_view parentHolderName,
                                bool holdKinematicUntilColliders) {
    const KerfManager* const manager = KerfManager::KerfManagerInstance();
    if (connectionState != State::Disconnected || !IsAlive() || !manager || manager->CheckExit()) return;
    isDynamic = true;
    KerfParent& parent = KerfParentRegistry::Instance().Acquire();
    parentHolder = &parent;
    parent.Owner().name = std::string(parentHolderName);
    fellInTurn = ++KerfManager::KerfManagerInstance()->kerfCurrentFallTurn;
    Rigidbody& body = *parent.rb;
    // The holder is placed on the piece's centre before the piece is attached, and attaching keeps
    // the world pose, so the piece does not jump.
    parent.Owner().SetPose(centerPos, Quat());
    // Kept kinematic while it is put together, whatever the caller asked for; the requested state
    // is set once the mass is known.
    body.SetKinematic(true);
    parent.childrenBoxes = {Ref<BoxObj>(this)};
    Owner().SetParent(&parent.Owner(), Keep::WorldPose);
    body.SetMass(KerfWorldPhysics::CalcVolume(*this));
    body.interpolation = Interpolation::Interpolate;
    body.SetKinematic(holdKinematicUntilColliders);
    if (applyForce && callerData) {
        // The direction runs from the force's origin to the centre of the piece, which pushes it
        // away.
        KerfManager::ApplyForce(&body, centerPos - callerData->forcePos, callerData->forceRange, callerData->force,
                                true, 1.0f);
    }
}

void BoxObj::BuildSpatialData(bool kdMode, int32_t cusKdMaxSubInCell) {
    const auto n = static_cast<int32_t>(allSubList.size());
    if (n == 0) return;
    const KerfManager* const manager = KerfManager::KerfManagerInstance();
    // A nonzero argument wins, then the manager's setting, then 35.
    const int32_t limit = cusKdMaxSubInCell != 0 ? cusKdMaxSubInCell : manager ? manager->kdMaxSubInCell : 35;
    DestructionPipeline::SpatialIndex index;
    // Few enough boxes share one cell that bounds them all, with the indexes in plain order. At a
    // limit of 35, 35 boxes give one cell and 36 go to the tree or grid builder.
    // GetFinalColliderGen reads a single grid cell as a reason for Coarse.
    if (n <= limit) {
        CellData cell{allSubList[0].minX,
                      allSubList[0].minY,
                      allSubList[0].minZ,
                      allSubList[0].maxX,
                      allSubList[0].maxY,
                      allSubList[0].maxZ,
                      0,
                      n};
        for (const SubBox& s : allSubList) {
            cell.minX = std::min(cell.minX, s.minX), cell.minY = std::min(cell.minY, s.minY);
            cell.minZ = std::min(cell.minZ, s.minZ), cell.maxX = std::max(cell.maxX, s.maxX);
            cell.maxY = std::max(cell.maxY, s.maxY), cell.maxZ = std::max(cell.maxZ, s.maxZ);
        }
        index.cells = {cell};
        for (int32_t i = 0; i < n; ++i) index.originalIndices.push_back(i);
    } else {
        const float ratio = canOverrideKdCellTightness ? kdCellTightnessTo
                            : manager                  ? manager->validCellFillRatio
                                                       : 0.5f;
        DestructionPipeline::FlatSubs flat = DestructionPipeline::BuildFlatSubArrays({allSubList});
        if (kdMode) {
            const Task<DestructionPipeline::SpatialIndex> build =
                DestructionPipeline::BuildKdTree(std::move(flat), {ratio}, limit, true);
            index = build.Result();
        } else {
            index = DestructionPipeline::BuildGrid(flat, limit);
        }
    }
    auto& indices = kdMode ? kdOriginalIndicesArr : gridOriginalIndicesArr;
    auto& cells = kdMode ? kdCellDataArr : gridCellDataArr;
    indices = std::move(index.originalIndices);
    cells = std::move(index.cells);
    (kdMode ? kdLeafLength : gridLeafLength) = static_cast<int32_t>(indices.size());
    (kdMode ? kdCellLength : gridCellLength) = static_cast<int32_t>(cells.size());
}

void BoxObj::CalcMesh() {
    // A lone box without a voxel model skips the mesh build; its whole faces are recorded in
    // quadRects and its present mesh stays.
    if (allSubList.size() > 1 || magicaVoxelData) {
        MeshBuildPipeline::BuildAccurate({Ref<BoxObj>(this)}, true, -1, true, false);
        return;
    }
    if (!allSubList.empty()) quadRects = MeshBuildPipeline::WholeFaces(allSubList.front());
}

void BoxObj::SetSharedMesh(MeshPtr mesh) {
    // The field is updated even when the object is no longer alive; only the filter needs a living
    // owner. Passing null clears both.
    sharedMesh = std::move(mesh);
    if (!IsAlive()) return;
    if (MeshFilter* const filter = Owner().Get<MeshFilter>()) filter->mesh = sharedMesh;
}

}  // namespace rf
