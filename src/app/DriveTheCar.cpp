/*
 * Plays one trip in the car by posting key events and turning the view. Each Step first lifts the
 * keys tapped in the step before, then gives up, walks towards the car or drives it, and returns
 * false when the trip is over. What is held down is remembered between steps, so that a key is
 * posted only when its state changes.
 */
#include <algorithm>
#include <utility>

#include "app/RandomActions.h"
#include "app/RandomTrip.h"
#include "foundation/composition/SceneReferences.h"
#include "gameplay/vehicles/VehicleInteractable.h"
#include "platform/input/Input.h"

namespace rf {
namespace {

/// Walk up to the car, look at it and press the interact key; then drive about on random keys, and get out.
class CarTrip final : public Activity {
public:
    // The fields are set in the order they are declared, so the length (2 to 15 seconds at 60
    // frames a second) is drawn before the seed. Swapping the two would change the trip that a
    // given seed plays.
    explicit CarTrip(Random& random) : _driveFrames(random.Range(120, 900)), _seed(random.Next()) {}

    bool Step(int frame) override {
        for (const Key key : std::exchange(_tapped, {})) Input::Post(KeyEvent{key, false});
        if (frame == 0) _car = SceneObject::FindAny<VehicleInteractable>();
        const SceneReferences* const references = SceneObject::FindAny<SceneReferences>();
        VehicleInteractable* const car = _car;
        if (!car || !references || !references->ViewTransform() || frame > giveUpFrames) return Release();
        // Once driving has begun the trip stays in Drive; after getting out, Approach would walk
        // back and press the key again.
        return car->IsEntered() || _drivenFrom >= 0 ? Drive(frame, *car)
                                                    : Approach(frame, *references->ViewTransform(), *car);
    }

private:
    static constexpr int giveUpFrames = 60 * 40;
    static constexpr float reach = 2.6f;

    bool Approach(int frame, const SceneObject& view, const VehicleInteractable& car) {
        const Vec3 centre = car.Owner().Position();
        Hand::TurnTowards(view, centre);
        const float distance = std::hypot(centre.x - view.Position().x, centre.z - view.Position().z);
        SetKey(Key::W, distance > reach);
        // The key is tried from 3.1 while W goes up only at 2.6, so at 2.9 the walker still closes
        // in between tries.
        if (distance <= reach + 0.5f && frame % 30 == 0) Tap(Key::E);
        return true;
    }

    bool Drive(int frame, const VehicleInteractable& car) {
        if (_drivenFrom < 0) _drivenFrom = frame;
        const int driven = frame - _drivenFrom;
        if (driven % 45 == 0) {
            Random choice(_seed + static_cast<uint64_t>(driven));
            SetKey(Key::W, choice.Value() < 0.7f);
            SetKey(Key::S, choice.Value() < 0.15f);
            // One draw serves both keys, so A and D never go down together: 0.2 holds A, 0.5
            // neither, 0.9 D.
            const float steer = choice.Value();
            SetKey(Key::A, steer < 0.3f);
            SetKey(Key::D, steer > 0.7f);
            SetKey(Key::Space, choice.Value() < 0.1f);
        }
        if (driven == _driveFrames) {
            ReleaseKeys();
            Tap(Key::E);
        }
        // Done once the car has let the player out, or when it would not.
        return driven < _driveFrames + 1 || (car.IsEntered() && driven < _driveFrames + 120);
    }

    void SetKey(Key key, bool down) {
        const auto held = std::ranges::find(_held, key);
        if (down == (held != _held.end())) return;
        Input::Post(KeyEvent{key, down});
        if (down) {
            _held.push_back(key);
        } else {
            _held.erase(held);
        }
    }

    /// Down now, up in the next frame, as a player's press would be.
    void Tap(Key key) {
        Input::Post(KeyEvent{key, true});
        _tapped.push_back(key);
    }

    void ReleaseKeys() {
        // Loops over a copy, as SetKey erases from _held.
        for (const Key key : std::vector(_held)) SetKey(key, false);
    }

    bool Release() {
        ReleaseKeys();
        return false;
    }

    Ref<VehicleInteractable> _car;
    std::vector<Key> _held;
    std::vector<Key> _tapped;
    int _driveFrames;
    int _drivenFrom = -1;
    uint64_t _seed;
};

}  // namespace

std::unique_ptr<Activity> DriveTheCar(Random& random) {
    return std::make_unique<CarTrip>(random);
}

}  // namespace rf
