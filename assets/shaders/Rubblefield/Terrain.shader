// Painted ground: four layers blended by the control map's channels, each a colour over a tiled texture, with a
// broad variation of brightness so that a large field does not read as one flat colour.
#pragma keywords _ _POTATO_MODE
#pragma keywords _ _NO_SUN_SHADOWS _ONE_SUN_CASCADE
#pragma keywords _ _HARD_SUN_SHADOWS
#include "Common.glsl"

uniform sampler2D _Control;
uniform sampler2D _Layer0Tex;
uniform sampler2D _Layer1Tex;
uniform sampler2D _Layer2Tex;
uniform sampler2D _Layer3Tex;
uniform vec4 _Layer0Color;
uniform vec4 _Layer1Color;
uniform vec4 _Layer2Color;
uniform vec4 _Layer3Color;
uniform vec4 _LayerTiling;  // Repeats per metre of each layer.

#pass Forward
#ifdef VERTEX
out vec3 worldPos;
out vec3 worldNormal;
out vec2 uv;
void main() {
    vec4 world = rf_ObjectToWorld * vec4(rf_Position, 1.0);
    worldPos = world.xyz;
    worldNormal = rf_Normal;
    uv = rf_Uv0;
    gl_Position = rf_MatrixVP * world;
}
#endif
#ifdef FRAGMENT
in vec3 worldPos;
in vec3 worldNormal;
in vec2 uv;
out vec4 color;

float ValueNoise(vec2 p) {
    vec2 cell = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    float a = rf_Hash(vec3(cell, 0.0));
    float b = rf_Hash(vec3(cell + vec2(1.0, 0.0), 0.0));
    float c = rf_Hash(vec3(cell + vec2(0.0, 1.0), 0.0));
    float d = rf_Hash(vec3(cell + vec2(1.0, 1.0), 0.0));
    return mix(mix(a, b, f.x), mix(c, d, f.x), f.y);
}

/// A layer's tint arrives linear, as every colour value does; its texture holds sRGB.
vec3 Layer(sampler2D tex, vec4 tint, float tiling) {
    return tint.rgb * rf_ToLinear(texture(tex, worldPos.xz * tiling).rgb);
}

void main() {
    vec4 weights = texture(_Control, uv);
    weights /= max(dot(weights, vec4(1.0)), 0.001);
    vec3 albedo = Layer(_Layer0Tex, _Layer0Color, _LayerTiling.x) * weights.x +
                  Layer(_Layer1Tex, _Layer1Color, _LayerTiling.y) * weights.y +
                  Layer(_Layer2Tex, _Layer2Color, _LayerTiling.z) * weights.z +
                  Layer(_Layer3Tex, _Layer3Color, _LayerTiling.w) * weights.w;
    float broad = ValueNoise(worldPos.xz * 0.08) * 0.6 + ValueNoise(worldPos.xz * 0.5) * 0.4;
    albedo *= 0.82 + 0.3 * broad;
    vec3 n = normalize(worldNormal);
#ifdef _POTATO_MODE
    vec3 lit = albedo * (rf_Ambient(n) + rf_SunColor.rgb * max(dot(n, rf_SunDirection.xyz), 0.0));
#else
    vec3 lit = rf_Shade(albedo, n, worldPos, 0.0, 0.08, rf_Shadow(worldPos, n));
#endif
    color = vec4(rf_Fog(lit, worldPos), 1.0);
}
#endif

#pass ShadowCaster
// A height field is first met from above on a face that looks up at the sun, so the faces turned away from it
// can add nothing to the map.
#pragma cull back
#ifdef VERTEX
void main() {
    gl_Position = rf_MatrixVP * (rf_ObjectToWorld * vec4(rf_Position, 1.0));
}
#endif
#ifdef FRAGMENT
void main() {}
#endif
