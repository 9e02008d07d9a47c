// The tile reveal of a panel, drawn as its stencil mask: a grid of square tiles, each growing from its centre at its
// own moment as _Progress runs from 0 (nothing of the panel shows) to 1 (all of it does, gaps included). The moment is
// random per tile, or, with DIRECTIONAL_REVEAL, a sweep along _RevealDir scattered by _EdgeScatter.
#pragma keywords _ DIRECTIONAL_REVEAL
#include "Canvas.glsl"

uniform float _Progress;
uniform float _TileCount;    // Tiles across.
uniform float _Gap;          // Share of a tile left open while it grows.
uniform float _Softness;     // Corner rounding of a growing tile.
uniform float _EdgeScatter;  // How far a sweep's tiles stray from its front.
uniform float _AspectRatio;  // Width / height of the panel.
uniform vec4 _RevealDir;     // cos a, sin a, and the least and greatest of x·u + y·v over the panel.

#ifdef FRAGMENT
const float tileSpan = 0.35;  // The share of the whole reveal that one tile takes to grow.

void main() {
    float aspect = _AspectRatio > 0.0 ? _AspectRatio : 1.0;
    vec2 tiles = vec2(max(floor(_TileCount + 0.5), 1.0));
    tiles.y = max(floor(tiles.x / aspect + 0.5), 1.0);
    vec2 cell = min(floor(uv * tiles), tiles - 1.0);
    vec2 local = uv * tiles - cell;
    float order = rf_UiHash(cell);
#ifdef DIRECTIONAL_REVEAL
    vec2 centre = (cell + 0.5) / tiles;
    float along = dot(centre, _RevealDir.xy);
    float range = max(_RevealDir.w - _RevealDir.z, 1e-4);
    order = mix(clamp((along - _RevealDir.z) / range, 0.0, 1.0), order, clamp(_EdgeScatter, 0.0, 1.0));
#endif
    // 0 for every tile at progress 0 and 1 for every tile at progress 1, whatever its order.
    float grown = clamp((_Progress - order * (1.0 - tileSpan)) / tileSpan, 0.0, 1.0);
    if (grown <= 0.0) discard;
    if (grown < 1.0) {
        float halfSize = grown * (0.5 - 0.5 * clamp(_Gap, 0.0, 0.9) * (1.0 - grown));
        float radius = clamp(_Softness, 0.0, 0.5) * 2.0 * halfSize;
        if (rf_RoundSquare(local, halfSize, radius) > 0.0) discard;
    }
    rf_Emit(tint * texture(_MainTex, uv));
}
#endif
