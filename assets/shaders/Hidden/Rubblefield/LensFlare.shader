// A lens flare added over the picture: a glow about the source and ghosts mirrored through the middle of the
// screen, faded out where the depth at the source shows something in front of the sky.
#pragma cull off
#pragma zwrite off
#pragma ztest always
// Added as premultiplied light with alpha 0: the picture's alpha, which presenting multiplies by, stays as it is.
#pragma blend premultiplied
#include "Common.glsl"
#include "FullScreen.glsl"

uniform vec4 _FlareSource;  // xy: the source in normalised device coordinates.
uniform vec4 _FlareColor;
uniform vec4 _FlareSizes;   // x: the glow's radius, y: a ghost's, as shares of the screen's height.
uniform highp sampler2D _CameraDepthTexture;

#ifdef FRAGMENT
out vec4 color;

/// The share of a few depth taps about the source that see the far plane.
float Visibility(vec2 sourceUv) {
    float seen = 0.0;
    for (int i = 0; i < 5; ++i) {
        vec2 offset = vec2(float(i % 3) - 1.0, float(i / 3) - 0.5) * 2.0 * rf_ScreenParams.zw;
        vec2 at = sourceUv + offset;
        bool inside = all(greaterThanEqual(at, vec2(0.0))) && all(lessThanEqual(at, vec2(1.0)));
        seen += inside && texture(_CameraDepthTexture, at).r >= 0.9999 ? 1.0 : 0.0;
    }
    return seen / 5.0;
}

void main() {
    vec2 aspect = vec2(rf_ScreenParams.x / rf_ScreenParams.y, 1.0);
    vec2 here = (uv * 2.0 - 1.0) * aspect;
    vec2 source = _FlareSource.xy * aspect;
    float visible = Visibility(_FlareSource.xy * 0.5 + 0.5);
    if (visible <= 0.0) discard;

    float glow = exp(-pow(length(here - source) / (_FlareSizes.x * 2.0), 2.0) * 4.0) * 0.35;
    vec3 light = vec3(glow);
    const vec4 ghosts = vec4(0.5, -0.3, -0.7, -1.2);  // Along the line from the source through the middle.
    const vec3 ghostTints[4] = vec3[4](vec3(0.9, 0.6, 0.3), vec3(0.4, 0.7, 1.0), vec3(0.6, 1.0, 0.6), vec3(1.0, 0.5, 0.8));
    for (int i = 0; i < 4; ++i) {
        vec2 centre = source * ghosts[i];
        float size = _FlareSizes.y * 2.0 * (0.6 + 0.3 * float(i));
        float ring = smoothstep(size, size * 0.7, length(here - centre));
        light += ghostTints[i] * ring * 0.05;
    }
    color = vec4(light * _FlareColor.rgb * visible, 0.0);
}
#endif
