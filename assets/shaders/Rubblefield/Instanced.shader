// A mesh drawn once for each instance of a buffer: the instance's first four floats are its position and scale,
// read as attributes because the vertex stage may have no storage buffers.
#include "Common.glsl"

uniform vec4 _Color;

#ifdef VERTEX
layout(location = 8) in vec4 rf_Instance0;
out vec3 worldPos;
out vec3 worldNormal;
void main() {
    worldPos = rf_Instance0.xyz + rf_Position * rf_Instance0.w;
    worldNormal = rf_Normal;
    gl_Position = rf_MatrixVP * vec4(worldPos, 1.0);
}
#endif
#ifdef FRAGMENT
in vec3 worldPos;
in vec3 worldNormal;
out vec4 color;
void main() {
    vec4 base = (_Color.a == 0.0 && _Color.r == 0.0) ? vec4(1.0) : _Color;
    vec3 n = normalize(worldNormal);
    color = vec4(rf_Fog(rf_Shade(base.rgb, n, worldPos, 0.0, 0.2, 1.0), worldPos), 1.0);
}
#endif
