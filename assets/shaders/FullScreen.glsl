// One triangle that covers the target, from the vertex id alone: uv runs from 0 to 1 across the picture.
#ifdef VERTEX
out vec2 uv;
void main() {
    uv = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    gl_Position = vec4(uv * 2.0 - 1.0, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 uv;
#endif
