// The canvas's own shader: the vertex colour times the texture. Glyph pages arrive as white with coverage in alpha.
#include "Canvas.glsl"
#ifdef FRAGMENT
void main() {
    rf_Emit(tint * texture(_MainTex, uv));
}
#endif
