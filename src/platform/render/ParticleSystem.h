#pragma once

#include <vector>

#include "platform/math/Curve.h"
#include "platform/math/Random.h"
#include "platform/render/Renderer.h"

namespace rf {

/// A value drawn evenly between two bounds; equal bounds give a constant.
struct MinMax {
    float min = 0.0f;
    float max = 0.0f;

    MinMax() = default;
    MinMax(float value) : min(value), max(value) {}
    MinMax(float min, float max) : min(min), max(max) {}
    float Sample(Random& random) const { return random.Range(min, max); }
};

enum class SimulationSpace : uint8_t { Local, World };
enum class EmitterShape : uint8_t { Sphere, Hemisphere, Cone, Box };

/// Particles simulated on the CPU and drawn as camera-facing quads with the renderer's material.
class ParticleSystem : public Renderer {
public:
    struct MainModule {
        float duration = 1.0f;
        bool loop = false;
        bool playOnAwake = true;
        MinMax startLifetime{1.0f};
        MinMax startSpeed{5.0f};
        MinMax startSize{0.1f};
        MinMax startRotation{0.0f, 360.0f};  ///< Degrees.
        Color startColor = colors::white;
        Color startColorAlternative = colors::white;  ///< Each particle takes a colour between the two.
        float gravityModifier = 0.0f;
        float drag = 0.0f;  ///< Share of speed lost each second.
        SimulationSpace simulationSpace = SimulationSpace::World;
        int maxParticles = 1000;
    };
    struct Burst {
        float time = 0.0f;
        int count = 10;
    };
    struct EmissionModule {
        float rateOverTime = 10.0f;
        std::vector<Burst> bursts;
    };
    struct ShapeModule {
        EmitterShape shape = EmitterShape::Cone;
        float radius = 0.1f;
        float angle = 25.0f;  ///< Of the cone, in degrees, about the object's +z.
        Vec3 boxSize{1.0f};
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    bool useColorOverLifetime = false;
    Gradient colorOverLifetime;  ///< Multiplies the start colour, alpha included.
    bool useSizeOverLifetime = false;
    Curve sizeOverLifetime;  ///< Multiplies the start size, over the lifetime from 0 to 1.
    uint64_t seed = 0;

    /// Each of these reaches the systems below this one too, unless told otherwise.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    void Clear(bool withChildren = true);
    /// Playing, or with particles still alive.
    bool IsAlive(bool withChildren = true) const;
    bool IsPlaying() const { return _playing; }

    /// Emits at once, playing or not.
    void Emit(int count);
    int ParticleCount() const { return static_cast<int>(_particles.size()); }

    Bounds WorldBounds() const override;
    const Mesh* PrepareMesh(const CameraView& view, Mat4& localToWorld) override;

    void OnEnable() override;
    void OnUpdate() override;

private:
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age;
        float lifetime;
        float size;
        float rotation;
        Color color;
    };

    std::vector<ParticleSystem*> Family(bool withChildren) const;
    void Simulate(float delta);
    void EmitOne();
    Vec3 SpawnPoint(Vec3& direction);

    std::vector<Particle> _particles;
    Random _random;
    float _time = 0.0f;
    float _emitDebt = 0.0f;
    size_t _nextBurst = 0;
    bool _playing = false;
    bool _seeded = false;
    Bounds _bounds;
    MeshPtr _mesh = std::make_shared<Mesh>();
    std::vector<StandardVertex> _vertices;
    std::vector<uint32_t> _indices;
};

}  // namespace rf
