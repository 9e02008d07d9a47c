// Voxel meshes in vertex colour: the palette's colour in rgb and the material type in alpha, whose metalness and
// smoothness come from the four global vectors that the voxel materials upload.
#pragma keywords _ _POOL_FADE_ON
#pragma keywords _ _POTATO_MODE
#pragma keywords _ _TRIPLANAR_NORMALS
#pragma keywords _ _MATERIAL_ATLAS
#pragma keywords _ _NO_SUN_SHADOWS _ONE_SUN_CASCADE
#pragma keywords _ _HARD_SUN_SHADOWS
#include "Voxel.glsl"

uniform vec4 _VoxelMetA;
uniform vec4 _VoxelMetB;
uniform vec4 _VoxelSmA;
uniform vec4 _VoxelSmB;

#pass Forward
#ifdef VERTEX
flat out int materialType;
out vec3 albedo;
void main() {
    VoxelVertex();
    materialType = int(rf_Color.a * 255.0 + 0.5);
    albedo = rf_ToLinear(rf_Color.rgb);
}
#endif
#ifdef FRAGMENT
flat in int materialType;
in vec3 albedo;
out vec4 color;
void main() {
    int t = clamp(materialType, 0, 7);
    float metallic = t < 4 ? _VoxelMetA[t] : _VoxelMetB[t - 4];
    float smoothness = t < 4 ? _VoxelSmA[t] : _VoxelSmB[t - 4];
    color = VoxelColor(albedo, t, metallic, smoothness);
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
