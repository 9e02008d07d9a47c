#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/ResidentMemory.h"
#include "app/SoakChecks.h"
#include "platform/math/Random.h"

namespace rf {

class Activity;
struct RandomAction;

struct RandomPlayerOptions {
    uint64_t seed = 0;
    float minutes = 10.0f;  ///< Of game time.
    /// 0: the player restarts now and then, as it likes. Otherwise exactly this many restarts, evenly spread over the
    /// run, each back to the first scene, with the resident memory logged at each and its growth at the end.
    int restarts = 0;
};

/// Plays the game by its real inputs, at random from a seed, and watches it: no crash, no error line, no pose that
/// is not finite, no stuck lock. The same seed makes the same choices. Only one may exist at a time.
class RandomPlayer {
public:
    explicit RandomPlayer(const RandomPlayerOptions& options);
    RandomPlayer(const RandomPlayer&) = delete;
    ~RandomPlayer();

    /// Posts this frame's input. Call before the frame runs.
    void BeforeFrame();

    /// Checks the frame that has run. False once the run is over, by its time or by a failure.
    bool AfterFrame();

    /// For what a frame threw, which ends the run.
    void Fail(const std::string& what);

    bool Failed() const { return _failed; }

private:
    bool IsTimeUp() const { return GameSeconds() >= _options.minutes * 60.0f; }
    float GameSeconds() const;
    void StartActions();
    const RandomAction* Choose(bool startsAlone);
    void Begin(const RandomAction& action);
    bool IsAvailable(const RandomAction& action) const;
    bool IsRunningAlone() const;
    /// Only with a count of restarts: the next is due once its share of the run has passed.
    bool IsRestartDue() const;
    void RestartIfDue();
    void Finish();

    RandomPlayerOptions _options;
    Random _random;
    std::string _firstScene;
    float _startedAt;
    int64_t _frame = 0;
    struct Running {
        std::unique_ptr<Activity> activity;
        int64_t startFrame;
        bool alone;
    };

    std::vector<Running> _running;
    const RandomAction* _waiting = nullptr;  ///< Chosen to run alone, once the others have ended.
    std::deque<std::string> _recent;         ///< What it did last, for the report of a failure.
    std::map<std::string_view, int> _actionCounts;
    int _restartsDone = 0;  ///< And changes of map, which also reload a scene.
    ResidentMemoryLog _memory;
    SoakChecks _checks;
    bool _failed = false;
    bool _over = false;
};

}  // namespace rf
