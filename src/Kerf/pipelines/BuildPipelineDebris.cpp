/*
 * Builds debris islands over one or more frames, in a shuffled order. Pieces collect in a batch;
 * when the frame's limit is reached, the batch gets its kd trees, meshes and colliders, is
 * reported to the caller, and the coroutine waits for the next frame. Because pooled objects can
 * be returned or reused during those waits, each one is remembered with the id that it had when
 * built. Cancellation is checked between pieces and after each wait for a batch.
 */
#include <map>

#include "Kerf/pipelines/BuildPipeline.h"
#include "Kerf/runtime/KerfOneDebris.h"
#include "platform/math/Random.h"
#include "platform/scene/SceneObject.h"

namespace rf::BuildPipeline {
namespace {

using Records = std::vector<KerfWorldPhysics::CreatedBoxDataPtr>;

/// The state of one debris run, shared by its batches.
struct DebrisRun {
    std::vector<CreateBoxObjDataPtr> sources;
    CallerDataPtr callerData;
    BatchCallback batchCallback;
    std::shared_ptr<bool> cancellationToken;
    bool sync = true;
    // One record per source at the source's index. It grows through the whole run and is not reset
    // between batches.
    Records perBoxCreatedLists;
    std::vector<Ref<BoxObj>> batchCreatedBoxes;
    // Parallel to `batchCreatedBoxes`: the unique id of each object when it was built. The two
    // lists have to be changed together.
    std::vector<int32_t> batchLives;
    std::vector<Ref<KerfOneDebris>> batchOneDebris;
    // Leads from an object to the index of its source. A recycled object overwrites its old entry
    // when it is built again.
    std::map<const BoxObj*, size_t> boxOwner;
    int32_t processedThisFrame = 0;

    std::vector<Ref<KerfOneDebris>> allOneDebrisList;

    bool Cancelled() const { return cancellationToken && *cancellationToken; }

