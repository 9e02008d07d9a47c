#pragma once

#include <array>

#include "platform/math/Vector.h"

namespace rf {

/// A small harbour town on a painted shore: a road between two rows of houses, a pier into a bay deep enough to
/// dive into, grass on the banks and hills behind. The player starts by the road, looking over the pier and the bay.
void BuildHarbour();

/// The same place at night.
void BuildHarbourNight();

namespace harbour {
inline constexpr float waterLevel = 2.8f;
inline constexpr float townLevel = 4.0f;  ///< The flat ground of the road and the houses.
inline constexpr float roadX = -14.0f;    ///< The road runs along z here.
inline constexpr float roadHalfWidth = 3.5f;
inline constexpr Vec3 terrainCorner{-110.0f, -6.0f, -100.0f};
inline constexpr Vec3 terrainSize{220.0f, 18.0f, 200.0f};
inline constexpr Vec3 startPosition{-12.0f, townLevel, -42.0f};
inline constexpr float startYaw = 14.0f;  ///< Degrees about y, from +z towards +x.

/// Where a house of the town stands: its template, the middle of its footing and its turn, its front to the road.
struct HousePlot {
    const char* templateName;
    Vec2 centre;  ///< x and z.
    float yaw;    ///< Degrees.
};
inline constexpr std::array<HousePlot, 8> houses{{{"harbour_house_1", {-6.5f, -26.0f}, 90.0f},
                                                  {"harbour_house_2", {-6.5f, -13.0f}, 90.0f},
                                                  {"harbour_house_3", {-6.5f, 13.0f}, 90.0f},
                                                  {"harbour_house_4", {-6.5f, 27.0f}, 90.0f},
                                                  {"harbour_house_5", {-22.0f, -24.0f}, -90.0f},
                                                  {"harbour_house_6", {-22.0f, -10.0f}, -90.0f},
                                                  {"harbour_house_7", {-22.0f, 4.0f}, -90.0f},
                                                  {"harbour_house_8", {-22.0f, 18.0f}, -90.0f}}};
/// The half-size of the ground kept clear under each house, beyond its walls.
inline constexpr Vec2 plotHalfSize{4.0f, 4.0f};

/// Where the pier's land end stands; it runs along +x into the bay.
inline constexpr Vec3 pierRoot{3.5f, 0.0f, 0.0f};

}  // namespace harbour

}  // namespace rf
