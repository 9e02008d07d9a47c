// The loading indicator: a small grid of blocks that pulse in a wave across the diagonal, in four colours.
#include "Canvas.glsl"

uniform float _GridSize;
uniform float _Gap;
uniform float _MinScale;
uniform float _MaxScale;
uniform float _Speed;
uniform float _DiagSpread;
uniform vec4 _Color0;
uniform vec4 _Color1;
uniform vec4 _Color2;
uniform vec4 _Color3;
uniform vec4 _BgColor;
uniform float _Alpha;  // Overall opacity.

#ifdef FRAGMENT
void main() {
    float size = max(floor(_GridSize + 0.5), 1.0);
    vec2 cell = min(floor(uv * size), vec2(size - 1.0));
    vec2 local = uv * size - cell;
    float diagonal = cell.x + (size - 1.0 - cell.y);
    float wave = 0.5 + 0.5 * sin(_Time.y * _Speed - diagonal * _DiagSpread);
    float halfSize = 0.5 * (1.0 - clamp(_Gap, 0.0, 0.9)) * mix(_MinScale, _MaxScale, wave);
    int pick = int(mod(cell.x + cell.y * 2.0, 4.0));
    vec4 block = pick == 0 ? _Color0 : pick == 1 ? _Color1 : pick == 2 ? _Color2 : _Color3;
    vec4 c = rf_RoundSquare(local, halfSize, 0.2 * halfSize) <= 0.0 ? block : _BgColor;
    rf_Emit(vec4(c.rgb, c.a * clamp(_Alpha, 0.0, 1.0)) * tint);
}
#endif
