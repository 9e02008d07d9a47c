/*
 * Tracks the OpenGL ES context and the lifetime of the names made in it. Begin checks the driver,
 * records what it can do and starts a new generation; End closes it. In between, owners on any
 * thread give names back through Release, which deletes at once on the context's thread and queues
 * the rest for FlushReleases. Begin, End and FlushReleases make GL calls, so they belong on the
 * thread where the context is current.
 */
#include "platform/render/GlDevice.h"

#include <fmt/format.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Static.h"
#include "platform/render/Gl.h"
#include "platform/render/Video.h"

namespace rf {
namespace {

// Read by any thread that lets go of a GL name.
std::atomic<uint32_t> generation = 0;
std::atomic<bool> hasContext = false;
// Filled by Begin once its checks have passed, and back to defaults after End.
GlDevice::Capabilities capabilities;
Static<Graphics::Statistics> counters;
std::thread::id contextThread;
std::mutex releaseMutex;
// Guarded by releaseMutex. The delete function is kept with each name because GL numbers its kinds
// of object separately: buffer 3 and texture 3 can both exist.
std::vector<std::pair<void (*)(GLuint), GLuint>> pendingReleases;

bool HasExtension(const char* name) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* extension = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, GLuint(i)));
        if (extension && std::strcmp(extension, name) == 0) return true;
    }
    return false;
}

}  // namespace

void GlDevice::Begin() {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    Capabilities found;
    // The parse insists on the "OpenGL ES" prefix, so a desktop GL version string is refused as
    // well.
    if (!version || std::sscanf(version, "OpenGL ES %d.%d", &found.major, &found.minor) != 2) {
        throw DisplayError(fmt::format("the driver gives no OpenGL ES context ({})", version ? version : "none"));
    }
    // Major and minor become one number: 3.1 gives 31 and passes, 3.0 gives 30 and is refused.
    if (found.major * 10 + found.minor < 31) {
        throw DisplayError(fmt::format("the game needs OpenGL ES 3.1, and the driver gives only {}", version));
    }
    found.renderer = renderer ? renderer : "";
    found.floatTargets = HasExtension("GL_EXT_color_buffer_float") || HasExtension("GL_EXT_color_buffer_half_float");
    // Compute shaders are a required part of OpenGL ES 3.1, so the version check already settles
    // this.
    found.compute = true;
    // OpenGL ES 3.1 lets a driver report 0 here, meaning that vertex shaders can't read storage
    // buffers.
    glGetIntegerv(GL_MAX_VERTEX_SHADER_STORAGE_BLOCKS, &found.vertexStorageBlocks);
    capabilities = found;
    // From here on, names made under an earlier context no longer match, and their owners let go
    // of them without a GL call.
    ++generation;
    hasContext = true;
    contextThread = std::this_thread::get_id();

    DeviceInfo& device = Application::Device();
    device.graphicsDeviceName = found.renderer;
    device.graphicsApi = "OpenGLES3";
    device.supportsComputeShaders = found.compute;
}

void GlDevice::End() {
    // Must come before the flag is cleared, as FlushReleases deletes nothing once there is no
    // context.
    gl::FlushReleases();
    hasContext = false;
    capabilities = {};
}

const GlDevice::Capabilities& GlDevice::Info() {
    return capabilities;
}

namespace gl {

uint32_t Generation() {
    return generation;
}
bool HasContext() {
    return hasContext;
}
Graphics::Statistics& Count() {
    return counters;
}

void MemoryBarrier(GLbitfield bits) {
    glMemoryBarrier(bits);
    ++Count().barriers;
}

void Release(void (*destroy)(GLuint), GLuint name) {
    if (std::this_thread::get_id() == contextThread) return destroy(name);
    const std::lock_guard lock(releaseMutex);
    pendingReleases.emplace_back(destroy, name);
}

void FlushReleases() {
    std::vector<std::pair<void (*)(GLuint), GLuint>> due;
    {
        const std::lock_guard lock(releaseMutex);
        // Taking the whole list under the lock and deleting after it keeps other threads from
        // waiting on GL calls.
        due.swap(pendingReleases);
    }
    // Without a context the list taken above is simply dropped.
    if (!hasContext) return;
    for (const auto& [destroy, name] : due) destroy(name);
}

void CheckErrors(const char* where) {
    // GL can hold several error flags, and each glGetError call returns and clears one, so it is
    // asked until none is left.
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        Log::Error("[Renderer] GL error 0x{:04x} in {}", error, where);
    }
}

void DeleteBuffer(GLuint name) {
    glDeleteBuffers(1, &name);
}
void DeleteTexture(GLuint name) {
    glDeleteTextures(1, &name);
}
void DeleteFramebuffer(GLuint name) {
    glDeleteFramebuffers(1, &name);
}
void DeleteVertexArray(GLuint name) {
    glDeleteVertexArrays(1, &name);
}
void DeleteProgram(GLuint name) {
    glDeleteProgram(name);
}

// Buffers and textures are counted as they are created; framebuffers and vertex arrays are not.
Buffer CreateBuffer() {
    GLuint name = 0;
    glGenBuffers(1, &name);
    ++Count().buffersCreated;
    return Buffer(name);
}
Texture CreateTexture() {
    GLuint name = 0;
    glGenTextures(1, &name);
    ++Count().texturesCreated;
    return Texture(name);
}
Framebuffer CreateFramebuffer() {
    GLuint name = 0;
    glGenFramebuffers(1, &name);
    return Framebuffer(name);
}
VertexArray CreateVertexArray() {
    GLuint name = 0;
    glGenVertexArrays(1, &name);
    return VertexArray(name);
}

}  // namespace gl
}  // namespace rf
