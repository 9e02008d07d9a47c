// A segmented bar filled to _Progress from the left, its fill shaded from _ColorA to _ColorB with a moving wave, a
// glow at the front and a slow pulse; the rest shows the track.
#include "Canvas.glsl"

uniform float _Progress;
uniform float _SegmentCount;
uniform float _Gap;
uniform float _WaveWidth;
uniform vec4 _ColorA;
uniform vec4 _ColorB;
uniform vec4 _TrackColor;
uniform vec4 _GlowColor;
uniform float _GlowWidth;
uniform float _GlowIntensity;
uniform float _PulseSpeed;
uniform float _PulseStrength;

#ifdef FRAGMENT
void main() {
    float count = max(floor(_SegmentCount + 0.5), 1.0);
    float segment = min(floor(uv.x * count), count - 1.0);
    float local = uv.x * count - segment;
    float gap = 0.5 * clamp(_Gap, 0.0, 0.9);
    if (local < gap || local > 1.0 - gap) discard;
    float progress = clamp(_Progress, 0.0, 1.0);
    if (uv.x > progress) {
        rf_Emit(_TrackColor * tint);
        return;
    }
    vec3 fill = mix(_ColorA.rgb, _ColorB.rgb, uv.x);
    float wave = 0.5 + 0.5 * sin((uv.x / max(_WaveWidth, 1e-3) - _Time.y) * 6.2831853);
    float pulse = 1.0 + _PulseStrength * sin(_Time.y * _PulseSpeed * 6.2831853);
    float glow = exp(-abs(progress - uv.x) / max(_GlowWidth, 1e-3)) * _GlowIntensity;
    vec3 c = fill * (0.85 + 0.15 * wave) * pulse + _GlowColor.rgb * glow * 0.5;
    rf_Emit(vec4(clamp(c, 0.0, 1.0), mix(_ColorA.a, _ColorB.a, uv.x)) * tint);
}
#endif
