// Distance fog over the opaque scene in the scene's fog colour, thickening towards the far plane so that the view
// distance fades out rather than cutting off. The sky is left to itself: it has its own haze.
#pragma cull off
#pragma zwrite off
#pragma ztest always
// Premultiplied, with the fog's share as alpha: the picture's alpha stays whole.
#pragma blend premultiplied
#include "Common.glsl"
#include "FullScreen.glsl"

uniform highp sampler2D _CameraDepthTexture;
uniform vec4 _FogSettings;  // x: intensity, y: metres before it begins, z: density per metre.

#ifdef FRAGMENT
out vec4 color;
void main() {
    float depth = texture(_CameraDepthTexture, uv).r;
    if (depth >= 0.99999) discard;
    vec4 world = rf_MatrixInvVP * vec4(uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    float distance = length(world.xyz / world.w - rf_CameraPos.xyz);
    float d = max(distance - _FogSettings.y, 0.0) * _FogSettings.z;
    float share = _FogSettings.x * (1.0 - exp(-d));
    color = vec4(rf_FogColor.rgb * share, share);
}
#endif
