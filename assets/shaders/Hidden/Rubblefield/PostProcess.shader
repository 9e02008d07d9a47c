// The passes between the camera's linear picture and the final one: temporal anti-aliasing with reprojection, and
// the bloom chain's bright-pass, blurred downsampling and upsampling.
#pragma cull off
#pragma zwrite off
#pragma ztest always
#include "FullScreen.glsl"

uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;  // 1 / width, 1 / height, width, height.

#ifdef FRAGMENT
out vec4 color;
#endif

#pass Temporal
uniform sampler2D _HistoryTex;
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _ViewModelDepth;     // Below 1 where the view model lies; white without one.
uniform highp mat4 _InvViewProjection;       // This frame's, jitter included: the depth was drawn with it.
uniform highp mat4 _PreviousViewProjection;  // Last frame's, without jitter.
uniform vec4 _TemporalParams;                // x: the share of this frame, y: 1 when the history may be read.
uniform vec4 _Jitter;                        // xy: this frame's offset in uv.
#ifdef FRAGMENT
// Neighbourhood clamping works on luma and chroma, where a box about the current colours fits them more tightly.
vec3 ToYCoCg(vec3 c) {
    return vec3(0.25 * c.r + 0.5 * c.g + 0.25 * c.b, 0.5 * c.r - 0.5 * c.b, -0.25 * c.r + 0.5 * c.g - 0.25 * c.b);
}
vec3 FromYCoCg(vec3 c) {
    return vec3(c.x + c.y - c.z, c.x + c.z, c.x - c.y - c.z);
}
// Bright pixels would otherwise outweigh their neighbours and flicker as the jitter moves them.
vec3 Tame(vec3 c) {
    return c / (1.0 + max(c.r, max(c.g, c.b)));
}
vec3 Untame(vec3 c) {
    return c / max(1.0 - max(c.r, max(c.g, c.b)), 1e-4);
}
void main() {
    vec2 texel = _MainTex_TexelSize.xy;
    // The jitter moved everything by its offset: undo it for the current sample.
    vec4 centre = texture(_MainTex, uv + _Jitter.xy);
    vec3 low = vec3(1e9), high = vec3(-1e9);
    for (int y = -1; y <= 1; ++y) {
        for (int x = -1; x <= 1; ++x) {
            vec3 c = ToYCoCg(Tame(texture(_MainTex, uv + vec2(x, y) * texel).rgb));
            low = min(low, c);
            high = max(high, c);
        }
    }
    float depth = texture(_CameraDepthTexture, uv).r;
    vec4 world = _InvViewProjection * vec4(uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    world /= world.w;
    vec4 previous = _PreviousViewProjection * world;
    vec2 previousUv = previous.xy / previous.w * 0.5 + 0.5;
    // Hands and tools move with the camera: last frame they were where they are now.
    if (texture(_ViewModelDepth, uv).r < 0.99999) {
        previousUv = uv;
        previous.w = 1.0;
    }
    bool inside = all(greaterThanEqual(previousUv, vec2(0.0))) && all(lessThanEqual(previousUv, vec2(1.0)));
    vec3 current = Tame(centre.rgb);
    if (_TemporalParams.y < 0.5 || !inside || previous.w <= 0.0) {
        color = vec4(Untame(current), centre.a);
        return;
    }
    vec3 history = ToYCoCg(Tame(texture(_HistoryTex, previousUv).rgb));
    history = FromYCoCg(clamp(history, low, high));
    color = vec4(Untame(mix(history, current, _TemporalParams.x)), centre.a);
}
#endif

#pass BloomPrefilter
uniform vec4 _BloomThreshold;  // x: threshold, y: knee, z: the brightest a pixel may glow.
#ifdef FRAGMENT
void main() {
    vec2 t = _MainTex_TexelSize.xy;
    vec3 c = texture(_MainTex, uv + vec2(-t.x, -t.y)).rgb + texture(_MainTex, uv + vec2(t.x, -t.y)).rgb +
             texture(_MainTex, uv + vec2(-t.x, t.y)).rgb + texture(_MainTex, uv + vec2(t.x, t.y)).rgb;
    c = min(c * 0.25, vec3(_BloomThreshold.z));
    float brightness = max(c.r, max(c.g, c.b));
    // A soft knee about the threshold, so that the glow does not switch on at one brightness.
    float soft = clamp(brightness - _BloomThreshold.x + _BloomThreshold.y, 0.0, 2.0 * _BloomThreshold.y);
    soft = soft * soft / (4.0 * _BloomThreshold.y + 1e-5);
    float share = max(soft, brightness - _BloomThreshold.x) / max(brightness, 1e-5);
    color = vec4(c * share, 1.0);
}
#endif

#pass BloomDown
#ifdef FRAGMENT
// Thirteen taps in the pattern that keeps a halving from shimmering.
void main() {
    vec2 t = _MainTex_TexelSize.xy;
    vec3 a = texture(_MainTex, uv + t * vec2(-2.0, 2.0)).rgb, b = texture(_MainTex, uv + t * vec2(0.0, 2.0)).rgb;
    vec3 c = texture(_MainTex, uv + t * vec2(2.0, 2.0)).rgb, d = texture(_MainTex, uv + t * vec2(-2.0, 0.0)).rgb;
    vec3 e = texture(_MainTex, uv).rgb, f = texture(_MainTex, uv + t * vec2(2.0, 0.0)).rgb;
    vec3 g = texture(_MainTex, uv + t * vec2(-2.0, -2.0)).rgb, h = texture(_MainTex, uv + t * vec2(0.0, -2.0)).rgb;
    vec3 i = texture(_MainTex, uv + t * vec2(2.0, -2.0)).rgb;
    vec3 j = texture(_MainTex, uv + t * vec2(-1.0, 1.0)).rgb, k = texture(_MainTex, uv + t * vec2(1.0, 1.0)).rgb;
    vec3 l = texture(_MainTex, uv + t * vec2(-1.0, -1.0)).rgb, m = texture(_MainTex, uv + t * vec2(1.0, -1.0)).rgb;
    vec3 sum = e * 0.125 + (a + c + g + i) * 0.03125 + (b + d + f + h) * 0.0625 + (j + k + l + m) * 0.125;
    color = vec4(sum, 1.0);
}
#endif

#pass BloomUp
uniform sampler2D _BloomLow;  // The next smaller level, already upsampled into.
uniform vec4 _BloomLow_TexelSize;
uniform vec4 _BloomScatter;   // x: how much of the wider glow is kept.
#ifdef FRAGMENT
void main() {
    vec2 t = _BloomLow_TexelSize.xy;
    vec3 low = texture(_BloomLow, uv + vec2(-t.x, -t.y)).rgb + texture(_BloomLow, uv + vec2(t.x, -t.y)).rgb +
               texture(_BloomLow, uv + vec2(-t.x, t.y)).rgb + texture(_BloomLow, uv + vec2(t.x, t.y)).rgb;
    vec3 high = texture(_MainTex, uv).rgb;
    color = vec4(mix(high, low * 0.25, _BloomScatter.x), 1.0);
}
#endif
