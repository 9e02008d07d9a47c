// The camera's linear picture onto the screen, encoded as sRGB.
#pragma cull off
#pragma zwrite off
#pragma ztest always
uniform sampler2D _MainTex;
#include "FullScreen.glsl"
#ifdef FRAGMENT
out vec4 color;
void main() {
    vec4 c = texture(_MainTex, uv);
    vec3 x = clamp(c.rgb, 0.0, 1.0);
    vec3 srgb = mix(x * 12.92, 1.055 * pow(x, vec3(1.0 / 2.4)) - 0.055, step(vec3(0.0031308), x));
    color = vec4(srgb * c.a, c.a);
}
#endif
