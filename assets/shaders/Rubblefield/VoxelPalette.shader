// Voxel meshes that look their colour up in a palette strip of 256 by 1: the first texture coordinate is the index,
// moved by "_BaseMap_ST", so that a one-voxel cube with u = 0 shows the colour of its voxel.
#pragma keywords _ _POOL_FADE_ON
#pragma keywords _ _POTATO_MODE
#pragma keywords _ _TRIPLANAR_NORMALS
#pragma keywords _ _MATERIAL_ATLAS
#pragma keywords _ _NO_SUN_SHADOWS _ONE_SUN_CASCADE
#pragma keywords _ _HARD_SUN_SHADOWS
#include "Voxel.glsl"

uniform sampler2D _BaseMap;
uniform vec4 _BaseMap_ST;
uniform float _Metallic;
uniform float _Smoothness;
uniform float _MaterialType;

#pass Forward
#ifdef VERTEX
out vec2 paletteUv;
void main() {
    VoxelVertex();
    vec4 st = (_BaseMap_ST.x == 0.0 && _BaseMap_ST.y == 0.0) ? vec4(1.0, 1.0, 0.0, 0.0) : _BaseMap_ST;
    paletteUv = rf_Uv0 * st.xy + st.zw;
}
#endif
#ifdef FRAGMENT
in vec2 paletteUv;
out vec4 color;
void main() {
    vec3 albedo = rf_ToLinear(texture(_BaseMap, vec2(paletteUv.x, 0.5)).rgb);
    color = VoxelColor(albedo, int(_MaterialType + 0.5), _Metallic, _Smoothness);
}
#endif

#pass ShadowCaster
#pragma cull back
#ifdef VERTEX
void main() {
    VoxelVertex();
}
#endif
#ifdef FRAGMENT
void main() {
    VoxelDissolve();
}
#endif
