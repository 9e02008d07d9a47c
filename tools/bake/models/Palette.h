#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/math/Color.h"

namespace rf::models {

/// The eight voxel materials, by the numbers that the material tables use.
enum class Material : uint8_t { Default, Wood, Metal, Glass, Stone, Rubber, Bricks, Plastic };

constexpr std::array<std::string_view, 8> materialNames{"Default", "Wood",   "Metal",  "Glass",
                                                        "Stone",   "Rubber", "Bricks", "Plastic"};

/// Every model shares one palette: a block of 32 indexes for each material, in material order, so that the material
/// of an index is its block. Index 255 marks an empty cell and has no colour.
constexpr int blockSize = 32;
constexpr uint8_t emptyIndex = 255;

/// The material of a palette index.
constexpr Material MaterialOf(uint8_t index) {
    return index == emptyIndex ? Material::Default : static_cast<Material>(index / blockSize);
}

/// The named colours of the palette. Shades of one thing sit side by side.
enum Ink : uint8_t {
    // Default: figures, targets and bright toy paint.
    white = 0,
    lightGrey,
    grey,
    darkGrey,
    charcoal,
    black,
    skin,
    skinShade,
    hair,
    shirt,
    shirtShade,
    trousers,
    trousersShade,
    shoe,
    belt,
    dummy,
    dummyShade,
    dummyMark,
    targetRed,
    targetWhite,
    targetBlack,
    mouth,
    toyRed,
    toyYellow,
    toyBlue,
    toyGreen,

    // Wood: bare planks, crates, tool handles, paint, frames and the pier.
    plankLight = 32,
    plank,
    plankDark,
    grain,
    endGrain,
    crateFrame,
    crateFrameDark,
    walnut,
    walnutDark,
    ash,
    woodBlue,
    woodBlueShade,
    woodRed,
    woodRedShade,
    woodGreen,
    woodGreenShade,
    frameWhite,
    frameWhiteShade,
    deck,
    deckDark,
    post,
    postDark,
    door,
    doorShade,

    // Metal: bare steel, gun finishes and painted sheet.
    steelLight = 64,
    steel,
    steelDark,
    gunmetal,
    gunmetalDark,
    blackMetal,
    chrome,
    brass,
    copper,
    barrelRed,
    barrelRedShade,
    barrelBand,
    lockerBlue,
    lockerBlueShade,
    hazardYellow,
    hazardBlack,
    carRed,
    carRedShade,
    carRedLight,
    olive,
    oliveShade,
    oliveLight,
    sheetGreen,
    sheetGreenShade,
    tan,
    tanShade,

    // Glass: panes, lamps, screens and the glow of the physics gun.
    glass = 96,
    glassShade,
    glassEdge,
    glassTint,
    glassTintShade,
    lampWhite,
    lampRed,
    glow,
    glowShade,
    screen,
    screenDark,
    windscreen,
    windscreenShade,
    lampAmber,

    // Stone: concrete, dressed blocks, plaster and stripes.
    concreteLight = 128,
    concrete,
    concreteDark,
    stoneBlock,
    stoneBlockShade,
    stoneBlockLight,
    stoneJoint,
    plasterCream,
    plasterCreamShade,
    plasterYellow,
    plasterYellowShade,
    plasterWhite,
    plasterWhiteShade,
    plasterBlue,
    plasterBlueShade,
    plasterPink,
    plasterPinkShade,
    footing,
    footingDark,
    stripeYellow,
    sill,
    roofFlat,
    roofFlatShade,
    slate,
    slateShade,
    plasterGreen,
    plasterGreenShade,

    // Rubber: tyres, grips and bumpers.
    tyre = 160,
    tyreTread,
    tyreWall,
    grip,
    gripDark,
    rubberRed,
    rubberRedShade,
    bumper,

    // Bricks: three clays, mortar and roof tiles.
    brick = 192,
    brickDark,
    brickLight,
    brickBurnt,
    mortar,
    mortarShade,
    brickYellow,
    brickYellowDark,
    brickYellowLight,
    brickBrown,
    brickBrownDark,
    brickBrownLight,
    tile,
    tileDark,
    tileLight,
    ridge,

    // Plastic: toy colours and gun polymer.
    plasticWhite = 224,
    plasticWhiteShade,
    plasticRed,
    plasticRedShade,
    plasticOrange,
    plasticOrangeShade,
    plasticYellow,
    plasticYellowShade,
    plasticBlue,
    plasticBlueShade,
    plasticGreen,
    plasticGreenShade,
    plasticBlack,
    plasticGrey,
    plasticGreyLight,
    polymer,
    polymerDark,
    polymerTan,
    polymerTanShade,
};

/// The 256 authored colours in sRGB; unnamed indexes repeat their block's first colour.
const std::array<Color, 256>& GamePalette();

/// The same in linear light, as the .vox writer takes it.
std::array<Color, 256> LinearPalette();

}  // namespace rf::models
