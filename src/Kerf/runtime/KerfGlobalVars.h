/*
 * Supplies the constants that the engine's code shares, the test that separates playing from
 * editing, and the record for one debug box. The constants are inline constexpr, so many source
 * files can include them without clashing definitions. IsPlaying decides which half of the engine
 * acts: a group sets itself up at start only while it is true, whereas the cut preview runs only
 * while it is false. That preview takes its first island colours from the palette here and stores
 * its result as debug boxes.
 */
#pragma once

#include <array>
#include <cstdint>
#include <limits>

#include "platform/math/Color.h"
#include "platform/math/Rotation.h"

namespace rf {

/// The destruction engine's shared constants and its play-state test.
namespace KerfGlobalVars {

// All four components are zero, so this is no valid rotation; the identity is the next constant,
// with its 1 in the last place.
inline constexpr Vec4 quatZero3D{0, 0, 0, 0};
inline constexpr Vec4 quatZeroIdentity{0, 0, 0, 1};
inline constexpr Vec3 vecZero{0, 0, 0};
inline constexpr Vec3 vecOne{1, 1, 1};
inline constexpr Int3 vecZero3DInt{0, 0, 0};
inline constexpr Int2 int2Zero{0, 0};
inline constexpr Int3 int3Zero{0, 0, 0};
inline constexpr Vec2 float2Zero{0, 0};
inline constexpr Vec3 float3Zero{0, 0, 0};
inline constexpr Vec4 float4Zero{0, 0, 0, 0};

inline constexpr float Infinity = std::numeric_limits<float>::infinity();
// An ordinary integer, unlike the float infinity above: adding 1 to it overflows, so compare
// against it but do not add to it.
inline constexpr int32_t IntInfinity = 2147483647;
// Written as a subtraction because the literal 2147483648 does not fit in a 32-bit int.
inline constexpr int32_t NegIntInfinity = -2147483647 - 1;

inline constexpr Vec3 right = axis::right, up = axis::up, forward = axis::forward;
inline constexpr Vec3 left = axis::left, down = axis::down, back = axis::back;
inline constexpr Vec3 floatRight = right, floatUp = up, floatForward = forward;
inline constexpr Vec3 floatLeft = left, floatDown = down, floatBack = back;

inline constexpr Color green{0, 1, 0}, yellow{1, 0.92156863f, 0.015686275f}, red{1, 0, 0}, orange{1, 0.5f, 0};
inline constexpr Color cyan{0, 1, 1}, pink{1, 0, 1}, blue{0, 0, 1}, black{0, 0, 0}, white{1, 1, 1};
inline constexpr Color blackBlue{0, 0, 0.26f}, blandBlue{0, 0.25f, 0.5f};
inline constexpr Color kerfPrimaryColor{0.42f, 0.32f, 0.7f}, kerfSecColor{0.61f, 0.5f, 0.8f};
inline constexpr Color kerfThirdColor{0, 0.623f, 0.71f};

/// The colours of islands in debug drawing, by island index.
inline constexpr std::array<Color, 15> fragDebugColors{{{0, 0, 1},
                                                        {1, 0.92156863f, 0.015686275f},
                                                        {0, 1, 1},
                                                        {1, 0, 1},
                                                        {0.5f, 0.5f, 0.5f},
                                                        {1, 1, 1},
                                                        {1, 0, 0},
                                                        {0, 1, 0},
                                                        {1, 0.5f, 0},
                                                        {0.5f, 0, 1},
                                                        {1, 0.2f, 0.2f},
                                                        {0.2f, 0.7f, 1},
                                                        {0.2f, 1, 0.2f},
                                                        {1, 0.6f, 0.2f},
                                                        {1, 0.85f, 0}}};

enum class AxisEnumType : int32_t { XAxis = 0, YAxis = 1, ZAxis = 2 };

/// True while the engine runs, or once forced on. Most entry points of the engine do nothing while it is false.
bool IsPlaying();
void SetPlaying(bool playing);

}  // namespace KerfGlobalVars

/// A box for debug drawing.
struct KerfDebugBox {
    Vec3 pos{0.0f};
    Quat rot;
    Vec3 size{1.0f};
    // Opaque green until the drawer's caller picks another; the island preview replaces it with
    // the island's colour.
    Color color{0, 1, 0, 1};
    bool enhanceGizmos = false;
};

}  // namespace rf
