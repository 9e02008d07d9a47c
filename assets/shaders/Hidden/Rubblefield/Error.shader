// What a material shows when its shader is missing: hard to overlook.
#include "Common.glsl"
#ifdef VERTEX
void main() {
    gl_Position = rf_MatrixVP * (rf_ObjectToWorld * vec4(rf_Position, 1.0));
}
#endif
#ifdef FRAGMENT
out vec4 color;
void main() {
    color = vec4(1.0, 0.0, 1.0, 1.0);
}
#endif
