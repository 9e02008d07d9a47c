#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/render/Gl.h"
#include "platform/render/Shader.h"

namespace rf {

/// One uniform of a linked program, and where its value comes from.
struct Uniform {
    int id;  ///< The property id of its name.
    GLint location;
    GLenum type;
    GLint count;
    GLint unit;  ///< For samplers, else -1.
    /// The value the program holds, as last sent: a program keeps its uniforms, so an equal value is not sent
    /// again. Samplers keep their unit.
    mutable std::array<std::byte, sizeof(Mat4)> held{};
    mutable bool holds = false;
};

/// One storage block of a compute or draw program.
struct StorageBlock {
    int id;
    GLuint binding;
};

/// A compiled and linked program: one pass of a shader with one set of keywords.
struct Shader::Variant {
    gl::Program program;
    std::vector<Uniform> uniforms;
    std::vector<StorageBlock> blocks;
    uint32_t generation = 0;
};

/// Builds GL programs, and turns the driver's error lines into file and line.
namespace ShaderCompiler {

/// `files` are the source files by their #line numbers. Null on failure, with the error logged.
std::unique_ptr<Shader::Variant> Build(const std::string& what, const std::string& source,
                                       const std::vector<std::string>& defines, const std::vector<std::string>& files,
                                       bool compute);

/// "0:12(5): error" becomes "Lit.shader:12(5): error", and likewise for other drivers' forms.
std::string NameLines(const std::string& log, const std::vector<std::string>& files);

}  // namespace ShaderCompiler
}  // namespace rf
