// The clear atmosphere that the sky tables were baked for: radii in megametres and coefficients per megametre.
// The table shader and the sky shader share it, so that they agree on every axis.

const float atmoGround = 6.36;
const float atmoTop = 6.46;
const float atmoViewHeight = 0.0002;  // The viewer stands 200 m up.
const vec3 atmoRayleigh = vec3(5.802, 13.558, 33.1);
const float atmoRayleighHeight = 0.008;
const float atmoMie = 3.996;
const float atmoMieAbsorption = 4.4;
const float atmoMieHeight = 0.0012;
const vec3 atmoOzone = vec3(0.650, 1.881, 0.085);
const float atmoPi = 3.14159265;

uniform sampler2D _transmittanceLut;
uniform sampler2D _multiScatteringLut;
uniform sampler2D _skyViewLut;

/// A table's texel centres hold its coordinates from 0 to 1 inclusive.
vec2 AtmoTableUv(vec2 coordinates, vec2 size) {
    return (clamp(coordinates, 0.0, 1.0) * (size - 1.0) + 0.5) / size;
}

vec2 AtmoHeightAxes(float r, float mu) {
    return vec2(mu * 0.5 + 0.5, (r - atmoGround) / (atmoTop - atmoGround));
}

vec3 AtmoTransmittance(float r, float mu) {
    vec2 size = vec2(textureSize(_transmittanceLut, 0));
    return texture(_transmittanceLut, AtmoTableUv(AtmoHeightAxes(r, mu), size)).rgb;
}

vec3 AtmoMultipleScattering(float r, float mu) {
    vec2 size = vec2(textureSize(_multiScatteringLut, 0));
    return texture(_multiScatteringLut, AtmoTableUv(AtmoHeightAxes(r, mu), size)).rgb;
}

// The sky-view table holds the sky around the viewer: u is the azimuth away from the sun, 0 to 180 degrees, since
// the sky is mirrored about the sun's vertical plane; v the elevation, squeezed towards the horizon where the colour
// changes fastest. Its eight bits a channel hold L / (1 + L) under a square root.
const float atmoLuminanceScale = 8.0;

vec2 AtmoSkyViewUv(float azimuth, float elevation) {
    float v = 0.5 + 0.5 * sign(elevation) * sqrt(abs(elevation) / (0.5 * atmoPi));
    return vec2(azimuth / atmoPi, v);
}

vec4 AtmoEncode(vec3 luminance) {
    return vec4(sqrt(luminance / (1.0 + luminance)), 1.0);
}

vec3 AtmoDecode(vec3 stored) {
    vec3 x = min(stored * stored, vec3(0.995));
    return x / (1.0 - x);
}

/// The sky in a direction, for the sun where the sky shows it.
vec3 AtmoSkyView(vec3 direction, vec3 sun) {
    float elevation = asin(clamp(direction.y, -1.0, 1.0));
    vec2 across = direction.xz, sunAcross = sun.xz;
    float lengths = length(across) * length(sunAcross);
    float cosine = lengths > 1e-6 ? dot(across, sunAcross) / lengths : 1.0;
    float azimuth = acos(clamp(cosine, -1.0, 1.0));
    return AtmoDecode(texture(_skyViewLut, AtmoSkyViewUv(azimuth, elevation)).rgb);
}
