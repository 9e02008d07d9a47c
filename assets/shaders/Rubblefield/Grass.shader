// Instanced grass: every quad of the blade mesh is cut into a few tapering strands, darker at the root and lighter
// at the tip, swayed by the wind, shrinking and thinning out towards the grass distance. Instances arrive as
// attributes: (foot, scale) and (yaw, shade). Without the culling kernel, the vertex stage drops what it would drop.
#pragma keywords _ _GRASS_WIND
#pragma keywords _ _GRASS_VERTEX_CULL
#pragma keywords _ _NO_SUN_SHADOWS _ONE_SUN_CASCADE
#pragma keywords _ _HARD_SUN_SHADOWS
#pragma cull off
#pragma queue 2450
#include "Common.glsl"
#include "Grass/GrassCulling.glsl"

uniform float _GrassWindSpeed;
uniform float _GrassWindFreq;
uniform float _GrassWindStrength;
uniform float _GrassFadeStart;
uniform float _GrassReceiveShadows;
uniform vec4 _BaseColor;
uniform vec4 _TipColor;
uniform vec4 _DryColor;

#ifdef VERTEX
layout(location = 8) in vec4 rf_Instance0;
layout(location = 9) in vec2 rf_Instance1;

/// 1 near the camera, falling to 0 at the grass distance.
float GrassFade(vec3 foot) {
    float d = distance(foot, _GrassCameraPos.xyz);
    return 1.0 - smoothstep(_GrassFadeStart, max(_GrassMaxDist, _GrassFadeStart + 0.01), d);
}

/// The vertex in the world: turned by the instance's yaw, scaled, and bent by the wind at its top. It is put at
/// `corner` of the blade's quad, given as a texture coordinate: the mesh's own one, or another point of the quad's
/// plane. A corner of the mesh lies at 0 or 1 on each axis, so its position gives the quad's half-width and height.
vec3 GrassWorld(vec2 corner, out float fade) {
    vec3 foot = rf_Instance0.xyz;
    float scale = rf_Instance0.w;
    fade = GrassFade(foot);
    float c = cos(rf_Instance1.x), s = sin(rf_Instance1.x);
    float across = (2.0 * corner.x - 1.0) * (2.0 * rf_Uv0.x - 1.0);
    vec3 onQuad = vec3(rf_Position.x * across, rf_Position.y * corner.y, rf_Position.z * across);
    vec3 local = onQuad * scale * mix(0.35, 1.0, fade);
    vec3 turned = vec3(local.x * c - local.z * s, local.y, local.x * s + local.z * c);
#ifdef _GRASS_WIND
    // Only the top is bent, and the quad between its edges is flat: a point of it is bent in proportion to its
    // height.
    float phase = _Time.y * _GrassWindSpeed + dot(foot.xz, vec2(0.37, 0.21)) * _GrassWindFreq;
    float gust = sin(phase) * 0.7 + sin(phase * 2.3 + foot.x) * 0.3;
    vec2 bend = vec2(gust, cos(phase * 0.7) * 0.4) * _GrassWindStrength * scale;
    turned.xz += bend * corner.y;
    turned.y -= dot(bend, bend) * 0.5 * corner.y;
#endif
    return foot + turned;
}
#endif

#pass Forward
// What is the same over a whole blade (its strands, colours and light) is worked out once a vertex rather than once
// a pixel: this rasteriser shades pixels on the processor, and a blade near the camera covers thousands.
#ifdef VERTEX
out vec3 worldPos;
out vec2 uv;
out float fade;
flat out vec4 strandCentre;  // Four strands across the quad, of unequal height and lean.
flat out vec4 strandTop;
flat out vec4 strandLean;
flat out vec3 rootColor;
flat out vec3 tipColor;
flat out float brightness;
flat out vec3 normal;
flat out vec3 ambient;
flat out vec3 sunLight;

/// The strands cover about a fifth of their quad, and the rest of it would only be discarded pixel by pixel: the
/// vertex moves to its corner of a trapezoid of the quad that holds every strand. Its edges are lines that the
/// strands' edges do not cross: a strand narrows along a line from root to tip, and its lean, which grows with the
/// square of the height, stays on the near side of the chord from root to tip. A side that would leave the quad
/// keeps the quad's own edge, and the bottom stays at the foot, so what is drawn is what the whole quad draws.
vec2 StrandsHull() {
    const float margin = 0.01;
    float top = 0.0;
    for (int i = 0; i < 4; ++i) top = max(top, strandTop[i]);
    top = min(top + margin, 1.0);
    vec2 left = vec2(1.0), right = vec2(0.0);  // At the foot and at the top.
    for (int i = 0; i < 4; ++i) {
        float t = strandTop[i];
        left = min(left, strandCentre[i] - 0.075 + vec2(0.0, top * (0.075 / t + min(strandLean[i], 0.0) * t)));
        right = max(right, strandCentre[i] + 0.075 + vec2(0.0, top * (max(strandLean[i], 0.0) * t - 0.075 / t)));
    }
    left -= margin;
    right += margin;
    if (min(left.x, left.y) < 0.0) left = vec2(0.0);
    if (max(right.x, right.y) > 1.0) right = vec2(1.0);
    bool atTop = rf_Uv0.y > 0.5;
    return vec2(rf_Uv0.x > 0.5 ? (atTop ? right.y : right.x) : (atTop ? left.y : left.x), atTop ? top : 0.0);
}

