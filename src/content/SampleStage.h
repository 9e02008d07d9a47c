#pragma once

#include <string>

#include "platform/math/Rotation.h"
#include "platform/render/Material.h"

namespace rf {

class BoxObj;
class KerfCaller;
class SceneObject;
class TextMesh;

/// What the destruction engine's sample scenes stand on: a lit ground, the engine, and brick walls on anchored
/// footings. Kept plain, since the samples are where a programmer first reads how the engine is used.
namespace SampleStage {

/// Sun, sky colour, ground and the destruction engine over a 60 m square.
void Build();

/// A brick wall `voxels` wide and high, 0.4 m thick, standing at `foot` on a footing of its own.
BoxObj& AddWall(const std::string& name, const Vec3& foot, Int3 voxels);

/// A sphere caller of `radius` at `position`, for buttons and scripts to fire.
KerfCaller& AddCaller(const std::string& name, const Vec3& position, float radius);

/// A clickable sign at `position`, facing -z, with `text`.
SceneObject& AddSign(const std::string& name, const Vec3& position, const std::string& text);

/// A plain lit cube of `size`.
SceneObject& AddCube(const std::string& name, const Vec3& position, const Vec3& size, const Color& color);

/// The brick material of the walls.
const MaterialPtr& Brick();

/// "SampleBrick": a brick of 6 x 3 x 4 voxels, which the building example adds.
void RegisterBrickTemplate();

}  // namespace SampleStage

/// Registers the four sample scenes and the brick template that the building example adds.
void RegisterSamples();
void RegisterWalkerSamples();
void RegisterEventSamples();

}  // namespace rf
