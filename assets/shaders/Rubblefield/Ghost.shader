// The placement preview: see-through, brighter at the rim, in "_Color" (green where it fits, red where not).
#pragma queue 3000
#pragma blend alpha
#pragma zwrite off
#include "Common.glsl"

uniform vec4 _Color;

#ifdef VERTEX
out vec3 worldPos;
out vec3 worldNormal;
void main() {
    vec4 world = rf_ObjectToWorld * vec4(rf_Position, 1.0);
    worldPos = world.xyz;
    worldNormal = normalize(mat3(rf_ObjectToWorld) * rf_Normal);
    gl_Position = rf_MatrixVP * world;
}
#endif
#ifdef FRAGMENT
in vec3 worldPos;
in vec3 worldNormal;
out vec4 color;
void main() {
    vec4 base = (_Color.a == 0.0 && _Color.r == 0.0) ? vec4(0.2, 0.9, 0.4, 0.35) : _Color;
    vec3 v = normalize(rf_CameraPos.xyz - worldPos);
    float rim = pow(1.0 - abs(dot(normalize(worldNormal), v)), 2.0);
    float pulse = 0.9 + 0.1 * sin(_Time.y * 4.0);
    color = vec4(base.rgb * (0.6 + rim) * pulse, clamp(base.a + rim * 0.4, 0.0, 1.0));
}
#endif
