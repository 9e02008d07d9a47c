/*
 * Runs compute shaders through OpenGL ES, treating each pass of the loaded program as one kernel.
 * Plain values are held once for the whole shader, while buffers are held per kernel, so a buffer
 * has to be set on every kernel that reads it. Nothing reaches GL until Dispatch, which looks up
 * each uniform and storage block of the selected variant by id and binds what it finds.
 */
#include "platform/core/Log.h"
#include "platform/render/Graphics.h"
#include "platform/render/ShaderVariant.h"

namespace rf {
namespace {

// The program must be current, since glUniform writes to the one in use. Values of other kinds
// than int, float and Vec4 set nothing.
void ApplyValue(const Uniform& uniform, const ShaderProperties::Value& value) {
    if (const int* integer = std::get_if<int>(&value)) glUniform1i(uniform.location, *integer);
    if (const float* number = std::get_if<float>(&value)) {
        // GL rejects glUniform1f on an integer uniform, so a float is cut to an int there: 2.7
        // arrives as 2.
        uniform.type == GL_INT || uniform.type == GL_UNSIGNED_INT ? glUniform1i(uniform.location, int(*number))
                                                                  : glUniform1f(uniform.location, *number);
    }
    if (const Vec4* vector = std::get_if<Vec4>(&value)) glUniform4fv(uniform.location, 1, &vector->x);
}

}  // namespace

std::shared_ptr<ComputeShader> ComputeShader::Find(std::string_view name) {
    ShaderPtr program = Shader::LoadCompute(name);
    if (!program) return nullptr;
    auto compute = std::make_shared<ComputeShader>();
    compute->_program = std::move(program);
    compute->_buffers.resize(size_t(compute->_program->PassCount()));
    return compute;
}

int ComputeShader::FindKernel(std::string_view name) const {
    return _program->FindPass(name);
}

void ComputeShader::SetBuffer(int kernel, std::string_view name, GraphicsBufferPtr buffer) {
    if (kernel < 0 || size_t(kernel) >= _buffers.size()) {
        Log::Error("[ComputeShader] {}: there is no kernel {}", _program->Name(), kernel);
        return;
    }
    // An append buffer is stored under a second name too: set as "Items", it also answers to a
    // block called "ItemsCounter".
    _buffers[size_t(kernel)].SetBuffer(std::string(name), buffer);
    if (buffer && buffer->GetKind() == GraphicsBuffer::Kind::Append) {
        _buffers[size_t(kernel)].SetBuffer(std::string(name) + "Counter", buffer);
    }
}

void ComputeShader::Dispatch(int kernel, int groupsX, int groupsY, int groupsZ) {
    if (!gl::HasContext() || kernel < 0 || size_t(kernel) >= _buffers.size()) return;
    Shader::Variant* variant = _program->Select(kernel, _program->KeywordBits({}));
    if (!variant) return;
    glUseProgram(variant->program.Get());
    for (const Uniform& uniform : variant->uniforms) {
        const ShaderProperties::Value* value = _values.Find(uniform.id);
        // The shader's own value wins over a global of the same id.
        if (!value) value = Shader::Globals().Find(uniform.id);
        if (value) ApplyValue(uniform, *value);
    }
    const ShaderProperties& buffers = _buffers[size_t(kernel)];
    for (const StorageBlock& block : variant->blocks) {
        const ShaderProperties::Value* value = buffers.Find(block.id);
        const auto* buffer = value ? std::get_if<GraphicsBufferPtr>(value) : nullptr;
        if (!buffer || !*buffer) continue;
        // Both names hold the same buffer object, so the block's name decides which GL buffer is
        // bound: the counter or the contents.
        const bool isCounter = ShaderProperties::IdToName(block.id).ends_with("Counter") && (*buffer)->CounterName();
        glBindBufferBase(GL_SHADER_STORAGE_BUFFER, block.binding,
                         isCounter ? (*buffer)->CounterName() : (*buffer)->Name());
    }
    // Negative group counts become 0, which GL accepts as a dispatch that does no work.
    glDispatchCompute(GLuint(std::max(groupsX, 0)), GLuint(std::max(groupsY, 0)), GLuint(std::max(groupsZ, 0)));
    // Later draws may read the results as storage, as vertices or as indirect arguments, and
    // without the barrier they could see old data.
    gl::MemoryBarrier(GL_SHADER_STORAGE_BARRIER_BIT | GL_VERTEX_ATTRIB_ARRAY_BARRIER_BIT | GL_COMMAND_BARRIER_BIT);
    ++gl::Count().dispatches;
}

}  // namespace rf
