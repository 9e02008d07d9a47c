/*
 * Emits, moves and draws particles, all from one list per system. Each update, Simulate advances
 * the clock, lets bursts and the steady rate call EmitOne, then ages and moves the particles,
 * drops the expired ones and measures the bounds anew. PrepareMesh later turns the survivors into
 * quads for one view, in the space they were simulated in. Playing governs only the timed
 * emission: a stopped system goes on moving the particles it has until they expire.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/core/Time.h"
#include "platform/math/Rotation.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

constexpr Vec3 gravity{0.0f, -9.81f, 0.0f};

}  // namespace

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) const {
    // The cast lets const callers share this list; IsAlive only reads through it.
    if (!withChildren) return {const_cast<ParticleSystem*>(this)};
    return Owner().GetAllInChildren<ParticleSystem>(Inactive::Include);
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* system : Family(withChildren)) {
        // A system that is already playing keeps its clock, its place among the bursts and its
        // fraction of a particle; only a stopped one starts over. Living particles stay in either
        // case.
        if (!system->_playing) {
            system->_time = 0.0f;
            system->_nextBurst = 0;
            system->_emitDebt = 0.0f;
        }
        system->_playing = true;
    }
}

void ParticleSystem::Stop(bool withChildren) {
    for (ParticleSystem* system : Family(withChildren)) system->_playing = false;
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* system : Family(withChildren)) system->_particles.clear();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    // A playing effect is asked every poll, and its own system is the first of its family.
    if (_playing || !_particles.empty()) return true;
    if (!withChildren) return false;
    for (const ParticleSystem* system : Family(withChildren)) {
        if (system->_playing || !system->_particles.empty()) return true;
    }
    return false;
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    // Without the children, since each system below decides by its own playOnAwake when it is
    // enabled.
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnUpdate() {
    Simulate(Time::Delta());
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

Vec3 ParticleSystem::SpawnPoint(Vec3& direction) {
    switch (shape.shape) {
        case EmitterShape::Sphere:
        case EmitterShape::Hemisphere: {
            direction = _random.OnUnitSphere();
            if (shape.shape == EmitterShape::Hemisphere) direction.z = std::abs(direction.z);
            // Volume grows with the cube of the radius, so the cube root spreads the points evenly
            // through the ball instead of crowding its centre.
            return direction * shape.radius * std::cbrt(_random.Value());
        }
        case EmitterShape::Box:
            direction = axis::forward;
            return (Vec3(_random.Value(), _random.Value(), _random.Value()) - 0.5f) * shape.boxSize;
        default: {
            // One disc point gives both the place on the base and the lean, so particles fan
            // outwards: the centre goes straight along +z, and the rim leans by the full angle.
            // The clamp keeps the tangent finite short of 90 degrees.
            const Vec2 disc = _random.InsideUnitCircle();
            const float spread = std::tan(glm::radians(glm::clamp(shape.angle, 0.0f, 89.0f)));
            direction = Normalized(Vec3(disc * spread, 1.0f));
            return Vec3(disc * shape.radius, 0.0f);
        }
    }
}

void ParticleSystem::EmitOne() {
    // At the limit the particle is dropped, not put off: Simulate pays its debt for it all the
    // same.
    if (int(_particles.size()) >= main.maxParticles) return;
    // Seeded when first needed: the seed may be set after the component is added.
    if (!_seeded) {
        // A seed of 0 means none was chosen, and the object's id gives one instead.
        _random = Random(seed ? seed : Id() * 0x9e3779b97f4a7c15ull);
        _seeded = true;
    }
    Vec3 direction;
    Vec3 position = SpawnPoint(direction);
    Vec3 velocity = direction * main.startSpeed.Sample(_random);
    if (main.simulationSpace == SimulationSpace::World) {
        position = Owner().TransformPoint(position);
        velocity = Owner().TransformDirection(velocity);
    }
    const float mix = _random.Value();
    const Color color = main.startColor * (1.0f - mix) + main.startColorAlternative * mix;
    // The least lifetime keeps PrepareMesh from dividing by zero.
    _particles.push_back({position, velocity, 0.0f, std::max(main.startLifetime.Sample(_random), 1e-3f),
                          main.startSize.Sample(_random), glm::radians(main.startRotation.Sample(_random)), color});
}

void ParticleSystem::Simulate(float delta) {
    if (_playing) {
        _time += delta;
        // Fractions carry over between updates: at 10 a second and steps of 0.016 s the debt grows
        // by 0.16, so the seventh step reaches 1.12, emits one and keeps 0.12.
        _emitDebt += emission.rateOverTime * delta;
        // Bursts must be listed in order of time, because the first one still to come ends the
        // loop. This runs before the clock wraps, so that a burst near the end of the duration is
        // not missed.
        for (; _nextBurst < emission.bursts.size() && emission.bursts[_nextBurst].time <= _time; ++_nextBurst) {
            Emit(emission.bursts[_nextBurst].count);
        }
        for (; _emitDebt >= 1.0f; _emitDebt -= 1.0f) EmitOne();
        if (_time >= main.duration) {
            if (main.loop) {
                // Keeps the overshoot, so that loops do not drift: 1.02 s of a 1 s duration goes
                // on from 0.02.
                _time = std::fmod(_time, std::max(main.duration, 1e-3f));
                _nextBurst = 0;
            } else {
                _playing = false;
            }
        }
    }
    const Vec3 fall = gravity * main.gravityModifier * delta;
    // Held at zero, so that strong drag over a long step stops a particle rather than turning it
    // back.
    const float keep = std::max(0.0f, 1.0f - main.drag * delta);
    _bounds = Bounds::Empty();
    std::erase_if(_particles, [&](Particle& particle) {
        particle.age += delta;
        particle.velocity = (particle.velocity + fall) * keep;
        particle.position += particle.velocity * delta;
        return particle.age >= particle.lifetime;
    });
    for (const Particle& particle : _particles)
        _bounds.Encapsulate(Bounds::FromCenter(particle.position, Vec3(particle.size)));
    if (main.simulationSpace == SimulationSpace::Local && !_particles.empty())
        _bounds = _bounds.Transformed(Owner().LocalToWorld());
}

Bounds ParticleSystem::WorldBounds() const {
    // Without particles the bounds are the empty ones Simulate starts from, so a point at the
    // object takes their place.
    return _particles.empty() ? Bounds::FromCenter(Owner().Position(), Vec3(0.0f)) : _bounds;
}

const Mesh* ParticleSystem::PrepareMesh(const CameraView& view, Mat4& localToWorld) {
    if (_particles.empty()) return nullptr;
    localToWorld = main.simulationSpace == SimulationSpace::World ? Mat4(1.0f) : Owner().LocalToWorld();
    Vec3 right = view.right, up = view.up;
    if (main.simulationSpace == SimulationSpace::Local) {
        // The vertices are in the object's frame here, so the camera's axes must be too for the
        // quads to face it once localToWorld is applied.
        right = Owner().InverseTransformDirection(right), up = Owner().InverseTransformDirection(up);
    }
    _vertices.clear();
    _indices.clear();
    for (const Particle& particle : _particles) {
        const float t = particle.age / particle.lifetime;
        // Half the size, since the corners lie that far to either side of the centre.
        const float size = particle.size * (useSizeOverLifetime ? sizeOverLifetime.Evaluate(t) : 1.0f) * 0.5f;
        const Color color = useColorOverLifetime ? particle.color * colorOverLifetime.Evaluate(t) : particle.color;
        const Color32 packed = Color32::From(color);
        const float c = std::cos(particle.rotation) * size, s = std::sin(particle.rotation) * size;
        const Vec3 a = right * c + up * s, b = up * c - right * s;
        const uint32_t first = uint32_t(_vertices.size());
        _vertices.push_back({particle.position - a - b, -view.forward, {0, 0}, packed});
        _vertices.push_back({particle.position - a + b, -view.forward, {0, 1}, packed});
        _vertices.push_back({particle.position + a - b, -view.forward, {1, 0}, packed});
        _vertices.push_back({particle.position + a + b, -view.forward, {1, 1}, packed});
        for (const uint32_t i : {0u, 1u, 2u, 2u, 1u, 3u}) _indices.push_back(first + i);
    }
    const Bounds bounds = _bounds;
    // Copies are handed over because Set takes its buffers for good; the members keep their room
    // for the next call.
    _mesh->Set(std::vector<StandardVertex>(_vertices), std::vector<uint32_t>(_indices), &bounds);
    return _mesh.get();
}

}  // namespace rf
