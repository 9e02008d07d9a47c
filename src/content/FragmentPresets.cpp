/*
 * Builds the settings for each way of breaking once, on first use, and hands out shared, read-only
 * pointers to them.
 */
#include "content/FragmentPresets.h"

#include <array>

namespace rf {
namespace {

// Sets just what sets a type apart; the other fields keep the defaults of FragSettings, and
// Standard changes nothing but its name.
FragSettings Preset(FragmentType type) {
    FragSettings settings;
    settings.fragmentType = type;
    switch (type) {
        case FragmentType::Standard: settings.assetName = "FragStandard"; break;
        case FragmentType::Slab:
            settings.assetName = "FragSlab";
            settings.slabRangePrimary = {2, 4};
            settings.slabRangeSecondary = {2, 3};
            settings.slabRangeTertiary = {3, 5};
            break;
        case FragmentType::Splinter:
            // Long thin shards along the grain.
            settings.assetName = "FragSplinter";
            // The first range is far higher than the other two, which is what makes the pieces
            // long and thin.
            settings.splinterRangePrimary = {5, 9};
            settings.splinterRangeSecondary = {1, 2};
            settings.splinterRangeTertiary = {1, 2};
            break;
        case FragmentType::Radial:
            settings.assetName = "FragRadial";
            settings.radialSpokes = 7;
            settings.ringDensity = 0.55f;
            break;
    }
    return settings;
}

}  // namespace

const std::shared_ptr<const FragSettings>& FragmentPreset(FragmentType type) {
    // Indexed by the enumerator's value, so the entries must stand in the order of FragmentType,
    // and a new type needs an entry here as well as a case in Preset.
    static const std::array<std::shared_ptr<const FragSettings>, 4> presets{
        std::make_shared<const FragSettings>(Preset(FragmentType::Standard)),
        std::make_shared<const FragSettings>(Preset(FragmentType::Slab)),
        std::make_shared<const FragSettings>(Preset(FragmentType::Splinter)),
        std::make_shared<const FragSettings>(Preset(FragmentType::Radial)),
    };
    return presets[static_cast<size_t>(type)];
}

}  // namespace rf