void main() {
    float seed = rf_Instance1.y;
    for (int i = 0; i < 4; ++i) {
        float k = float(i);
        strandCentre[i] = 0.14 + 0.24 * k + (fract(seed * 7.13 + k * 0.37) - 0.5) * 0.1;
        strandTop[i] = 0.45 + 0.55 * fract(seed * 3.71 + k * 0.61);
        strandLean[i] = (fract(seed * 5.3 + k * 0.83) - 0.5) * 0.5;
    }
    uv = StrandsHull();
    worldPos = GrassWorld(uv, fade);
    // A material without colours of its own gets a meadow's.
    vec3 base = _BaseColor.a > 0.0 ? _BaseColor.rgb : vec3(0.2, 0.34, 0.1);
    vec3 tip = _TipColor.a > 0.0 ? _TipColor.rgb : vec3(0.45, 0.62, 0.22);
    vec3 dry = _DryColor.a > 0.0 ? _DryColor.rgb : vec3(0.68, 0.64, 0.34);
    rootColor = rf_ToLinear(base);
    tipColor = rf_ToLinear(mix(tip, dry, smoothstep(0.55, 1.0, seed) * 0.7));
    brightness = 0.85 + 0.3 * seed;
    // Blades face every way: light them as a soft cover whose normal leans up, with light through the tips.
    normal = normalize(vec3(0.0, 1.0, 0.0) + (vec3(seed, 0.0, 1.0 - seed) - 0.5) * 0.6);
    ambient = rf_Ambient(normal);
    sunLight = rf_SunColor.rgb * (max(dot(normal, rf_SunDirection.xyz), 0.0) * 0.75 + 0.25);
    gl_Position = rf_MatrixVP * vec4(worldPos, 1.0);
#ifdef _GRASS_VERTEX_CULL
    if (!GrassKeeps(rf_Instance0.xyz, rf_Instance0.w)) gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
#endif
}
#endif
#ifdef FRAGMENT
in vec3 worldPos;
in vec2 uv;
in float fade;
flat in vec4 strandCentre;
flat in vec4 strandTop;
flat in vec4 strandLean;
flat in vec3 rootColor;
flat in vec3 tipColor;
flat in float brightness;
flat in vec3 normal;
flat in vec3 ambient;
flat in vec3 sunLight;
out vec4 color;

/// Whether the point lies on one of the strands, each narrowing to a point.
bool InStrand(vec2 p) {
    for (int i = 0; i < 4; ++i) {
        float top = strandTop[i];
        float lean = strandLean[i] * p.y * p.y;
        float halfWidth = 0.075 * (1.0 - p.y / top);
        if (p.y < top && abs(p.x - strandCentre[i] - lean) < halfWidth) return true;
    }
    return false;
}

void main() {
    if (!InStrand(uv)) discard;
    // Far blades thin out by a fixed pattern rather than blend, so that they stay opaque and need no sorting.
    float dither = rf_Hash(vec3(floor(gl_FragCoord.xy), 0.0));
    if (dither > fade * 1.1) discard;
    vec3 albedo = mix(rootColor, tipColor, smoothstep(0.0, 1.0, uv.y)) * brightness;
    float shadow = _GrassReceiveShadows > 0.5 ? rf_Shadow(worldPos, normal) : 1.0;
    float occlusion = mix(0.45, 1.0, uv.y);
    vec3 lit = albedo * (ambient * occlusion + sunLight * shadow * mix(0.6, 1.0, uv.y));
    color = vec4(rf_Fog(lit, worldPos), 1.0);
}
#endif

#pass ShadowCaster
#ifdef VERTEX
out vec2 uv;
void main() {
    float fade;
    vec3 world = GrassWorld(rf_Uv0, fade);
    uv = rf_Uv0;
    gl_Position = rf_MatrixVP * vec4(world, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 uv;
void main() {
    if (abs(uv.x - 0.5) > 0.4 * (1.0 - uv.y)) discard;
}
#endif

#pass DepthOnly
#ifdef VERTEX
void main() {
    float fade;
    gl_Position = rf_MatrixVP * vec4(GrassWorld(rf_Uv0, fade), 1.0);
}
#endif
#ifdef FRAGMENT
void main() {}
#endif

#pass DepthNormals
#ifdef VERTEX
out vec3 normal;
void main() {
    float fade;
    normal = vec3(0.0, 1.0, 0.0);
    gl_Position = rf_MatrixVP * vec4(GrassWorld(rf_Uv0, fade), 1.0);
}
#endif
#ifdef FRAGMENT
in vec3 normal;
out vec4 color;
void main() {
    color = vec4(normal * 0.5 + 0.5, 1.0);
}
#endif
