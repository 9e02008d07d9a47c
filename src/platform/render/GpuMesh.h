#pragma once

#include "platform/render/Gl.h"
#include "platform/render/Mesh.h"

namespace rf {

class GraphicsBuffer;

/// A mesh's vertex array and buffers, made when it is first drawn and refreshed when its version moves on.
/// Internal to the renderer; lives in the mesh's derived graphics slot.
struct GpuMesh {
    gl::VertexArray vertexArray;
    gl::Buffer vertices;
    gl::Buffer indices;
    uint32_t version = 0;
    uint32_t generation = 0;
    size_t vertexCapacity = 0;
    size_t indexCapacity = 0;
    GLsizei indexCount = 0;

    /// Uploads if need be and binds the vertex array. Null for an empty mesh.
    static GpuMesh* Bind(const Mesh& mesh);

    /// Reads `buffer` as per-instance attributes from location 8 on, or stops reading it.
    static void BindInstances(const GraphicsBuffer* buffer);
};

}  // namespace rf
