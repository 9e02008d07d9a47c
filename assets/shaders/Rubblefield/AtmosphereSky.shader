// The sky of an outdoor scene: the scattering of the sky-view table, the sun's disc or the moon's, stars turning
// with the sky, and two cloud states blended by the weather. At night the table is lit by the moon as if it were the
// sun, so the sky dims itself here. "_Exposure" is the stars' brightness alone.
#pragma keywords _ _NO_NIGHT_SKY
#pragma cull off
#pragma zwrite off
#pragma ztest lequal
#include "Common.glsl"
#include "Atmosphere.glsl"

uniform samplerCube _Clouds2D_A;
uniform samplerCube _Clouds2D_B;
uniform float _CloudsMorph;
uniform float _Rotation;       // Degrees: the cloud layer's turn.
uniform float _StarsRotation;  // Degrees: the sidereal angle.
uniform float _Exposure;

uniform vec4 _SunDirAstr;   // Where the sky shows its sun; the moon at night.
uniform vec4 _MoonDirAstr;
uniform vec4 _MoonColor;
uniform float _MoonIntensity;
uniform float _SunElevSin;  // The real sun's height.
uniform float _CloudsClearLerp01;
uniform float _GlobalOvercast;
uniform vec4 _GlobalOvercastTint;

const float moonlight = 0.018;  // The sky by moonlight, against the same sky by day.
const vec3 nightTint = vec3(0.55, 0.7, 1.0);
const vec3 celestialPole = vec3(0.0, 0.6126, 0.7904);  // Tilted by the latitude of the scenes' place.

// What is the same for the whole sky (the sun and moon, the night, the zenith's light, the turns of the clouds and
// the stars) is worked out by the three corners of the one triangle, not by every pixel of it.
#ifdef VERTEX
out vec2 ndc;
flat out vec3 sun;
flat out vec3 moon;
flat out float night;
flat out vec3 dim;
flat out vec3 zenith;
flat out vec3 sunTransmittance;
flat out vec3 moonColor;
flat out float moonStrength;
flat out vec2 cloudTurn;  // Cosine and sine of the cloud layer's turn.
flat out vec2 starTurn;

/// How far the sky has swung from the sun to the moon: the same band as the day and night driver's.
float Nightness() {
    float t = clamp((_SunElevSin + 0.03) / -0.15, 0.0, 1.0);
    return smoothstep(0.0, 0.08, t * t * (3.0 - 2.0 * t));
}

vec2 Turn(float degrees) {
    float a = radians(degrees);
    return vec2(cos(a), sin(a));
}

void main() {
    ndc = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    gl_Position = vec4(ndc, 1.0, 1.0);
    sun = dot(_SunDirAstr.xyz, _SunDirAstr.xyz) > 1e-6 ? normalize(_SunDirAstr.xyz) : rf_SunDirection.xyz;
    moon = dot(_MoonDirAstr.xyz, _MoonDirAstr.xyz) > 1e-6 ? normalize(_MoonDirAstr.xyz) : -sun;
    night = Nightness();
    dim = mix(vec3(1.0), nightTint * moonlight, night);
    zenith = AtmoSkyView(vec3(0.0, 1.0, 0.0), sun);
    sunTransmittance = AtmoTransmittance(atmoGround + atmoViewHeight, sun.y);
    moonColor = dot(_MoonColor.rgb, _MoonColor.rgb) > 0.0 ? _MoonColor.rgb : vec3(0.8, 0.85, 1.0);
    moonStrength = mix(0.25, 1.0, night) * max(_MoonIntensity, 0.6);
    cloudTurn = Turn(-_Rotation);
    starTurn = Turn(-_StarsRotation);
}
#endif
#ifdef FRAGMENT
in vec2 ndc;
flat in vec3 sun;
flat in vec3 moon;
flat in float night;
flat in vec3 dim;
flat in vec3 zenith;
flat in vec3 sunTransmittance;
flat in vec3 moonColor;
flat in float moonStrength;
flat in vec2 cloudTurn;
flat in vec2 starTurn;
out vec4 color;

vec3 TurnAboutY(vec3 v, vec2 turn) {
    float c = turn.x, s = turn.y;
    return vec3(v.x * c + v.z * s, v.y, -v.x * s + v.z * c);
}

vec3 TurnAbout(vec3 v, vec3 axis, vec2 turn) {
    float c = turn.x, s = turn.y;
    return v * c + cross(axis, v) * s + axis * dot(axis, v) * (1.0 - c);
}

float Stars(vec3 direction) {
    vec3 turned = TurnAbout(direction, celestialPole, starTurn);
    vec3 p = turned * 220.0;
    vec3 cell = floor(p);
    float chance = rf_Hash(cell);
    if (chance < 0.988) return 0.0;
    vec3 centre = cell + 0.5 + (vec3(rf_Hash(cell + 3.1), rf_Hash(cell + 7.7), rf_Hash(cell + 1.3)) - 0.5) * 0.5;
    float d = length(p - centre);
    float twinkle = 0.8 + 0.2 * sin(_Time.y * (2.0 + chance * 40.0) + chance * 100.0);
    float brightness = pow(rf_Hash(cell + 11.0), 4.0) * 3.0 + 0.25;
    return smoothstep(0.35, 0.0, d) * brightness * twinkle;
}

