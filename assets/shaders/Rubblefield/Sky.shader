// A simple day sky until the real one comes: zenith to horizon, the fog colour at the horizon, and the sun's disc.
#pragma cull off
#pragma zwrite off
#pragma ztest lequal
#include "Common.glsl"

uniform vec4 _SkyColor;

#ifdef VERTEX
out vec2 ndc;
void main() {
    ndc = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    gl_Position = vec4(ndc, 1.0, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 ndc;
out vec4 color;
void main() {
    vec4 far = rf_MatrixInvVP * vec4(ndc, 1.0, 1.0);
    vec3 direction = normalize(far.xyz / far.w - rf_CameraPos.xyz);
    vec3 zenith = _SkyColor.a > 0.0 ? _SkyColor.rgb : rf_AmbientSky.rgb * 0.9;
    float up = max(direction.y, 0.0);
    vec3 sky = mix(rf_FogColor.rgb, zenith, pow(up, 0.45));
    sky = mix(sky, rf_AmbientGround.rgb * 0.8, smoothstep(0.0, -0.2, direction.y));
    float sun = max(dot(direction, rf_SunDirection.xyz), 0.0);
    sky += rf_SunColor.rgb * (pow(sun, 900.0) * 6.0 + pow(sun, 12.0) * 0.15);
    color = vec4(sky, 1.0);
}
#endif
