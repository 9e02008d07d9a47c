// Text in the world: a painted label, blended over what is behind it, from both sides.
#pragma queue 3000
#pragma blend alpha
#pragma zwrite off
#pragma cull off
#include "Common.glsl"

uniform sampler2D _MainTex;

#ifdef VERTEX
out vec3 worldPos;
out vec2 uv;
void main() {
    vec4 world = rf_ObjectToWorld * vec4(rf_Position, 1.0);
    worldPos = world.xyz;
    uv = rf_Uv0;
    gl_Position = rf_MatrixVP * world;
}
#endif
#ifdef FRAGMENT
in vec3 worldPos;
in vec2 uv;
out vec4 color;
void main() {
    vec4 t = texture(_MainTex, uv);
    if (t.a < 0.01) discard;
    color = vec4(rf_Fog(rf_ToLinear(t.rgb), worldPos), t.a);
}
#endif
