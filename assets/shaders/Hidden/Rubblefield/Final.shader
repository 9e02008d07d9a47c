// The camera's linear picture onto the screen: bloom added, colours adjusted and tone mapped, the vignette, the
// colour-blind filter, and last the sRGB encoding. Left at their defaults the steps change nothing. Each step that
// is off is left out of the program by its keyword, so that a cheap preset pays only for the encoding.
#pragma keywords _ _BLOOM
#pragma keywords _ _COLOR_ADJUST
#pragma keywords _ _TONEMAP_NEUTRAL _TONEMAP_ACES
#pragma keywords _ _VIGNETTE
#pragma keywords _ _COLORBLIND
#pragma cull off
#pragma zwrite off
#pragma ztest always
uniform sampler2D _MainTex;
uniform sampler2D _BloomTex;
uniform vec4 _BloomParams;     // x: intensity.
uniform vec4 _BloomTint;
uniform vec4 _ColorParams;     // x: exposure as a factor, y: contrast, z: saturation, w: the tone curve.
uniform vec4 _ColorFilter;
uniform vec4 _VignetteParams;  // x: intensity, y: smoothness, z: width over height.
uniform vec4 _VignetteColor;
uniform int _ColorblindMode;   // 0 off, 1 protanopia, 2 deuteranopia, 3 tritanopia.
#include "FullScreen.glsl"
#ifdef FRAGMENT
out vec4 color;

const float midGrey = 0.18;

float Luminance(vec3 c) {
    return dot(c, vec3(0.2126, 0.7152, 0.0722));
}

/// Straight up to the knee, then a soft shoulder that reaches white only at infinity. Darks and midtones keep
/// their brightness: the scenes were lit for a picture without a curve.
vec3 Shoulder(vec3 x, float knee) {
    vec3 above = knee + (1.0 - knee) * (1.0 - exp(-(x - knee) / (1.0 - knee)));
    return mix(x, above, step(vec3(knee), x));
}

/// The shoulder on the brightest channel, the others scaled alike: a sunset stays as orange as it was.
vec3 Neutral(vec3 x) {
    float brightest = max(x.r, max(x.g, x.b));
    if (brightest <= 0.6) return x;
    return x * (Shoulder(vec3(brightest), 0.6).r / brightest);
}

/// The filmic look: a lower knee on each channel alone, so that bright colours run towards white as on film.
vec3 Aces(vec3 x) {
    return Shoulder(x, 0.5);
}

vec3 Adjust(vec3 c) {
    c *= _ColorParams.x * _ColorFilter.rgb;
    // Contrast about middle grey in log space, so that it spreads stops rather than values.
    c = midGrey * pow(max(c, vec3(1e-6)) / midGrey, vec3(_ColorParams.y));
    c = max(mix(vec3(Luminance(c)), c, _ColorParams.z), vec3(0.0));
    return c;
}

vec3 Tonemap(vec3 c) {
    int curve = int(_ColorParams.w + 0.5);
    if (curve == 1) return Neutral(c);
    if (curve == 2) return Aces(c);
    return c;
}

vec3 Vignette(vec3 c) {
    if (_VignetteParams.x <= 0.0) return c;
    vec2 d = abs(uv - 0.5) * _VignetteParams.x;
    d.x *= _VignetteParams.z;
    float lit = pow(clamp(1.0 - dot(d, d), 0.0, 1.0), _VignetteParams.y * 5.0 + 1e-3);
    return c * mix(_VignetteColor.rgb, vec3(1.0), lit);
}

/// Moves what a viewer with this kind of colour blindness cannot tell apart into the channels they see.
vec3 Daltonize(vec3 c) {
    if (_ColorblindMode <= 0 || _ColorblindMode > 3) return c;
    mat3 seen;
    if (_ColorblindMode == 1)
        seen = mat3(0.567, 0.558, 0.0, 0.433, 0.442, 0.242, 0.0, 0.0, 0.758);
    else if (_ColorblindMode == 2)
        seen = mat3(0.625, 0.7, 0.0, 0.375, 0.3, 0.3, 0.0, 0.0, 0.7);
    else
        seen = mat3(0.95, 0.0, 0.0, 0.05, 0.433, 0.475, 0.0, 0.567, 0.525);
    vec3 lost = c - seen * c;
    vec3 shift = vec3(0.0, 0.7 * lost.r + lost.g, 0.7 * lost.r + lost.b);
    return clamp(c + shift, 0.0, 1.0);
}

void main() {
    vec4 c = texture(_MainTex, uv);
    vec3 x = c.rgb;
#ifdef _BLOOM
    if (_BloomParams.x > 0.0) x += texture(_BloomTex, uv).rgb * _BloomParams.x * _BloomTint.rgb;
#endif
#ifdef _COLOR_ADJUST
    x = Adjust(x);
#endif
#if defined(_TONEMAP_NEUTRAL) || defined(_TONEMAP_ACES)
    x = Tonemap(x);
#endif
    x = clamp(x, 0.0, 1.0);
#ifdef _VIGNETTE
    x = Vignette(x);
#endif
#ifdef _COLORBLIND
    x = Daltonize(x);
#endif
    vec3 srgb = mix(x * 12.92, 1.055 * pow(x, vec3(1.0 / 2.4)) - 0.055, step(vec3(0.0031308), x));
    color = vec4(srgb * c.a, c.a);
}
#endif
