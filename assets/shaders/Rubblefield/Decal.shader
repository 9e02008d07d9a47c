// Projects "_MainTex" onto what lies inside its unit box, along the box's z, reading the depth of the opaque scene.
#pragma queue 2480
#pragma keywords _ _NO_SUN_SHADOWS _ONE_SUN_CASCADE
#pragma blend alpha
#pragma zwrite off
#pragma ztest always
#pragma cull front
#include "Common.glsl"

uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform highp sampler2D _CameraDepthTexture;

#ifdef VERTEX
void main() {
    gl_Position = rf_MatrixVP * (rf_ObjectToWorld * vec4(rf_Position, 1.0));
}
#endif
#ifdef FRAGMENT
out vec4 color;
void main() {
    vec2 screen = gl_FragCoord.xy * rf_ScreenParams.zw;
    float depth = texture(_CameraDepthTexture, screen).r;
    vec4 world = rf_MatrixInvVP * vec4(screen * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    world /= world.w;
    vec3 local = (rf_WorldToObject * world).xyz;
    if (any(greaterThan(abs(local), vec3(0.5)))) discard;
    vec4 t = texture(_MainTex, local.xy + 0.5);
    vec4 base = (_Color.a == 0.0 && _Color.r == 0.0) ? vec4(1.0) : _Color;
    vec3 n = normalize(mat3(rf_ObjectToWorld) * vec3(0.0, 0.0, 1.0));
    vec3 albedo = rf_ToLinear(t.rgb) * base.rgb;
    vec3 lit = albedo * (rf_Ambient(n) + rf_SunColor.rgb * max(dot(n, rf_SunDirection.xyz), 0.0) *
                                          rf_Shadow(world.xyz, n));
    color = vec4(rf_Fog(lit, world.xyz), t.a * base.a);
}
#endif
