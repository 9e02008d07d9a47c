#pragma once

#include "Kerf/pipelines/PipelineTypes.h"

namespace rf::DestructionPipeline::PlaneBasedOnCallerBuilder {

/// The plane of the object's face nearest to the hit point: its outward normal and a forward direction in it.
void CalcPlane(const CallerData& callerData, const BoxTrans& boxTrans, Vec3& overrideNormal, Vec3& overrideForward);

}  // namespace rf::DestructionPipeline::PlaneBasedOnCallerBuilder
