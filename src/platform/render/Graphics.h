#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/math/Geometry.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace rf {

/// Data on the GPU: instances, compute input and output, draw arguments.
class GraphicsBuffer {
public:
    enum class Kind : uint8_t {
        Structured,
        Append,  ///< Also has a counter, bound as "<name>Counter", which shaders raise with atomicAdd.
        IndirectArguments,
    };

    GraphicsBuffer(Kind kind, int count, int stride);
    ~GraphicsBuffer();
    GraphicsBuffer(const GraphicsBuffer&) = delete;

    Kind GetKind() const { return _kind; }
    int Count() const { return _count; }
    int Stride() const { return _stride; }

    void SetData(std::span<const std::byte> bytes, int firstElement = 0);
    template <class T>
    void SetData(std::span<const T> elements, int firstElement = 0) {
        SetData(std::as_bytes(elements), firstElement);
    }
    /// Reads back; slow, for tests and tools.
    std::vector<std::byte> GetData() const;

    void SetCounterValue(uint32_t value);
    uint32_t CounterValue() const;

    /// Writes the append buffer's counter into `destination` at a byte offset: the instance count of indirect draws.
    static void CopyCount(const GraphicsBuffer& source, GraphicsBuffer& destination, int byteOffset);

    /// For the renderer.
    uint32_t Name() const;
    uint32_t CounterName() const;

private:
    Kind _kind;
    int _count;
    int _stride;
    std::shared_ptr<void> _gpu;
};

using GraphicsBufferPtr = std::shared_ptr<GraphicsBuffer>;

/// A compute program from "shaders/<name>.compute". Its kernels are its `#pass` sections.
class ComputeShader {
public:
    /// Null, with a logged error, when there is none.
    static std::shared_ptr<ComputeShader> Find(std::string_view name);

    /// -1 when there is no such kernel.
    int FindKernel(std::string_view name) const;

    void SetBuffer(int kernel, std::string_view name, GraphicsBufferPtr buffer);
    void SetInt(std::string_view name, int value) { _values.SetInt(name, value); }
    void SetFloat(std::string_view name, float value) { _values.SetFloat(name, value); }
    void SetVector(std::string_view name, const Vec4& value) { _values.SetVector(name, value); }

    /// Runs the kernel over groups; its storage writes are visible to later draws and dispatches.
    void Dispatch(int kernel, int groupsX, int groupsY = 1, int groupsZ = 1);

private:
    ShaderPtr _program;
    std::vector<ShaderProperties> _buffers;  ///< Per kernel.
    ShaderProperties _values;

    friend struct ComputeLoader;
};

/// Draws that no component owns, queued for this frame's cameras.
namespace Graphics {

/// One draw of `mesh` whose instance count comes from `arguments` (five unsigned integers at `argumentsOffset`).
/// The block's first buffer is read as per-instance attributes from location 8 on, four floats each, since ES 3.1
/// may give the vertex stage no storage buffers.
void DrawMeshInstancedIndirect(MeshPtr mesh, MaterialPtr material, const Bounds& bounds, GraphicsBufferPtr arguments,
                               int argumentsOffset = 0, const PropertyBlock* block = nullptr,
                               ShadowCasting shadows = ShadowCasting::Off, int layer = 0);

/// What the GPU has been asked for since the engine started.
struct Statistics {
    uint64_t drawCalls = 0;
    uint64_t triangles = 0;        ///< Triangles of the draws whose count the engine knows (not the indirect ones).
    uint64_t shadowTriangles = 0;  ///< The share of `triangles` drawn into the sun's shadow map.
    uint64_t shaderCompiles = 0;
    uint64_t texturesCreated = 0;
    uint64_t buffersCreated = 0;
    uint64_t dispatches = 0;
    /// Memory barriers: the software driver finishes everything issued before one, so none may fall inside a pass.
    uint64_t barriers = 0;
    uint64_t targetStorage = 0;  ///< Render targets given new storage: made, or made again at a new size.
    uint64_t uniformsSent = 0;   ///< Values sent to programs: those that a program already held are not.
};
Statistics Stats();

}  // namespace Graphics
}  // namespace rf
