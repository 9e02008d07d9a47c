// A colour and a texture, untouched by light; fog still applies.
#include "Common.glsl"

uniform vec4 _Color;
uniform sampler2D _MainTex;

#ifdef VERTEX
out vec3 worldPos;
out vec2 uv;
out vec4 tint;
void main() {
    vec4 world = rf_ObjectToWorld * vec4(rf_Position, 1.0);
    worldPos = world.xyz;
    uv = rf_Uv0;
    tint = vec4(rf_ToLinear(rf_Color.rgb), rf_Color.a);
    gl_Position = rf_MatrixVP * world;
}
#endif
#ifdef FRAGMENT
in vec3 worldPos;
in vec2 uv;
in vec4 tint;
out vec4 color;
void main() {
    vec4 base = (_Color.a == 0.0 && _Color.r == 0.0) ? vec4(1.0) : _Color;
    vec4 t = texture(_MainTex, uv);
    color = vec4(rf_Fog(base.rgb * tint.rgb * rf_ToLinear(t.rgb), worldPos), base.a * tint.a * t.a);
}
#endif
