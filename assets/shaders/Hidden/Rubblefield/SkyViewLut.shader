// The sky-view table: single scattering marched along each direction from the viewer, with all higher orders from
// the multiple-scattering table. The sun is where the sky shows it, at full strength; the sky shader dims the night.
#pragma cull off
#pragma zwrite off
#pragma ztest always
#include "Common.glsl"
#include "Atmosphere.glsl"
#include "FullScreen.glsl"

uniform vec4 _SunDirAstr;
uniform vec4 _AerialPerspectiveVoxelSize;  // Set with the tables; this sky has no aerial perspective volume.

#ifdef FRAGMENT
out vec4 color;

const int steps = 30;
const vec3 groundAlbedo = vec3(0.3);

/// Distance to a sphere about the planet's centre, or -1 for a miss.
float DistanceToSphere(float r, float mu, float radius) {
    float b = r * mu;
    float d = b * b - r * r + radius * radius;
    if (d < 0.0) return -1.0;
    float root = sqrt(d);
    float near = -b - root;
    return near > 0.0 ? near : -b + root;
}

float RayleighPhase(float c) {
    return 3.0 / (16.0 * atmoPi) * (1.0 + c * c);
}

float MiePhase(float c) {
    const float g = 0.8;
    float k = 3.0 / (8.0 * atmoPi) * (1.0 - g * g) / (2.0 + g * g);
    return k * (1.0 + c * c) / pow(1.0 + g * g - 2.0 * g * c, 1.5);
}

vec3 TowardsSun() {
    vec3 sun = _SunDirAstr.xyz;
    return dot(sun, sun) > 1e-6 ? normalize(sun) : rf_SunDirection.xyz;
}

void main() {
    // The view in the sun's frame: the sun lies in the x-y plane, at azimuth 0.
    float azimuth = uv.x * atmoPi;
    float v = uv.y * 2.0 - 1.0;
    float elevation = sign(v) * v * v * 0.5 * atmoPi;
    vec3 view = vec3(cos(elevation) * cos(azimuth), sin(elevation), cos(elevation) * sin(azimuth));
    vec3 world = TowardsSun();
    vec3 sun = vec3(length(world.xz), world.y, 0.0);

    float r = atmoGround + atmoViewHeight;
    vec3 origin = vec3(0.0, r, 0.0);
    float toGround = DistanceToSphere(r, view.y, atmoGround);
    bool hitsGround = view.y < 0.0 && toGround > 0.0;
    float length_ = hitsGround ? toGround : DistanceToSphere(r, view.y, atmoTop);
    float dt = length_ / float(steps);
    float cosine = dot(view, sun);
    float phaseR = RayleighPhase(cosine), phaseM = MiePhase(cosine);

    vec3 luminance = vec3(0.0), throughput = vec3(1.0);
    for (int i = 0; i < steps; ++i) {
        vec3 p = origin + view * ((float(i) + 0.5) * dt);
        float radius = length(p);
        float height = max(radius - atmoGround, 0.0);
        vec3 rayleigh = atmoRayleigh * exp(-height / atmoRayleighHeight);
        float mie = atmoMie * exp(-height / atmoMieHeight);
        float ozone = max(0.0, 1.0 - abs(height - 0.025) / 0.015);
        vec3 extinction = rayleigh + vec3((atmoMie + atmoMieAbsorption) * exp(-height / atmoMieHeight)) +
                          atmoOzone * ozone;
        float sunMu = dot(p, sun) / radius;
        vec3 sunLight = AtmoTransmittance(radius, sunMu);
        vec3 multiple = AtmoMultipleScattering(radius, sunMu);
        vec3 scattered = rayleigh * (sunLight * phaseR + multiple) + mie * (sunLight * phaseM + multiple);
        vec3 segment = exp(-extinction * dt);
        luminance += throughput * scattered * (1.0 - segment) / max(extinction, vec3(1e-6));
        throughput *= segment;
    }
    if (hitsGround) {
        vec3 ground = normalize(origin + view * length_);
        float lit = max(dot(ground, sun), 0.0);
        luminance += throughput * AtmoTransmittance(atmoGround, dot(ground, sun)) * lit * groundAlbedo / atmoPi;
    }
    color = AtmoEncode(luminance * atmoLuminanceScale);
}
#endif
