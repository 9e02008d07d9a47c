// The sea: long swells lift the grid, the colour deepens with the water's depth over the ground, the sky is
// reflected by Fresnel, and the sun glints. "_WATER_NORMALS" adds small ripples to the surface, "_WATER_FOAM" foam
// where the water is shallow, at the shore and around whatever stands in it. Seen from below, it is a bright ceiling.
#pragma keywords _ _WATER_NORMALS
#pragma keywords _ _WATER_FOAM
#pragma keywords _ _NO_SUN_SHADOWS _ONE_SUN_CASCADE
#pragma keywords _ _HARD_SUN_SHADOWS
#pragma queue 3000
#pragma blend alpha
#pragma zwrite off
#pragma cull off
#include "Common.glsl"

uniform highp sampler2D _CameraDepthTexture;
uniform vec4 _ShallowColor;
uniform vec4 _DeepColor;
uniform float _WaveHeight;

/// Height and slope of the swell at a point: three long waves of different headings.
vec3 Swell(vec2 p, float t) {
    vec3 sum = vec3(0.0);
    const vec3 waves[3] = vec3[3](vec3(0.8, 0.6, 0.21), vec3(-0.3, 0.95, 0.33), vec3(0.55, -0.83, 0.47));
    for (int i = 0; i < 3; ++i) {
        vec2 direction = waves[i].xy;
        float k = waves[i].z;
        float amplitude = _WaveHeight / float(i + 1);
        float phase = dot(direction, p) * k + t * sqrt(9.8 * k);
        sum.x += amplitude * sin(phase);
        sum.yz += direction * amplitude * k * cos(phase);
    }
    return sum;
}

#pass Forward
// The water's own colours and the light on its body are the same at every pixel: the vertices work them out.
#ifdef VERTEX
out vec3 worldPos;
out vec2 slope;
flat out vec3 shallow;
flat out vec3 deep;
flat out vec3 bodyLight;
void main() {
    shallow = rf_ToLinear(_ShallowColor.a > 0.0 ? _ShallowColor.rgb : vec3(0.18, 0.62, 0.66));
    deep = rf_ToLinear(_DeepColor.a > 0.0 ? _DeepColor.rgb : vec3(0.02, 0.16, 0.26));
    bodyLight = rf_Ambient(vec3(0.0, 1.0, 0.0)) * 0.9 + rf_SunColor.rgb * 0.25;
    vec4 world = rf_ObjectToWorld * vec4(rf_Position, 1.0);
    vec3 swell = Swell(world.xz, _Time.y);
    world.y += swell.x;
    worldPos = world.xyz;
    slope = swell.yz;
    gl_Position = rf_MatrixVP * world;
}
#endif
#ifdef FRAGMENT
in vec3 worldPos;
in vec2 slope;
flat in vec3 shallow;
flat in vec3 deep;
flat in vec3 bodyLight;
out vec4 color;

float Noise(vec2 p) {
    vec2 cell = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(rf_Hash(vec3(cell, 1.0)), rf_Hash(vec3(cell + vec2(1.0, 0.0), 1.0)), f.x),
               mix(rf_Hash(vec3(cell + vec2(0.0, 1.0), 1.0)), rf_Hash(vec3(cell + vec2(1.0, 1.0), 1.0)), f.x), f.y);
}

/// Slopes of small ripples that drift with the wind, from two layers of noise.
vec2 Ripples(vec2 p, float t) {
    vec2 slope = vec2(0.0);
    float e = 0.05;
    vec2 a = p * 1.7 + vec2(t * 0.35, t * 0.2);
    vec2 b = p * 4.1 - vec2(t * 0.5, -t * 0.4);
    slope.x = (Noise(a + vec2(e, 0.0)) - Noise(a - vec2(e, 0.0))) * 0.9 +
              (Noise(b + vec2(e, 0.0)) - Noise(b - vec2(e, 0.0))) * 0.5;
    slope.y = (Noise(a + vec2(0.0, e)) - Noise(a - vec2(0.0, e))) * 0.9 +
              (Noise(b + vec2(0.0, e)) - Noise(b - vec2(0.0, e))) * 0.5;
    return slope / (2.0 * e) * 0.08;
}

