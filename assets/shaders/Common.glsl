// What every shader of the game shares: the vertex inputs, the values the renderer sets, and the lighting.
// The world is left-handed with y up; lighting is linear, and colours authored in sRGB are turned linear here.

#ifdef VERTEX
layout(location = 0) in vec3 rf_Position;
layout(location = 1) in vec3 rf_Normal;
layout(location = 3) in vec4 rf_Color;
layout(location = 4) in vec2 rf_Uv0;
layout(location = 5) in vec2 rf_Uv1;
#endif

uniform mat4 rf_ObjectToWorld;
uniform mat4 rf_WorldToObject;
uniform mat4 rf_MatrixV;
uniform mat4 rf_MatrixP;
uniform mat4 rf_MatrixVP;
uniform mat4 rf_MatrixInvVP;
uniform vec4 rf_CameraPos;
uniform vec4 rf_ScreenParams;
uniform vec4 _Time;

uniform vec4 rf_SunDirection;  // Towards the sun.
uniform vec4 rf_SunColor;
uniform vec4 rf_AmbientSky;
uniform vec4 rf_AmbientEquator;
uniform vec4 rf_AmbientGround;
uniform vec4 rf_FogColor;
uniform vec4 rf_FogParams;  // x: density of exponential-squared fog.
uniform vec4 rf_ReflectionParams;  // x: a cubemap is set, y: intensity.
uniform samplerCube rf_ReflectionCube;

uniform highp sampler2DShadow rf_ShadowMap;
uniform mat4 rf_ShadowMatrix0;
uniform mat4 rf_ShadowMatrix1;
uniform mat4 rf_ShadowMatrix2;
uniform mat4 rf_ShadowMatrix3;
uniform vec4 rf_CascadeSplits;
uniform vec4 rf_ShadowParams;  // strength, cascades, texel, distance.

vec3 rf_ToLinear(vec3 c) {
    return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(vec3(0.04045), c));
}

float rf_Hash(vec3 p) {
    p = fract(p * 0.3183099 + vec3(0.71, 0.113, 0.419));
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

vec3 rf_Ambient(vec3 n) {
    return n.y >= 0.0 ? mix(rf_AmbientEquator.rgb, rf_AmbientSky.rgb, n.y)
                      : mix(rf_AmbientEquator.rgb, rf_AmbientGround.rgb, -n.y);
}

mat4 rf_CascadeMatrix(int cascade) {
    if (cascade == 0) return rf_ShadowMatrix0;
    if (cascade == 1) return rf_ShadowMatrix1;
    if (cascade == 2) return rf_ShadowMatrix2;
    return rf_ShadowMatrix3;
}

/// 1 in full light, less in the sun's shadow. A shader that declares "_NO_SUN_SHADOWS" leaves the lookups out of
/// its program while the frame draws no shadow map, and one that declares "_ONE_SUN_CASCADE" leaves out the choice
/// of cascade while the map has only one: this rasteriser would otherwise pay for every matrix it might pick. With
/// one cascade, "_HARD_SUN_SHADOWS" (an unfiltered map) reads the four taps in one.
float rf_Shadow(vec3 worldPos, vec3 normal) {
#ifdef _NO_SUN_SHADOWS
    return 1.0;
#endif
#ifndef _ONE_SUN_CASCADE
    int cascades = int(rf_ShadowParams.y + 0.5);
    if (cascades == 0) return 1.0;
#endif
    float depth = dot(worldPos - rf_CameraPos.xyz, vec3(rf_MatrixV[0][2], rf_MatrixV[1][2], rf_MatrixV[2][2]));
    if (depth > rf_ShadowParams.w) return 1.0;
#ifdef _ONE_SUN_CASCADE
    const int cascade = 0;
    mat4 toMap = rf_ShadowMatrix0;
#else
    int cascade = cascades - 1;
    for (int i = cascades - 2; i >= 0; --i) {
        if (depth < rf_CascadeSplits[i]) cascade = i;
    }
    mat4 toMap = rf_CascadeMatrix(cascade);
#endif
    float texel = rf_ShadowParams.z * float(cascade + 1);
    vec3 offsetPos = worldPos + normal * (0.02 + 0.04 * float(cascade));
    vec4 p = toMap * vec4(offsetPos, 1.0);
    p.xyz /= p.w;
#if defined(_ONE_SUN_CASCADE) && defined(_HARD_SUN_SHADOWS)
    // Unfiltered taps half a texel to each side of the point are the four texels about it, which one gather of
    // their comparisons reads at once.
    float lit = dot(textureGather(rf_ShadowMap, p.xy, p.z), vec4(1.0));
#else
    float lit = 0.0;
    lit += texture(rf_ShadowMap, vec3(p.xy + vec2(-0.5, -0.5) * texel, p.z));
    lit += texture(rf_ShadowMap, vec3(p.xy + vec2(0.5, -0.5) * texel, p.z));
    lit += texture(rf_ShadowMap, vec3(p.xy + vec2(-0.5, 0.5) * texel, p.z));
    lit += texture(rf_ShadowMap, vec3(p.xy + vec2(0.5, 0.5) * texel, p.z));
#endif
    float fade = clamp((rf_ShadowParams.w - depth) / (rf_ShadowParams.w * 0.1), 0.0, 1.0);
    return mix(1.0, lit * 0.25, rf_ShadowParams.x * fade);
}

vec3 rf_Environment(vec3 direction) {
    if (rf_ReflectionParams.x > 0.5) return texture(rf_ReflectionCube, direction).rgb * rf_ReflectionParams.y;
    return rf_Ambient(direction) * 1.3;
}

/// Sun, three-colour ambient light and reflections on a surface of this metalness and smoothness.
vec3 rf_Shade(vec3 albedo, vec3 n, vec3 worldPos, float metallic, float smoothness, float shadow) {
    vec3 v = normalize(rf_CameraPos.xyz - worldPos);
    vec3 l = rf_SunDirection.xyz;
    float nl = max(dot(n, l), 0.0);
    vec3 diffuse = albedo * (1.0 - metallic);
    vec3 f0 = mix(vec3(0.04), albedo, metallic);
    vec3 h = normalize(l + v);
    float power = exp2(10.0 * smoothness + 1.0);
    vec3 specular = f0 * ((power + 8.0) / 25.13) * pow(max(dot(n, h), 0.0), power) * nl;
    float nv = max(dot(n, v), 0.0);
    // The fifth power by products: a power is two transcendentals on every pixel of this rasteriser.
    float grazing = 1.0 - nv, grazing2 = grazing * grazing;
    vec3 fresnel = f0 + (max(vec3(smoothness), f0) - f0) * (grazing2 * grazing2 * grazing);
    vec3 reflection = rf_Environment(reflect(-v, n)) * fresnel * smoothness;
    vec3 sun = rf_SunColor.rgb * nl * shadow;
    return diffuse * (rf_Ambient(n) + sun) + specular * rf_SunColor.rgb * shadow + reflection;
}

vec3 rf_Fog(vec3 color, vec3 worldPos) {
    float d = rf_FogParams.x * length(worldPos - rf_CameraPos.xyz);
    return mix(rf_FogColor.rgb, color, exp(-d * d));
}
