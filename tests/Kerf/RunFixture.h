#pragma once

#include <vector>

#include "Kerf/runtime/BoxObj.h"
#include "Kerf/runtime/KerfCaller.h"
#include "content/KerfPool.h"
#include "support/TestWorld.h"

namespace rf {

/// A running scene with the whole destruction engine, its pool and a ground, in which voxel objects start up as a
/// scene's would and hits run to their end.
class RunWorld {
public:
    /// Asynchronous cuts wait a frame at a time; with `workers` 0 a job runs when its wait first looks at it, so
    /// that the number of frames that a cut takes does not hang on how soon a worker wakes.
    explicit RunWorld(bool async = false, int workers = 0);

    /// An Anchored footing of `size` voxels whose top centre is at `top`.
    BoxObj& AddFooting(Int3 size, const Vec3& top, const Quat& rotation = {});
    /// A Connected wall that stays while it touches `footing`, standing on it.
    BoxObj& AddWall(Int3 size, BoxObj& footing, const Vec3& centre, const Quat& rotation = {});
    /// An object authored as `state`.
    BoxObj& Add(Int3 size, const Vec3& centre, KerfManager::ConnectionStateEnum state, const Quat& rotation = {});

    /// A sphere cut from the shared caller, run to its end for synchronous cuts.
    void Cut(const Vec3& centre, float radius, float strength = 0.0f);
    KerfCaller& Caller() { return *caller; }

    /// Every live voxel object, pooled ones left out.
    static std::vector<BoxObj*> LiveBoxes();

    TestWorld world;
    KerfManager* manager = nullptr;
    KerfCaller* caller = nullptr;
};

}  // namespace rf
