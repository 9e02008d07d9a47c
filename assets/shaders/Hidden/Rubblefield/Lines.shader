// Debug lines in their vertex colours.
#pragma zwrite off
#pragma blend alpha
#pragma cull off
#include "Common.glsl"
#ifdef VERTEX
out vec4 tint;
void main() {
    tint = vec4(rf_ToLinear(rf_Color.rgb), rf_Color.a);
    gl_Position = rf_MatrixVP * (rf_ObjectToWorld * vec4(rf_Position, 1.0));
}
#endif
#ifdef FRAGMENT
in vec4 tint;
out vec4 color;
void main() {
    color = tint;
}
#endif
