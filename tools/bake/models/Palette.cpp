/*
 * Turns a table of named sRGB swatches into the 256-entry palette that the models' voxel indexes
 * refer to. The table is expanded once, on the first request, and shared by reference from then
 * on; the linear version is computed from it at each call and returned by value. Both keep the
 * same index order, so one voxel index means the same colour in either. An index also fixes the
 * material through its block of 32, which is why the block limits are checked at compile time,
 * before any colour is looked up.
 */
#include "bake/models/Palette.h"

#include <algorithm>
#include <utility>

namespace rf::models {
namespace {

// Each block's names must stay inside its 32 indexes, and the last block must leave index 255 free.
static_assert(toyGreen < plankLight && doorShade < steelLight && tanShade < glass && lampAmber < concreteLight);
// Each comparison takes the last name of one block and the first of the next, so a name appended
// to a block has to replace the old last one here. Without the check, an overlong block would run
// on into the next: its extra names would share indexes with the following material, and
// MaterialOf would report that material. The plastics now end at 242.
static_assert(plasterGreenShade < tyre && bumper < brick && ridge < plasticWhite && polymerTanShade < emptyIndex);

/// A few shades of each thing, light to dark, chosen to read at a distance: a toy world, not a photograph.
constexpr std::pair<Ink, uint32_t> swatches[] = {
    {white, 0xF2EFE8},
    {lightGrey, 0xC9CBCF},
    {grey, 0x8E9297},
    {darkGrey, 0x55595F},
    {charcoal, 0x2E3136},
    {black, 0x1B1C1F},
    {skin, 0xF1C27D},
    {skinShade, 0xD9A066},
    {hair, 0x4A3222},
    {shirt, 0x3C78D8},
    {shirtShade, 0x2C5AA8},
    {trousers, 0x4B5563},
    {trousersShade, 0x374151},
    {shoe, 0x3B2A20},
    {belt, 0x5A3E2B},
    {dummy, 0xF5C518},
    {dummyShade, 0xD9A40E},
    {dummyMark, 0x26282B},
    {targetRed, 0xD83A34},
    {targetWhite, 0xF7F4EE},
    {targetBlack, 0x23252A},
    {mouth, 0xB5584C},
    {toyRed, 0xE04B3A},
    {toyYellow, 0xF2C230},
    {toyBlue, 0x3F7FD9},
    {toyGreen, 0x4CAF50},

    {plankLight, 0xDDAE72},
    {plank, 0xC8935A},
    {plankDark, 0xB07B45},
    {grain, 0x8E6034},
    {endGrain, 0xE6C48E},
    {crateFrame, 0x9C6A38},
    {crateFrameDark, 0x7F5429},
    {walnut, 0x6B4226},
    {walnutDark, 0x523218},
    {ash, 0xD7B98A},
    {woodBlue, 0x5B8FC7},
    {woodBlueShade, 0x4775A8},
    {woodRed, 0xC4473D},
    {woodRedShade, 0xA3372F},
    {woodGreen, 0x5E9E6A},
    {woodGreenShade, 0x4A8156},
    {frameWhite, 0xF0EEE8},
    {frameWhiteShade, 0xD6D3CB},
    {deck, 0xB58A5A},
    {deckDark, 0x94704A},
    {post, 0x6E5138},
    {postDark, 0x564029},
    {door, 0x7A4B2A},
    {doorShade, 0x633C20},

    {steelLight, 0xC5CCD3},
    {steel, 0x9AA3AD},
    {steelDark, 0x6C7580},
    {gunmetal, 0x474D55},
    {gunmetalDark, 0x2F3338},
    {blackMetal, 0x222428},
    {chrome, 0xE6EBF0},
    {brass, 0xC9A23F},
    {copper, 0xB87333},
    {barrelRed, 0xD2452F},
    {barrelRedShade, 0xA8351F},
    {barrelBand, 0x7E2A1A},
    {lockerBlue, 0x4A78B5},
    {lockerBlueShade, 0x3A6193},
    {hazardYellow, 0xF2C12E},
    {hazardBlack, 0x2A2A2A},
    {carRed, 0xD93A2F},
    {carRedShade, 0xB02B22},
    {carRedLight, 0xEE6A55},
    {olive, 0x6B7A3A},
    {oliveShade, 0x55622C},
    {oliveLight, 0x84944D},
    {sheetGreen, 0x4E8A5F},
    {sheetGreenShade, 0x3D6F4B},
    {tan, 0xB59B6A},
    {tanShade, 0x9A825A},

    {glass, 0xA9D8EE},
    {glassShade, 0x8CC4E0},
    {glassEdge, 0x6FA9C9},
    {glassTint, 0x7FC8C0},
    {glassTintShade, 0x63ADA6},
    {lampWhite, 0xFFF6C8},
    {lampRed, 0xE2433A},
    {glow, 0x5FF2FF},
    {glowShade, 0x2FC9E6},
    {screen, 0x3CE08A},
    {screenDark, 0x1F7A4F},
    {windscreen, 0x6C8FA8},
    {windscreenShade, 0x587A92},
    {lampAmber, 0xF5A623},

    {concreteLight, 0xC9C6BE},
    {concrete, 0xADA9A0},
    {concreteDark, 0x8C887F},
    {stoneBlock, 0xC2B59B},
    {stoneBlockShade, 0xA89B80},
    {stoneBlockLight, 0xD6CBB3},
    {stoneJoint, 0x8A7F6A},
    {plasterCream, 0xEADFC3},
    {plasterCreamShade, 0xD4C7A6},
    {plasterYellow, 0xF0D486},
    {plasterYellowShade, 0xD9BB6A},
    {plasterWhite, 0xF2F0EA},
    {plasterWhiteShade, 0xDAD7CF},
    {plasterBlue, 0xA9C8DC},
    {plasterBlueShade, 0x8EB0C6},
    {plasterPink, 0xE9B7A8},
    {plasterPinkShade, 0xD29C8C},
    {footing, 0x9C978C},
    {footingDark, 0x7E796F},
    {stripeYellow, 0xE8C547},
    {sill, 0xD8D4CA},
    {roofFlat, 0x7D7A74},
    {roofFlatShade, 0x6A6761},
    {slate, 0x5F6670},
    {slateShade, 0x4C525B},
    {plasterGreen, 0xB9D6B0},
    {plasterGreenShade, 0x9DBE93},

    {tyre, 0x2B2B2E},
    {tyreTread, 0x1E1E20},
    {tyreWall, 0x3A3A3E},
    {grip, 0x2F3033},
    {gripDark, 0x232426},
    {rubberRed, 0xB83A32},
    {rubberRedShade, 0x952D27},
    {bumper, 0x3A3C40},

    {brick, 0xB5523B},
    {brickDark, 0x9C4330},
    {brickLight, 0xC9674C},
    {brickBurnt, 0x84382A},
    {mortar, 0xD8D0C4},
    {mortarShade, 0xC2B9AC},
    {brickYellow, 0xD9B26F},
    {brickYellowDark, 0xBE9756},
    {brickYellowLight, 0xE6C78A},
    {brickBrown, 0x7F4E36},
    {brickBrownDark, 0x6A3F2B},
    {brickBrownLight, 0x955E42},
    {tile, 0xC2553A},
    {tileDark, 0xA34431},
    {tileLight, 0xD36A4C},
    {ridge, 0x8E3A2A},

    {plasticWhite, 0xF4F4F1},
    {plasticWhiteShade, 0xDCDCD8},
    {plasticRed, 0xE2412F},
    {plasticRedShade, 0xBE3224},
    {plasticOrange, 0xF57F20},
    {plasticOrangeShade, 0xD46812},
    {plasticYellow, 0xF9D030},
    {plasticYellowShade, 0xDDB41C},
    {plasticBlue, 0x3A86E0},
    {plasticBlueShade, 0x2A6CC0},
    {plasticGreen, 0x45B36B},
    {plasticGreenShade, 0x33955A},
    {plasticBlack, 0x2B2D31},
    {plasticGrey, 0x6E737A},
    {plasticGreyLight, 0x9EA3A9},
    {polymer, 0x303236},
    {polymerDark, 0x222326},
    {polymerTan, 0xA89268},
    {polymerTanShade, 0x8D7852},
};

std::array<Color, 256> MakePalette() {
    std::array<Color, 256> palette;
    // Black is what index 255 keeps, since no swatch names it and the loop below stops at 254.
    palette.fill(colors::black);
    // Swatches are placed by their ink's value, so the order of the table does not matter; if an
    // ink were listed twice, the later row would win.
    for (const auto& [ink, rgb] : swatches) palette[ink] = Color::Hex(rgb);
    for (int i = 0; i < emptyIndex; ++i) {
        // The search goes through the swatches and not the enum, so an ink that has no row counts
        // as unnamed and silently takes its block's first colour.
        const bool named = std::ranges::any_of(swatches, [i](const auto& swatch) { return swatch.first == i; });
        // Dividing and multiplying back rounds down to the start of the block: 26 gives 0, so it
        // copies white, and 243 gives 224, so it copies plasticWhite. The swatches must be in
        // place by now, and each block's first index needs one of its own, or there would be only
        // black to copy.
        if (!named) palette[i] = palette[i / blockSize * blockSize];
    }
    return palette;
}

}  // namespace

const std::array<Color, 256>& GamePalette() {
    static const std::array<Color, 256> palette = MakePalette();
    return palette;
}

std::array<Color, 256> LinearPalette() {
    std::array<Color, 256> linear;
    // The swatches stay in sRGB until this point, and the profile's hex colours are made from that
    // form. Passing an already linear palette through here again would darken its mid tones.
    std::ranges::transform(GamePalette(), linear.begin(), [](const Color& c) { return c.Linear(); });
    return linear;
}

}  // namespace rf::models
