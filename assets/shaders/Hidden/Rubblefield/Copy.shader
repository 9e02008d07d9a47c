// A plain copy of "_MainTex".
#pragma cull off
#pragma zwrite off
#pragma ztest always
uniform sampler2D _MainTex;
#include "FullScreen.glsl"
#ifdef FRAGMENT
out vec4 color;
void main() {
    color = texture(_MainTex, uv);
}
#endif
