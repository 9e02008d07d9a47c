#pragma once

// The OpenGL ES entry points, for the renderer's own sources only: no header that the game sees includes this.
#include <GLES3/gl31.h>

#include <cstddef>
#include <cstdint>

#include "platform/render/Graphics.h"

namespace rf::gl {

/// A place in the bound buffer, which GL takes as a pointer.
inline const void* BufferOffset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr): what GL asks for
}

/// Rises every time a context is made. What was created under an older one is not deleted: its context is gone.
uint32_t Generation();
bool HasContext();

/// What the renderer counts, and Graphics::Stats reports.
Graphics::Statistics& Count();

/// Deletes a GL name now on the thread that owns the context, or later on it: a mesh may die on a worker.
void Release(void (*destroy)(GLuint), GLuint name);
/// Carries out the deletions that other threads asked for. The renderer calls it each frame.
void FlushReleases();

/// Makes shader writes visible to what `bits` names, and counts it.
void MemoryBarrier(GLbitfield bits);

/// Logs what glGetError reports, naming where.
void CheckErrors(const char* where);

/// A GL name that is deleted with its owner, if the context it was made in still exists.
template <void (*Delete)(GLuint)>
class Name {
public:
    Name() = default;
    explicit Name(GLuint name) : _name(name), _generation(Generation()) {}
    Name(Name&& other) noexcept : _name(other._name), _generation(other._generation) { other._name = 0; }
    Name& operator=(Name&& other) noexcept {
        if (this != &other) {
            Reset();
            _name = other._name;
            _generation = other._generation;
            other._name = 0;
        }
        return *this;
    }
    ~Name() { Reset(); }

    GLuint Get() const { return _name; }
    explicit operator bool() const { return _name != 0; }

    void Reset() {
        if (_name && _generation == Generation() && HasContext()) Release(Delete, _name);
        _name = 0;
    }

private:
    GLuint _name = 0;
    uint32_t _generation = 0;
};

void DeleteBuffer(GLuint name);
void DeleteTexture(GLuint name);
void DeleteFramebuffer(GLuint name);
void DeleteVertexArray(GLuint name);
void DeleteProgram(GLuint name);

using Buffer = Name<DeleteBuffer>;
using Texture = Name<DeleteTexture>;
using Framebuffer = Name<DeleteFramebuffer>;
using VertexArray = Name<DeleteVertexArray>;
using Program = Name<DeleteProgram>;

Buffer CreateBuffer();
Texture CreateTexture();
Framebuffer CreateFramebuffer();
VertexArray CreateVertexArray();

}  // namespace rf::gl
