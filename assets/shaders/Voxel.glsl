// What both voxel forms share: the quality keywords, the per-material detail, and the dissolve of a piece that is
// going back to its pool.
#include "Common.glsl"

uniform float _PoolFadeStartTime;
uniform float _PoolFadeDuration;  // 0 while the piece is not fading.
// Only a piece that is fading pays for the fade: the others draw without it, with nothing discarded.
#pragma keyword_property _POOL_FADE_ON _PoolFadeDuration
uniform float _PoolFadeSeed;
uniform vec4 _BaseColor;  // A tint that debugging tools set; unset (all zero) leaves the colours as they are.

#ifdef VERTEX
out vec3 worldPos;
out vec3 localPos;
out vec3 worldNormal;
out vec2 planarUv;
void VoxelVertex() {
    vec4 world = rf_ObjectToWorld * vec4(rf_Position, 1.0);
    worldPos = world.xyz;
    localPos = rf_Position;
    worldNormal = normalize(mat3(rf_ObjectToWorld) * rf_Normal);
    planarUv = rf_Uv1;
    gl_Position = rf_MatrixVP * world;
}
#endif

#ifdef FRAGMENT
in vec3 worldPos;
in vec3 localPos;
in vec3 worldNormal;
in vec2 planarUv;

/// Discards what the fade has eaten, in blocks that move with the piece; returns the glow of the eating edge.
float VoxelDissolve() {
#ifdef _POOL_FADE_ON
    if (_PoolFadeDuration > 0.0) {
        float progress = clamp((_Time.y - _PoolFadeStartTime) / _PoolFadeDuration, 0.0, 1.0);
        float n = rf_Hash(floor(localPos * 40.0) + vec3(_PoolFadeSeed * 37.0));
        if (n < progress) discard;
        return 1.0 - smoothstep(progress, progress + 0.12, n);
    }
#endif
    return 0.0;
}

#ifdef _MATERIAL_ATLAS
/// How much of a pixel's footprint `width` (in repeats) a pulse covers that fills the first `pulse` of every repeat:
/// the exact box filter of a line pattern, so that lines thinner than a pixel fade to their share of the surface
/// instead of shimmering.
float FilteredPulse(float x, float width, float pulse) {
    float w = max(width, 1e-4);
    float a = x - 0.5 * w, b = x + 0.5 * w;
    float below = floor(a) * pulse + min(fract(a), pulse);
    float above = floor(b) * pulse + min(fract(b), pulse);
    return clamp((above - below) / w, 0.0, 1.0);
}

/// 1 while a pattern of `cellsPerPixel` cells shows whole, falling as more of its cells share a pixel: the random
/// cells' average is the pattern's mean.
float DetailShown(float cellsPerPixel) {
    return 1.0 / max(cellsPerPixel, 1.0);
}
#endif

/// Detail that tells the materials apart up close: mortar, grain, brushing. Each fades to its mean where its lines
/// or cells grow finer than the pixels, so that a distant wall stays steady.
vec3 VoxelDetail(vec3 albedo, int type, vec3 p, vec3 n) {
#ifdef _MATERIAL_ATLAS
    vec3 a = abs(n);
    vec2 q = a.x > 0.5 ? p.zy : (a.y > 0.5 ? p.xz : p.xy);
    vec2 footprint = fwidth(q);
    if (type == 6) {  // Bricks: 0.25 by 0.1 m, every other row shifted, in mortar.
        float row = floor(q.y / 0.1);
        float joints = FilteredPulse((q.x + row * 0.125) / 0.25, footprint.x / 0.25, 0.06);
        float beds = FilteredPulse(q.y / 0.1, footprint.y / 0.1, 0.12);
        float mortar = joints + beds - joints * beds;
        albedo = mix(albedo, vec3(0.75, 0.72, 0.66), mortar);
    } else if (type == 1) {  // Wood: grain along the planks.
        float phase = 90.0 * footprint.y + 21.0 * footprint.x;
        albedo *= 0.88 + 0.12 * sin(q.y * 90.0 + sin(q.x * 7.0) * 3.0) * clamp(1.0 - phase / 6.2831853, 0.0, 1.0);
    } else if (type == 2) {  // Metal: brushed.
        albedo *= mix(0.97, 0.94 + 0.06 * rf_Hash(vec3(floor(q.y * 300.0), 0.0, 1.0)), DetailShown(300.0 * footprint.y));
    } else if (type == 4) {  // Stone: speckled.
        vec3 cells = fwidth(p) * 60.0;
        albedo *= mix(0.95, 0.9 + 0.1 * rf_Hash(floor(p * 60.0)), DetailShown(max(cells.x, max(cells.y, cells.z))));
    }
#endif
    return albedo;
}

vec3 VoxelNormal(vec3 n) {
#ifdef _TRIPLANAR_NORMALS
    vec3 jitter = vec3(rf_Hash(floor(worldPos * 20.0)), rf_Hash(floor(worldPos * 20.0) + 3.1), 0.0) - 0.5;
    return normalize(n + (jitter - n * dot(jitter, n)) * 0.06);
#else
    return n;
#endif
}

/// The lit colour of a voxel surface, with fog, ready to write.
vec4 VoxelColor(vec3 albedo, int type, float metallic, float smoothness) {
    float edge = VoxelDissolve();
    vec3 n = VoxelNormal(normalize(worldNormal));
    albedo = VoxelDetail(albedo, type, worldPos, n);
    if (_BaseColor != vec4(0.0)) albedo *= _BaseColor.rgb;
#ifdef _POTATO_MODE
    vec3 lit = albedo * (rf_Ambient(n) + rf_SunColor.rgb * max(dot(n, rf_SunDirection.xyz), 0.0));
#else
    vec3 lit = rf_Shade(albedo, n, worldPos, metallic, smoothness, rf_Shadow(worldPos, n));
#endif
    lit += vec3(2.0, 0.9, 0.3) * edge;
    return vec4(rf_Fog(lit, worldPos), 1.0);
}
#endif
