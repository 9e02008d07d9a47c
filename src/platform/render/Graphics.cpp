/*
 * Gives GraphicsBuffer its GL storage and collects indirect draws for the renderer. An Append
 * buffer has a second GL buffer that holds one 32-bit counter, which CopyCount can move into draw
 * arguments without a trip through the CPU. GL buffers are made only if a context exists at
 * construction; without them the methods that write do nothing and those that read return zeros.
 * Indirect draws wait in one shared list, which Queued hands out by reference.
 */
#include "platform/render/Graphics.h"

#include "platform/core/Log.h"
#include "platform/core/Static.h"
#include "platform/render/DrawItem.h"
#include "platform/render/Gl.h"
#include "platform/render/ShaderVariant.h"

namespace rf {
namespace {

struct GpuBuffer {
    gl::Buffer data;
    gl::Buffer counter;
    uint32_t generation = gl::Generation();
};

Static<std::vector<QueuedDraw>> queued;

GLenum Target(GraphicsBuffer::Kind kind) {
    return kind == GraphicsBuffer::Kind::IndirectArguments ? GL_DRAW_INDIRECT_BUFFER : GL_SHADER_STORAGE_BUFFER;
}

// The cast holds because the constructor puts a GpuBuffer in the slot even when there is no
// context.
GpuBuffer& Gpu(const std::shared_ptr<void>& slot) {
    return *static_cast<GpuBuffer*>(slot.get());
}

}  // namespace

// Count is raised to at least 1 and stride to at least 4 bytes, so the storage is never empty. Its
// contents are undefined until written, but a counter starts at 0.
GraphicsBuffer::GraphicsBuffer(Kind kind, int count, int stride)
    : _kind(kind), _count(std::max(count, 1)), _stride(std::max(stride, 4)) {
    auto gpu = std::make_shared<GpuBuffer>();
    if (gl::HasContext()) {
        gpu->data = gl::CreateBuffer();
        glBindBuffer(GL_SHADER_STORAGE_BUFFER, gpu->data.Get());
        glBufferData(GL_SHADER_STORAGE_BUFFER, GLsizeiptr(_count) * _stride, nullptr, GL_DYNAMIC_DRAW);
        if (kind == Kind::Append) {
            gpu->counter = gl::CreateBuffer();
            const uint32_t zero = 0;
            glBindBuffer(GL_SHADER_STORAGE_BUFFER, gpu->counter.Get());
            glBufferData(GL_SHADER_STORAGE_BUFFER, sizeof(zero), &zero, GL_DYNAMIC_DRAW);
        }
    }
    _gpu = std::move(gpu);
}

GraphicsBuffer::~GraphicsBuffer() = default;

uint32_t GraphicsBuffer::Name() const {
    return Gpu(_gpu).data.Get();
}

uint32_t GraphicsBuffer::CounterName() const {
    return Gpu(_gpu).counter.Get();
}

// Writes from firstElement on, counted in strides, and cuts off what does not fit. With 10
// elements of 16 bytes, starting at element 8 leaves room for 32 bytes.
void GraphicsBuffer::SetData(std::span<const std::byte> bytes, int firstElement) {
    if (!Name()) return;
    const size_t offset = size_t(std::max(firstElement, 0)) * size_t(_stride);
    const size_t capacity = size_t(_count) * size_t(_stride);
    // Also keeps the unsigned subtraction below from wrapping round.
    if (offset >= capacity) return;
    glBindBuffer(Target(_kind), Name());
    glBufferSubData(Target(_kind), GLintptr(offset), GLsizeiptr(std::min(bytes.size(), capacity - offset)),
                    bytes.data());
}

std::vector<std::byte> GraphicsBuffer::GetData() const {
    std::vector<std::byte> bytes(size_t(_count) * size_t(_stride));
    if (!Name()) return bytes;
    // Makes earlier shader writes visible to the mapping; without it the read could return old
    // data.
    gl::MemoryBarrier(GL_BUFFER_UPDATE_BARRIER_BIT);
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, Name());
    const void* mapped = glMapBufferRange(GL_SHADER_STORAGE_BUFFER, 0, GLsizeiptr(bytes.size()), GL_MAP_READ_BIT);
    // If the mapping fails, the bytes stay zero.
    if (mapped) std::memcpy(bytes.data(), mapped, bytes.size());
    glUnmapBuffer(GL_SHADER_STORAGE_BUFFER);
    return bytes;
}

void GraphicsBuffer::SetCounterValue(uint32_t value) {
    if (!CounterName()) return;
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, CounterName());
    glBufferSubData(GL_SHADER_STORAGE_BUFFER, 0, sizeof(value), &value);
}

uint32_t GraphicsBuffer::CounterValue() const {
    uint32_t value = 0;
    if (!CounterName()) return value;
    gl::MemoryBarrier(GL_BUFFER_UPDATE_BARRIER_BIT);
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, CounterName());
    const void* mapped = glMapBufferRange(GL_SHADER_STORAGE_BUFFER, 0, sizeof(value), GL_MAP_READ_BIT);
    if (mapped) std::memcpy(&value, mapped, sizeof(value));
    glUnmapBuffer(GL_SHADER_STORAGE_BUFFER);
    return value;
}

// The caller must keep byteOffset + 4 within the destination. In the arguments of an indexed draw
// the instance count is the second integer, so a record at offset 0 takes it at byte 4.
void GraphicsBuffer::CopyCount(const GraphicsBuffer& source, GraphicsBuffer& destination, int byteOffset) {
    if (!source.CounterName() || !destination.Name()) return;
    gl::MemoryBarrier(GL_SHADER_STORAGE_BARRIER_BIT | GL_BUFFER_UPDATE_BARRIER_BIT);
    glBindBuffer(GL_COPY_READ_BUFFER, source.CounterName());
    glBindBuffer(GL_COPY_WRITE_BUFFER, destination.Name());
    glCopyBufferSubData(GL_COPY_READ_BUFFER, GL_COPY_WRITE_BUFFER, 0, byteOffset, sizeof(uint32_t));
}

void Graphics::DrawMeshInstancedIndirect(MeshPtr mesh, MaterialPtr material, const Bounds& bounds,
                                         GraphicsBufferPtr arguments, int argumentsOffset, const PropertyBlock* block,
                                         ShadowCasting shadows, int layer) {
    if (!mesh || !material || !arguments) return;
    // The block is copied, so the caller may change or drop it at once. Mesh, material and
    // arguments are shared, so changes made to them before the draw runs still count. The matrix
    // is the identity, as no object places this draw.
    queued->push_back({std::move(mesh), std::move(material), block ? *block : PropertyBlock(), Mat4(1.0f), bounds,
                       shadows, layer, std::move(arguments), argumentsOffset});
}

std::vector<QueuedDraw>& Graphics::Queued() {
    return queued;
}

Graphics::Statistics Graphics::Stats() {
    return gl::Count();
}

}  // namespace rf
