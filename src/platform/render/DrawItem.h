#pragma once

#include "platform/render/Graphics.h"
#include "platform/render/Renderer.h"

namespace rf {

/// One mesh with one material, as the passes see it. Internal to the renderer.
struct DrawItem {
    const Mesh* mesh = nullptr;
    Mat4 localToWorld{1.0f};
    Material* material = nullptr;
    const PropertyBlock* block = nullptr;
    Renderer* renderer = nullptr;  ///< Null for queued draws.
    ShadowCasting shadows = ShadowCasting::On;
    bool receiveShadows = true;
    int layer = 0;
    Bounds bounds;
    float distance = 0.0f;  ///< From the camera, for sorting.
    const GraphicsBuffer* arguments = nullptr;
    int argumentsOffset = 0;
    bool lines = false;  ///< The indices are pairs.
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;  ///< 0: all of the mesh's.
};

/// A draw queued through Graphics, holding what it draws until the frame is over.
struct QueuedDraw {
    MeshPtr mesh;
    MaterialPtr material;
    PropertyBlock block;
    Mat4 localToWorld{1.0f};
    Bounds bounds;
    ShadowCasting shadows = ShadowCasting::On;
    int layer = 0;
    GraphicsBufferPtr arguments;
    int argumentsOffset = 0;
};

namespace Graphics {

/// This frame's queued draws; the renderer empties the list when the frame is drawn.
std::vector<QueuedDraw>& Queued();

}  // namespace Graphics
}  // namespace rf
