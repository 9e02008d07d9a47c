// The full-screen block wipe: blocks of _BlockColor grow along _WaveVector in a band of _WaveWidth. At _Progress 0
// nothing of it shows; at 1 every pixel is covered.
#include "Canvas.glsl"

uniform float _Progress;
uniform float _GridSize;  // Blocks from bottom to top.
uniform float _Gap;
uniform float _WaveWidth;
uniform vec4 _WaveVector;
uniform vec4 _BlockColor;
uniform float _ColorVariation;
uniform float _AspectRatio;

#ifdef FRAGMENT
void main() {
    float aspect = _AspectRatio > 0.0 ? _AspectRatio : 1.0;
    vec2 blocks = vec2(1.0, max(floor(_GridSize + 0.5), 1.0));
    blocks.x = max(floor(blocks.y * aspect + 0.5), 1.0);
    vec2 cell = min(floor(uv * blocks), blocks - 1.0);
    vec2 local = uv * blocks - cell;
    vec2 direction = length(_WaveVector.xy) > 1e-4 ? normalize(_WaveVector.xy) : vec2(1.0, 0.0);
    // Where the block's centre lies along the sweep, from 0 where it begins to 1 where it ends.
    float reach = 0.5 * (abs(direction.x) + abs(direction.y));
    float along = (dot((cell + 0.5) / blocks - 0.5, direction) + reach) / (2.0 * reach);
    float width = max(_WaveWidth, 1e-3);
    float grown = clamp((_Progress * (1.0 + width) - along) / width, 0.0, 1.0);
    if (grown <= 0.0) discard;
    if (grown < 1.0) {
        float halfSize = grown * (0.5 - 0.5 * clamp(_Gap, 0.0, 0.9) * (1.0 - grown));
        if (rf_RoundSquare(local, halfSize, 0.15 * halfSize) > 0.0) discard;
    }
    float shade = (rf_UiHash(cell) - 0.5) * _ColorVariation;
    vec4 block = _BlockColor.a == 0.0 && _BlockColor.r == 0.0 ? vec4(0.08, 0.08, 0.1, 1.0) : _BlockColor;
    rf_Emit(vec4(clamp(block.rgb + shade, 0.0, 1.0), block.a) * tint);
}
#endif
