// Billboards of particle systems: texture times vertex colour. The material's blend chooses alpha or additive.
#pragma queue 3000
#pragma blend alpha
#pragma zwrite off
#pragma cull off
#pragma keywords _ _SOFT_EDGE
#include "Common.glsl"

uniform sampler2D _MainTex;
uniform vec4 _TintColor;

#ifdef VERTEX
out vec3 worldPos;
out vec2 uv;
out vec4 tint;
void main() {
    worldPos = (rf_ObjectToWorld * vec4(rf_Position, 1.0)).xyz;
    uv = rf_Uv0;
    tint = vec4(rf_ToLinear(rf_Color.rgb), rf_Color.a);
    gl_Position = rf_MatrixVP * vec4(worldPos, 1.0);
}
#endif
#ifdef FRAGMENT
in vec3 worldPos;
in vec2 uv;
in vec4 tint;
out vec4 color;
void main() {
    vec4 base = (_TintColor.a == 0.0 && _TintColor.r == 0.0) ? vec4(1.0) : _TintColor;
    vec4 t = texture(_MainTex, uv);
    vec4 c = vec4(rf_ToLinear(t.rgb), t.a) * tint * base;
#ifdef _SOFT_EDGE
    c.a *= smoothstep(0.5, 0.35, length(uv - 0.5));
#endif
    c.rgb = rf_Fog(c.rgb, worldPos);
    color = c;
}
#endif
