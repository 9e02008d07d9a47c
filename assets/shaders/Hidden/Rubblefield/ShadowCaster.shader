// Depth from the sun, for materials without a shadow pass of their own.
#pragma cull off
#include "Common.glsl"
#ifdef VERTEX
void main() {
    gl_Position = rf_MatrixVP * (rf_ObjectToWorld * vec4(rf_Position, 1.0));
}
#endif
#ifdef FRAGMENT
void main() {}
#endif
