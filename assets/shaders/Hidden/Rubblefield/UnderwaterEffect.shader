// The view from under the water. Pass 0 bends the picture by slow crossing waves, tints it towards the water's
// colour without losing brightness, and lets distance fade into the murk; pass 1 copies "_MainTex" back.
#pragma cull off
#pragma zwrite off
#pragma ztest always
uniform sampler2D _MainTex;
uniform highp sampler2D _CameraDepthTexture;
uniform vec4 _UnderwaterTintColor;
uniform float _UnderwaterTintStrength;
uniform float _UnderwaterDistortionAmount;
uniform float _UnderwaterDistortionSpeed;
#include "Common.glsl"
#include "FullScreen.glsl"

#pass Apply
#ifdef FRAGMENT
out vec4 color;
void main() {
    float t = _Time.y * _UnderwaterDistortionSpeed;
    vec2 wobble = vec2(sin(uv.y * 23.0 + t * 1.7) + sin(uv.y * 41.0 - t * 2.3) * 0.5,
                       cos(uv.x * 19.0 + t * 1.3) + cos(uv.x * 37.0 + t * 2.9) * 0.5);
    vec2 at = clamp(uv + wobble * _UnderwaterDistortionAmount * 0.66, vec2(0.001), vec2(0.999));
    vec3 scene = texture(_MainTex, at).rgb;

    // A multiply filter rescaled to the tint's own brightness, so that the tint colours the picture but does not
    // darken it.
    vec3 tint = max(_UnderwaterTintColor.rgb, vec3(0.001));
    vec3 multiply = tint / max(max(tint.r, tint.g), tint.b);
    vec3 tinted = mix(scene, scene * multiply, _UnderwaterTintStrength);

    // Far things sink into the water's colour.
    float depth = texture(_CameraDepthTexture, at).r;
    vec4 world = rf_MatrixInvVP * vec4(at * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    float distance = depth >= 0.9999 ? 60.0 : length(world.xyz / world.w - rf_CameraPos.xyz);
    float murk = (1.0 - exp(-distance * 0.06)) * min(_UnderwaterTintStrength * 2.0, 1.0);
    // The murk is lit as the day is, brighter towards the surface above.
    vec3 light = rf_AmbientSky.rgb * 0.8 + rf_SunColor.rgb * max(rf_SunDirection.y, 0.0) * 0.25;
    vec3 water = tint * light * (0.45 + 0.55 * uv.y);
    color = vec4(mix(tinted, water, murk), 1.0);
}
#endif

#pass Copy
#ifdef FRAGMENT
out vec4 color;
void main() {
    color = texture(_MainTex, uv);
}
#endif
