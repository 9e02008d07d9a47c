// A plain copy of "_MainTex".
#pragma cull off
#pragma zwrite off
#pragma ztest always
uniform sampler2D _MainTex;
#ifdef VERTEX
out vec2 uv;
void main() {
    uv = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    gl_Position = vec4(uv * 2.0 - 1.0, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 uv;
out vec4 color;
void main() {
    color = texture(_MainTex, uv);
}
#endif
