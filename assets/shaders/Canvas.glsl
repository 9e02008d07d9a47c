// What the canvas's shaders share. Positions are screen pixels from the bottom left, and the first uv runs from 0 to 1
// over an untextured rectangle, so an effect reads its place in the rectangle from it. Colours are sRGB with straight
// alpha; the canvas draws onto a screen that already holds sRGB, so they go through untouched and show as authored.
uniform vec4 rf_CanvasSize;  // Width and height in pixels, and their inverses.
uniform vec4 _Time;          // Seconds / 20, seconds, seconds * 2, seconds * 3.
uniform sampler2D _MainTex;

#ifdef VERTEX
layout(location = 0) in vec2 rf_Position;
layout(location = 3) in vec4 rf_Color;
layout(location = 4) in vec2 rf_Uv0;
out vec2 uv;
out vec4 tint;
void main() {
    uv = rf_Uv0;
    tint = rf_Color;
    gl_Position = vec4(rf_Position * rf_CanvasSize.zw * 2.0 - 1.0, 0.0, 1.0);
}
#endif

#ifdef FRAGMENT
in vec2 uv;
in vec4 tint;
out vec4 color;

/// Writes a pixel; one with no alpha is dropped, so that it reaches the stencil neither and a mask takes the shape
/// that it shows.
void rf_Emit(vec4 c) {
    if (c.a <= 0.001) discard;
    color = c;
}

float rf_UiHash(vec2 cell) {
    vec3 p = fract(vec3(cell.xyx) * vec3(0.1031, 0.1030, 0.0973));
    p += dot(p, p.yzx + 33.33);
    return fract((p.x + p.y) * p.z);
}

/// Distance from a rounded square of halfSize-size `halfSize` and corner radius `radius` at the cell's centre.
float rf_RoundSquare(vec2 local, float halfSize, float radius) {
    vec2 q = abs(local - 0.5) - vec2(halfSize - radius);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}
#endif