    /// Pieces that went back to the pool before their batch was flushed leave the batch.
    void DropPooled() {
        // Runs backwards, because erasing moves the later entries down.
        for (size_t i = batchCreatedBoxes.size(); i-- > 0;) {
            const BoxObj* const box = batchCreatedBoxes[i].Get();
            // The id test catches an object that was returned and handed out again: it is not
            // pooled, but it now belongs to someone else.
            if (!box || box->pooled || box->uniqueId != batchLives[i]) {
                batchCreatedBoxes.erase(batchCreatedBoxes.begin() + static_cast<std::ptrdiff_t>(i));
                batchLives.erase(batchLives.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        std::erase_if(batchOneDebris, [](const Ref<KerfOneDebris>& d) { return !d || d->pooled; });
    }

    /// Voxel objects built but never flushed are inactive and unfinished: they go back rather than leak.
    void ReturnUnflushed() {
        // Recycled objects are dropped first, so that an object already in use elsewhere is not
        // sent back to the pool.
        DropPooled();
        for (const Ref<BoxObj>& box : batchCreatedBoxes) {
            if (box) box->ReturnToPool();
        }
        batchCreatedBoxes.clear();
        batchLives.clear();
    }

    Task<> FlushBatch(float progress, bool lastBatch) {
        // An empty batch ends here, without a callback and without waiting a frame.
        if (batchCreatedBoxes.empty() && batchOneDebris.empty()) co_return;
        DropPooled();
        // Copies, so that the steps after each wait work on a fixed set of pieces.
        const std::vector<Ref<BoxObj>> objects = batchCreatedBoxes;
        const std::vector<Ref<KerfOneDebris>> cubes = batchOneDebris;
        // The trees are finished before BuildPost starts on the same objects.
        const Task<> kd = BuildNewKdTree(objects, sync);
        co_await kd;
        const Task<> post = BuildPost(objects, true, callerData);
        co_await post;
        if (batchCallback) {
            Records records;
            std::vector<size_t> seen;
            for (const Ref<BoxObj>& box : objects) {
                const auto owner = box ? boxOwner.find(box.Get()) : boxOwner.end();
                // Several pieces of one source yield a single record. That record lists all of the
                // source's objects so far, not just this batch's. Cubes have no owner entry and
                // reach the callback in their own list.
                if (owner == boxOwner.end() || std::ranges::find(seen, owner->second) != seen.end()) continue;
                seen.push_back(owner->second);
                records.push_back(perBoxCreatedLists[owner->second]);
            }
            batchCallback(records, cubes, progress);
        }
        batchCreatedBoxes.clear(), batchLives.clear(), batchOneDebris.clear();
        processedThisFrame = 0;
        // The last batch skips the wait, so the run ends in the frame in which its work is done.
        if (!lastBatch) co_await Wait::NextFrame();
    }
};

// Each pair is a source index and an island index, so shuffling moves two numbers rather than
// lists of sub-boxes.
std::vector<std::pair<size_t, size_t>> ShuffledIslands(const IslandSubs& allSubIsland) {
    std::vector<std::pair<size_t, size_t>> pending;
    for (size_t s = 0; s < allSubIsland.size(); ++s) {
        for (size_t i = 0; i < allSubIsland[s].size(); ++i) pending.emplace_back(s, i);
    }
    // A new order every time: the same cut never throws the same pieces first. The order comes from the game's own
    // generator, which --seed sets, so that a seeded run plays the same twice.
    Random& random = Random::Shared();
    for (size_t n = pending.size(); n >= 2; --n) {
        // The upper bound is exclusive, so the pick is one of the first n entries, possibly the
        // last of them, which then stays in place.
        const auto pick = static_cast<size_t>(random.Range(0, static_cast<int>(n)));
        std::swap(pending[pick], pending[n - 1]);
    }
    return pending;
}

}  // namespace

Task<Records> CreateDebris(std::vector<CreateBoxObjDataPtr> createBoxDataArr, IslandSubs allSubIsland,
                           CallerDataPtr callerData, BatchCallback batchCallback, OneDebrisCallback oneDebrisCallback,
                           std::shared_ptr<bool> cancelled) {
    const KerfManager* const manager = KerfManager::KerfManagerInstance();
    auto run = std::make_shared<DebrisRun>();
    run->sources = createBoxDataArr, run->callerData = callerData;
    run->batchCallback = std::move(batchCallback), run->cancellationToken = std::move(cancelled);
    run->sync = !(manager && manager->asyncDebris);
    // The arguments are taken by value, so they stay alive in the coroutine across this wait and
    // the later ones.
    if (!run->sync) co_await Wait::NextFrame();
    for (const CreateBoxObjDataPtr& source : createBoxDataArr) {
        auto record = std::make_shared<KerfWorldPhysics::CreatedBoxData>();
        record->SourceBox = source->SourceBox;
        run->perBoxCreatedLists.push_back(std::move(record));
    }
    // Checked again after the wait, as a stop request may have arrived or the manager may be gone.
    if (run->Cancelled() || !KerfManager::KerfManagerInstance()) co_return Records{};
    const std::vector<std::pair<size_t, size_t>> pending = ShuffledIslands(allSubIsland);
    const auto total = static_cast<int32_t>(pending.size());
    const std::vector<float> delays =
        KerfManager::CanReturnDebris() ? CalculateReturnDelays(total, true) : std::vector<float>{};
    // A limit of 0 means no limit, so that everything goes into one batch.
    const int32_t perFrame = manager && manager->maxDebrisPerFrame != 0 ? manager->maxDebrisPerFrame : 2147483647;
    int32_t built = 0;
    // BuildBaseBoxObj returns null for a cube, so this callback is how cubes enter the batch.
    const OneDebrisCallback cube = [run, oneDebrisCallback](KerfOneDebris& debris) {
        run->batchOneDebris.emplace_back(&debris);
        run->allOneDebrisList.emplace_back(&debris);
        if (oneDebrisCallback) oneDebrisCallback(debris);
    };
    for (const auto& [s, i] : pending) {
        if (run->Cancelled()) break;
        // With a limit of 10 and 25 pieces, batches are flushed before the 11th and the 21st
        // piece, with progress 0.4 and 0.8. The last 5 follow after the loop with 1.0. An empty
        // batch is not flushed, even at the limit.
        if (run->processedThisFrame >= perFrame && (!run->batchCreatedBoxes.empty() || !run->batchOneDebris.empty())) {
            const float progress = total == 0 ? 1.0f : static_cast<float>(built) / static_cast<float>(total);
            const Task<> flush = run->FlushBatch(progress, false);
            co_await flush;
            if (run->Cancelled() || !KerfManager::KerfManagerInstance()) break;
        }
        // Building rebases the sub-boxes in place, so it works on a copy and the island list keeps
        // the source's coordinates.
        std::vector<SubBox> copy = allSubIsland[s][i];
        const SubIslandPosAndSizeData bounds = GetListSubObjPosAndSize(copy, *createBoxDataArr[s]);
        const bool canReturn = !delays.empty();
        // `built` goes up once per island, whatever came of it, so it stays below the number of
        // delays. The delays were shuffled separately from the islands.
        const float delay = canReturn ? delays[static_cast<size_t>(built)] : 0.0f;
        if (BoxObj* const box =
                BuildBaseBoxObj(*createBoxDataArr[s], copy, bounds, canReturn, *callerData, delay, true, cube)) {
            run->perBoxCreatedLists[s]->CreatedKerfs.emplace_back(box);
            run->batchCreatedBoxes.emplace_back(box);
            // Noted at once, before a wait can let the object be recycled under a new id.
            run->batchLives.push_back(box->uniqueId);
            run->boxOwner[box] = s;
        }
        ++run->processedThisFrame;
        ++built;
    }
    // A stop inside the loop can leave a batch half filled, and its voxel objects have no meshes
    // or colliders yet.
    if (run->Cancelled()) {
        run->ReturnUnflushed();
        co_return Records{};
    }
    const Task<> last = run->FlushBatch(1.0f, true);
    co_await last;
    // A stop during the last flush also gives an empty result, although that batch has already
    // been completed.
    if (run->Cancelled()) co_return Records{};
    co_return run->perBoxCreatedLists;
}

}  // namespace rf::BuildPipeline
