/*
 * Keeps a GPU copy of a mesh and binds it for drawing. GpuMesh::Bind remakes the copy when the
 * generation differs, uploads again when the version differs, and leaves the vertex array bound.
 * BindInstances changes whichever vertex array is bound, so it must come after Bind.
 */
#include "platform/render/GpuMesh.h"

#include "platform/render/Graphics.h"

namespace rf {
namespace {

constexpr GLuint firstInstanceLocation = 8;
constexpr GLuint instanceLocations = 4;

struct AttributeFormat {
    GLenum type;
    GLboolean normalized;
};

// Normalized formats reach the shader as fractions: a UNorm8 byte of 255 reads as 1.0.
AttributeFormat Describe(VertexFormat format) {
    switch (format) {
        case VertexFormat::Float16: return {GL_HALF_FLOAT, GL_FALSE};
        case VertexFormat::UNorm8: return {GL_UNSIGNED_BYTE, GL_TRUE};
        case VertexFormat::SNorm8: return {GL_BYTE, GL_TRUE};
        case VertexFormat::UNorm16: return {GL_UNSIGNED_SHORT, GL_TRUE};
        case VertexFormat::SNorm16: return {GL_SHORT, GL_TRUE};
        default: return {GL_FLOAT, GL_FALSE};
    }
}

/// Grows a buffer only when the data outgrows it, so that meshes rebuilt every frame make nothing new.
void Upload(GLenum target, gl::Buffer& buffer, size_t& capacity, const void* data, size_t bytes) {
    if (!buffer) buffer = gl::CreateBuffer();
    glBindBuffer(target, buffer.Get());
    if (bytes > capacity) {
        // With 1000 bytes of room, 1100 bytes get 1500, while 4000 get exactly 4000. The old
        // contents are dropped, so callers must pass the whole data.
        capacity = std::max(bytes, capacity * 3 / 2);
        glBufferData(target, GLsizeiptr(capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    if (bytes) glBufferSubData(target, 0, GLsizeiptr(bytes), data);
}

void DeclareLayout(const VertexLayout& layout) {
    // The vertex array remembers enabled attributes, so those of an earlier layout are switched
    // off first. Locations from 8 on belong to BindInstances.
    for (GLuint location = 0; location < firstInstanceLocation; ++location) glDisableVertexAttribArray(location);
    for (const VertexLayout::Element& element : layout.elements) {
        const GLuint location = static_cast<GLuint>(element.attribute);
        const AttributeFormat format = Describe(element.format);
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, element.components, format.type, format.normalized, GLsizei(layout.stride),
                              gl::BufferOffset(element.offset));
    }
}

}  // namespace

GpuMesh* GpuMesh::Bind(const Mesh& mesh) {
    if (mesh.Indices().empty()) return nullptr;
    auto* gpu = static_cast<GpuMesh*>(mesh.derived.graphics.get());
    if (!gpu || gpu->generation != gl::Generation()) {
        mesh.derived.graphics = std::make_shared<GpuMesh>();
        gpu = static_cast<GpuMesh*>(mesh.derived.graphics.get());
        gpu->generation = gl::Generation();
        gpu->vertexArray = gl::CreateVertexArray();
    }
    // The index buffer binding is part of the vertex array, so this comes before Upload binds
    // GL_ELEMENT_ARRAY_BUFFER; otherwise another mesh's vertex array would take on these indices.
    glBindVertexArray(gpu->vertexArray.Get());
    if (gpu->version != mesh.Version()) {
        const auto vertices = mesh.VertexBytes();
        const auto indices = mesh.DrawnIndices();
        Upload(GL_ARRAY_BUFFER, gpu->vertices, gpu->vertexCapacity, vertices.data(), vertices.size());
        Upload(GL_ELEMENT_ARRAY_BUFFER, gpu->indices, gpu->indexCapacity, indices.data(), indices.size_bytes());
        // The attribute pointers take the vertex buffer that the first Upload left bound to
        // GL_ARRAY_BUFFER.
        DeclareLayout(mesh.Layout());
        gpu->indexCount = GLsizei(indices.size());
        gpu->version = mesh.Version();
    }
    return gpu;
}

void GpuMesh::BindInstances(const GraphicsBuffer* buffer) {
    for (GLuint i = 0; i < instanceLocations; ++i) {
        const GLuint location = firstInstanceLocation + i;
        const int stride = buffer ? buffer->Stride() : 0;
        // A stride of 24 gives the locations 4 floats, then 2, then none. Those with none are
        // switched off, so that an earlier buffer's setup does not linger in the vertex array.
        const int floats = std::min(4, stride / 4 - int(i) * 4);
        if (!buffer || floats <= 0) {
            glDisableVertexAttribArray(location);
            glVertexAttribDivisor(location, 0);
            continue;
        }
        glBindBuffer(GL_ARRAY_BUFFER, buffer->Name());
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, floats, GL_FLOAT, GL_FALSE, stride, gl::BufferOffset(i * 16));
        glVertexAttribDivisor(location, 1);
    }
}

}  // namespace rf
