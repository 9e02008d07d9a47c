// What both voxel forms share: the quality keywords, the per-material detail, and the dissolve of a piece that is
// going back to its pool.
#include "Common.glsl"

uniform float _PoolFadeStartTime;
uniform float _PoolFadeDuration;  // 0 while the piece is not fading.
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

/// Detail that tells the materials apart up close: mortar, grain, brushing.
vec3 VoxelDetail(vec3 albedo, int type, vec3 p, vec3 n) {
#ifdef _MATERIAL_ATLAS
    vec3 a = abs(n);
    vec2 q = a.x > 0.5 ? p.zy : (a.y > 0.5 ? p.xz : p.xy);
    if (type == 6) {  // Bricks: 0.25 by 0.1 m, every other row shifted, in mortar.
        float row = floor(q.y / 0.1);
        vec2 b = vec2(fract((q.x + row * 0.125) / 0.25), fract(q.y / 0.1));
        float mortar = step(b.x, 0.06) + step(b.y, 0.12);
        albedo = mix(albedo, vec3(0.75, 0.72, 0.66), clamp(mortar, 0.0, 1.0));
    } else if (type == 1) {  // Wood: grain along the planks.
        albedo *= 0.88 + 0.12 * sin(q.y * 90.0 + sin(q.x * 7.0) * 3.0);
    } else if (type == 2) {  // Metal: brushed.
        albedo *= 0.94 + 0.06 * rf_Hash(vec3(floor(q.y * 300.0), 0.0, 1.0));
    } else if (type == 4) {  // Stone: speckled.
        albedo *= 0.9 + 0.1 * rf_Hash(floor(p * 60.0));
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