vec4 Clouds(vec3 direction) {
    vec3 inLayer = TurnAboutY(direction, cloudTurn);
    vec4 a = texture(_Clouds2D_A, inLayer);
    vec4 b = texture(_Clouds2D_B, inLayer);
    vec4 c = mix(a, b, clamp(_CloudsMorph, 0.0, 1.0));
    c.a *= 1.0 - clamp(_CloudsClearLerp01, 0.0, 1.0);
    return c;
}

float Disc(vec3 direction, vec3 centre, float radius) {
    float angle = acos(clamp(dot(direction, centre), -1.0, 1.0));
    return 1.0 - smoothstep(radius * 0.85, radius, angle);
}

void main() {
    vec4 far = rf_MatrixInvVP * vec4(ndc, 1.0, 1.0);
    vec3 direction = normalize(far.xyz / far.w - rf_CameraPos.xyz);
    float r = atmoGround + atmoViewHeight;
    vec3 sky = AtmoSkyView(direction, sun);
#ifndef _NO_NIGHT_SKY
    // The glare about the moon would be the sun's: keep it to a halo.
    sky = mix(sky, min(sky, zenith * 3.0), night);
#endif
    vec3 sunThroughAir = sunTransmittance * atmoLuminanceScale;

    // The sun's disc by day, with a darkened limb; the moon's by night.
    float upper = smoothstep(-0.02, 0.01, direction.y);
    float sunDisc = Disc(direction, sun, 0.0085) * (1.0 - night) * upper;
    float limb = sqrt(max(1.0 - acos(clamp(dot(direction, sun), -1.0, 1.0)) / 0.0085, 0.0));
    // Its hue is kept whole, so that a low sun shows red rather than clipping to white.
    vec3 discLight = sunTransmittance * AtmoTransmittance(r, direction.y);
    discLight /= max(max(discLight.r, max(discLight.g, discLight.b)), 1e-4);
    sky = mix(sky, discLight * (0.6 + 0.6 * limb), sunDisc);
    sky *= dim;

    float moonDisc = Disc(direction, moon, 0.02) * upper;
    vec3 moonSurface = vec3(0.85 - 0.25 * rf_Hash(floor(direction * 300.0)) * step(0.6, rf_Hash(floor(direction * 90.0))));
    sky = mix(sky, moonSurface * moonColor * moonStrength, moonDisc * mix(0.35, 1.0, night));
    vec4 clouds = Clouds(direction);
#ifndef _NO_NIGHT_SKY
    float glow = pow(max(dot(direction, moon), 0.0), 400.0) * night * 0.05;
    sky += moonColor * glow;

    float luminance = dot(sky, vec3(0.2126, 0.7152, 0.0722));
    float starsSeen = clamp(1.0 - luminance * 12.0, 0.0, 1.0) * upper * (1.0 - moonDisc);
    sky += vec3(0.9, 0.95, 1.0) * Stars(direction) * _Exposure * starsSeen * (1.0 - clouds.a);
#endif

    // Clouds: lit by the sun through the air and by the sky above, brightest towards the sun.
    float towards = max(dot(direction, sun), 0.0);
    float zenithGrey = dot(zenith, vec3(0.2126, 0.7152, 0.0722));
    vec3 daylight = sunThroughAir * (0.05 + 0.15 * pow(towards, 6.0)) + mix(zenith, vec3(zenithGrey), 0.6) * 1.1;
    vec3 cloudColor = clouds.rgb * daylight * dim;
    sky = mix(sky, cloudColor, clouds.a * upper);

    // A closed sky: one grey that follows the hour.
    float overcast = clamp(_GlobalOvercast, 0.0, 1.0);
    sky = mix(sky, _GlobalOvercastTint.rgb * mix(1.0, 0.75, smoothstep(0.0, 0.6, direction.y)), overcast * upper);

    // The glare about a low sun is many times the sky's own light. Without tone mapping it would clip, blue first,
    // so the sky rolls its brightness off by luminance and then scales any channel over 1 down with the others.
    float bright = dot(sky, vec3(0.2126, 0.7152, 0.0722));
    sky *= 1.6 * (1.0 + bright / 64.0) / (1.0 + bright);
    sky /= max(1.0, max(sky.r, max(sky.g, sky.b)));
    // Under the horizon the scene's fog takes over, as it does for what stands far away.
    sky = mix(sky, rf_FogColor.rgb, smoothstep(0.02, -0.12, direction.y));
    color = vec4(sky, 1.0);
}
#endif
