#pragma once

#include "platform/math/Vector.h"

namespace rf {

struct Ray {
    Vec3 origin;
    Vec3 direction = axis::forward;

    Vec3 At(float distance) const { return origin + direction * distance; }
};

/// An axis-aligned box. Touching counts as inside and as overlapping.
struct Bounds {
    Vec3 min;
    Vec3 max;

    static Bounds FromCenter(const Vec3& center, const Vec3& size) {
        return {center - size * 0.5f, center + size * 0.5f};
    }

    /// Contains nothing; the start for a run of Encapsulate calls.
    static Bounds Empty() { return {Vec3(infinity), Vec3(-infinity)}; }

    bool IsEmpty() const { return glm::any(glm::greaterThan(min, max)); }
    Vec3 Center() const { return (min + max) * 0.5f; }
    Vec3 Size() const { return max - min; }
    Vec3 Extents() const { return Size() * 0.5f; }
    Vec3 ClosestPoint(const Vec3& point) const { return glm::clamp(point, min, max); }
    bool Contains(const Vec3& point) const { return Intersects({point, point}); }
    /// The whole of `other` lies within, faces included.
    bool Contains(const Bounds& other) const {
        return glm::all(glm::lessThanEqual(min, other.min)) && glm::all(glm::lessThanEqual(other.max, max));
    }
    bool Intersects(const Bounds& other) const {
        return glm::all(glm::lessThanEqual(min, other.max)) && glm::all(glm::lessThanEqual(other.min, max));
    }

    void Encapsulate(const Vec3& point) { Encapsulate(Bounds{point, point}); }
    void Encapsulate(const Bounds& other) {
        min = glm::min(min, other.min);
        max = glm::max(max, other.max);
    }

    /// Grown by `margin` on every side.
    Bounds Padded(float margin) const { return {min - margin, max + margin}; }

    /// The box around this one after an affine transform.
    Bounds Transformed(const Mat4& m) const {
        const Mat3 reach(glm::abs(Vec3(m[0])), glm::abs(Vec3(m[1])), glm::abs(Vec3(m[2])));
        return FromCenter(TransformPoint(m, Center()), reach * Size());
    }

    bool operator==(const Bounds&) const = default;
};

/// An axis-aligned rectangle; the maximum edges are outside it.
struct Rect {
    Vec2 min;
    Vec2 max;

    static Rect FromCorner(const Vec2& corner, const Vec2& size) { return {corner, corner + size}; }

    bool IsEmpty() const { return !(min.x < max.x && min.y < max.y); }
    Vec2 Center() const { return (min + max) * 0.5f; }
    Vec2 Size() const { return max - min; }
    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    bool Contains(const Vec2& p) const { return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y; }
    Rect Intersection(const Rect& other) const { return {glm::max(min, other.min), glm::min(max, other.max)}; }

    bool operator==(const Rect&) const = default;
};

}  // namespace rf