void main() {
    vec3 toEye = rf_CameraPos.xyz - worldPos;
    float eyeDistance = length(toEye);
    vec2 totalSlope = slope;
#ifdef _WATER_NORMALS
    // Ripples smaller than a pixel would only sparkle: they fade out with distance.
    totalSlope += Ripples(worldPos.xz, _Time.y) * (1.0 - smoothstep(15.0, 70.0, eyeDistance));
#endif
    vec3 n = normalize(vec3(-totalSlope.x, 1.0, -totalSlope.y));
    vec3 v = toEye / max(eyeDistance, 0.001);
    bool fromBelow = rf_CameraPos.y < worldPos.y;

    // What lies behind the surface, from the opaque scene's depth.
    vec2 screen = gl_FragCoord.xy * rf_ScreenParams.zw;
    float sceneDepth = texture(_CameraDepthTexture, screen).r;
    vec4 behind = rf_MatrixInvVP * vec4(screen * 2.0 - 1.0, sceneDepth * 2.0 - 1.0, 1.0);
    behind /= behind.w;
    float thickness = sceneDepth >= 0.9999 ? 1000.0 : max(distance(behind.xyz, worldPos), 0.0);
    float depthBelow = sceneDepth >= 0.9999 ? 1000.0 : max(worldPos.y - behind.y, 0.0);

    float absorbed = 1.0 - exp(-thickness * 0.25);
    vec3 body = mix(shallow, deep, absorbed) * bodyLight;

    if (fromBelow) {
        // Under the surface the sky shows only through a window overhead; beyond it the surface mirrors the water.
        vec3 through = refract(-v, -n, 1.33);
        float window = dot(through, through) > 0.0 ? smoothstep(0.55, 0.8, -v.y) : 0.0;
        vec3 sky = rf_Environment(normalize(through + vec3(0.0, 0.001, 0.0)));
        color = vec4(mix(body * 0.7, sky, window), 1.0);
        return;
    }

    float facing = max(dot(n, v), 0.0);
    float fresnel = 0.02 + 0.98 * pow(1.0 - facing, 5.0);
    vec3 reflected = rf_Environment(reflect(-v, n));
    vec3 h = normalize(rf_SunDirection.xyz + v);
    float glint = pow(max(dot(n, h), 0.0), 600.0) * 60.0 * step(0.0, rf_SunDirection.y);
    float shadow = rf_Shadow(worldPos, vec3(0.0, 1.0, 0.0));
    vec3 surface = mix(body, reflected, fresnel) + rf_SunColor.rgb * glint * shadow;
    float alpha = mix(clamp(absorbed * 1.6 + 0.25, 0.0, 1.0), 1.0, fresnel);

#ifdef _WATER_FOAM
    // Foam lines gather where the ground comes close under the surface, and break up by noise as they drift.
    float edge = 1.0 - smoothstep(0.0, 0.4, depthBelow);
    float streaks = Noise(worldPos.xz * 3.0 + vec2(_Time.y * 0.3, 0.0)) * Noise(worldPos.xz * 0.9 - _Time.y * 0.1);
    float band = smoothstep(0.35, 0.6, edge + streaks * 0.6 - 0.3 + 0.25 * sin(depthBelow * 9.0 - _Time.y * 1.5));
    float foam = clamp(max(edge * edge, band * edge * 1.4), 0.0, 1.0);
    vec3 foamColor = (rf_Ambient(vec3(0.0, 1.0, 0.0)) + rf_SunColor.rgb * shadow) * 0.85;
    surface = mix(surface, foamColor, foam);
    alpha = max(alpha, foam);
#endif
    // Right at the waterline the surface fades, so that the shore has no hard seam.
    alpha *= smoothstep(0.0, 0.06, depthBelow);
    color = vec4(rf_Fog(surface, worldPos), alpha);
}
#endif
