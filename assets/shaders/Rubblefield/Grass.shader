// Instanced grass: every quad of the blade mesh is cut into a few tapering strands, darker at the root and lighter
// at the tip, swayed by the wind, shrinking and thinning out towards the grass distance. Instances arrive as
// attributes: (foot, scale) and (yaw, shade). Without the culling kernel, the vertex stage drops what it would drop.
#pragma keywords _ _GRASS_WIND
#pragma keywords _ _GRASS_VERTEX_CULL
#pragma cull off
#pragma queue 2450
#include "Common.glsl"
#include "Grass/GrassCulling.glsl"

uniform float _GrassWindSpeed;
uniform float _GrassWindFreq;
uniform float _GrassWindStrength;
uniform float _GrassFadeStart;
uniform float _GrassReceiveShadows;
uniform vec4 _BaseColor;
uniform vec4 _TipColor;
uniform vec4 _DryColor;

#ifdef VERTEX
layout(location = 8) in vec4 rf_Instance0;
layout(location = 9) in vec2 rf_Instance1;

/// 1 near the camera, falling to 0 at the grass distance.
float GrassFade(vec3 foot) {
    float d = distance(foot, _GrassCameraPos.xyz);
    return 1.0 - smoothstep(_GrassFadeStart, max(_GrassMaxDist, _GrassFadeStart + 0.01), d);
}

/// The vertex in the world: turned by the instance's yaw, scaled, and bent by the wind at its top.
vec3 GrassWorld(out float height, out float fade) {
    vec3 foot = rf_Instance0.xyz;
    float scale = rf_Instance0.w;
    fade = GrassFade(foot);
    float c = cos(rf_Instance1.x), s = sin(rf_Instance1.x);
    vec3 local = rf_Position * scale * mix(0.35, 1.0, fade);
    vec3 turned = vec3(local.x * c - local.z * s, local.y, local.x * s + local.z * c);
    height = rf_Uv0.y;
#ifdef _GRASS_WIND
    float phase = _Time.y * _GrassWindSpeed + dot(foot.xz, vec2(0.37, 0.21)) * _GrassWindFreq;
    float gust = sin(phase) * 0.7 + sin(phase * 2.3 + foot.x) * 0.3;
    vec2 bend = vec2(gust, cos(phase * 0.7) * 0.4) * _GrassWindStrength * height * height * scale;
    turned.xz += bend;
    turned.y -= dot(bend, bend) * 0.5;
#endif
    return foot + turned;
}
#endif

#pass Forward
#ifdef VERTEX
out vec3 worldPos;
out vec2 uv;
flat out float shade;
out float fade;
void main() {
    float height;
    worldPos = GrassWorld(height, fade);
    uv = rf_Uv0;
    shade = rf_Instance1.y;
    gl_Position = rf_MatrixVP * vec4(worldPos, 1.0);
#ifdef _GRASS_VERTEX_CULL
    if (!GrassKeeps(rf_Instance0.xyz, rf_Instance0.w)) gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
#endif
}
#endif
#ifdef FRAGMENT
in vec3 worldPos;
in vec2 uv;
flat in float shade;
in float fade;
out vec4 color;

/// Four strands across the quad, of unequal height and lean, each narrowing to a point.
bool InStrand(vec2 p, float seed) {
    for (int i = 0; i < 4; ++i) {
        float k = float(i);
        float centre = 0.14 + 0.24 * k + (fract(seed * 7.13 + k * 0.37) - 0.5) * 0.1;
        float top = 0.45 + 0.55 * fract(seed * 3.71 + k * 0.61);
        float lean = (fract(seed * 5.3 + k * 0.83) - 0.5) * 0.5 * p.y * p.y;
        float halfWidth = 0.075 * (1.0 - p.y / top);
        if (p.y < top && abs(p.x - centre - lean) < halfWidth) return true;
    }
    return false;
}

void main() {
    if (!InStrand(uv, shade)) discard;
    // Far blades thin out by a fixed pattern rather than blend, so that they stay opaque and need no sorting.
    float dither = rf_Hash(vec3(floor(gl_FragCoord.xy), 0.0));
    if (dither > fade * 1.1) discard;
    // A material without colours of its own gets a meadow's.
    vec3 baseColor = _BaseColor.a > 0.0 ? _BaseColor.rgb : vec3(0.2, 0.34, 0.1);
    vec3 tipColor = _TipColor.a > 0.0 ? _TipColor.rgb : vec3(0.45, 0.62, 0.22);
    vec3 dryColor = _DryColor.a > 0.0 ? _DryColor.rgb : vec3(0.68, 0.64, 0.34);
    vec3 base = rf_ToLinear(baseColor);
    vec3 tip = rf_ToLinear(mix(tipColor, dryColor, smoothstep(0.55, 1.0, shade) * 0.7));
    vec3 albedo = mix(base, tip, smoothstep(0.0, 1.0, uv.y)) * (0.85 + 0.3 * shade);
    // Blades face every way: light them as a soft cover whose normal leans up, with light through the tips.
    vec3 n = normalize(vec3(0.0, 1.0, 0.0) + (vec3(shade, 0.0, 1.0 - shade) - 0.5) * 0.6);
    float shadow = _GrassReceiveShadows > 0.5 ? rf_Shadow(worldPos, n) : 1.0;
    float sun = max(dot(n, rf_SunDirection.xyz), 0.0) * 0.75 + 0.25;
    float occlusion = mix(0.45, 1.0, uv.y);
    vec3 lit = albedo * (rf_Ambient(n) * occlusion + rf_SunColor.rgb * sun * shadow * mix(0.6, 1.0, uv.y));
    color = vec4(rf_Fog(lit, worldPos), 1.0);
}
#endif

#pass ShadowCaster
#ifdef VERTEX
out vec2 uv;
void main() {
    float height, fade;
    vec3 world = GrassWorld(height, fade);
    uv = rf_Uv0;
    gl_Position = rf_MatrixVP * vec4(world, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 uv;
void main() {
    if (abs(uv.x - 0.5) > 0.4 * (1.0 - uv.y)) discard;
}
#endif

#pass DepthOnly
#ifdef VERTEX
void main() {
    float height, fade;
    gl_Position = rf_MatrixVP * vec4(GrassWorld(height, fade), 1.0);
}
#endif
#ifdef FRAGMENT
void main() {}
#endif

#pass DepthNormals
#ifdef VERTEX
out vec3 normal;
void main() {
    float height, fade;
    normal = vec3(0.0, 1.0, 0.0);
    gl_Position = rf_MatrixVP * vec4(GrassWorld(height, fade), 1.0);
}
#endif
#ifdef FRAGMENT
in vec3 normal;
out vec4 color;
void main() {
    color = vec4(normal * 0.5 + 0.5, 1.0);
}
#endif
