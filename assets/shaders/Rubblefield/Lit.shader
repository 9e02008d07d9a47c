// Plain lit surfaces: a colour and a texture, metalness and smoothness, sun shadows and fog.
#pragma keywords _ _POTATO_MODE
#pragma keywords _ _NO_SUN_SHADOWS _ONE_SUN_CASCADE
#pragma keywords _ _HARD_SUN_SHADOWS
#include "Common.glsl"

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform float _Metallic;
uniform float _Smoothness;

#pass Forward
#ifdef VERTEX
out vec3 worldPos;
out vec3 worldNormal;
out vec2 uv;
out vec4 tint;
void main() {
    vec4 world = rf_ObjectToWorld * vec4(rf_Position, 1.0);
    worldPos = world.xyz;
    worldNormal = normalize(mat3(rf_ObjectToWorld) * rf_Normal);
    uv = rf_Uv0;
    tint = vec4(rf_ToLinear(rf_Color.rgb), rf_Color.a);
    gl_Position = rf_MatrixVP * world;
}
#endif
#ifdef FRAGMENT
in vec3 worldPos;
in vec3 worldNormal;
in vec2 uv;
in vec4 tint;
out vec4 color;
void main() {
    vec4 base = (_Color.a == 0.0 && _Color.r == 0.0) ? vec4(1.0) : _Color;
    vec3 albedo = base.rgb * tint.rgb * rf_ToLinear(texture(_MainTex, uv).rgb);
    vec3 n = normalize(worldNormal);
#ifdef _POTATO_MODE
    vec3 lit = albedo * (rf_Ambient(n) + rf_SunColor.rgb * max(dot(n, rf_SunDirection.xyz), 0.0));
#else
    vec3 lit = rf_Shade(albedo, n, worldPos, _Metallic, _Smoothness, rf_Shadow(worldPos, n));
#endif
    color = vec4(rf_Fog(lit, worldPos), 1.0);
}
#endif

#pass ShadowCaster
#pragma cull off
#ifdef VERTEX
void main() {
    gl_Position = rf_MatrixVP * (rf_ObjectToWorld * vec4(rf_Position, 1.0));
}
#endif
#ifdef FRAGMENT
void main() {}
#endif
