/*
 * Turns shader source into a linked GL program plus tables of the inputs it reads. Build compiles
 * the same text once per stage, told apart by the preamble, links the results, then queries the
 * program's uniforms and storage blocks and files them under interned property ids. A failed
 * compile or link yields null and logs the driver's message, with file names put in by NameLines.
 * A GL context must be current, and a successful Build leaves its program in use.
 */
#include <fmt/format.h>

#include <algorithm>
#include <regex>

#include "platform/core/Log.h"
#include "platform/render/ShaderVariant.h"

namespace rf {
namespace {

// GLSL ES wants the version line first, so nothing may go before it. A keyword such as _FOG_ON
// becomes "#define _FOG_ON 1", which works with both #if and #ifdef.
std::string Preamble(GLenum stage, const std::vector<std::string>& defines) {
    std::string text = "#version 310 es\n";
    if (stage == GL_VERTEX_SHADER) text += "#define VERTEX 1\n";
    if (stage == GL_FRAGMENT_SHADER) text += "#define FRAGMENT 1\n";
    if (stage == GL_COMPUTE_SHADER) text += "#define COMPUTE 1\n";
    for (const std::string& define : defines) text += "#define " + define + " 1\n";
    // GLSL ES gives fragment shaders no default float precision, and shadow samplers none in any
    // stage, so sources rely on this line.
    text += "precision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
    return text;
}

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminator and is 0 when there is no log. At least one zero
    // byte is kept, so the trim below then gives an empty string.
    std::string log(size_t(std::max(length, 1)), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, log.data())
              : glGetShaderInfoLog(object, length, nullptr, log.data());
    log.resize(std::strlen(log.c_str()));
    return log;
}

/// Zero on failure, with the error logged.
GLuint CompileStage(GLenum stage, const std::string& what, const std::string& source,
                    const std::vector<std::string>& defines, const std::vector<std::string>& files) {
    const std::string text = Preamble(stage, defines) + source;
    const GLuint shader = glCreateShader(stage);
    const char* pointer = text.c_str();
    glShaderSource(shader, 1, &pointer, nullptr);
    glCompileShader(shader);
    // Counts attempts, so a stage that fails is included.
    ++gl::Count().shaderCompiles;
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    Log::Error("[Shader] {} does not compile: {}", what, ShaderCompiler::NameLines(InfoLog(shader, false), files));
    glDeleteShader(shader);
    return 0;
}

void ReadUniforms(Shader::Variant& variant) {
    const GLuint program = variant.program.Get();
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    GLint unit = 0;
    // glUniform1i writes to the program in use, so this has to come before the sampler units are
    // set.
    glUseProgram(program);
    for (GLint i = 0; i < count; ++i) {
        char name[128];
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, GLuint(i), sizeof(name), nullptr, &size, &type, name);
        std::string_view plain(name);
        // GL reports an array as "name[0]". The suffix goes, so that a value set under the plain
        // name is found.
        if (plain.ends_with("[0]")) plain.remove_suffix(3);
        const GLint location = glGetUniformLocation(program, name);
        if (location < 0) continue;  // A member of a uniform block.
        const bool sampler = type == GL_SAMPLER_2D || type == GL_SAMPLER_CUBE || type == GL_SAMPLER_2D_SHADOW;
        // Each sampler gets the next unit, once: with a sampler, a float and a sampler, the units
        // are 0, -1 and 1. The unit advances only in the push below, after it has been sent.
        if (sampler) glUniform1i(location, unit);
        variant.uniforms.push_back(
            {ShaderProperties::PropertyToId(plain), location, type, size, sampler ? unit++ : -1});
    }
}

// Blocks keep the binding that the program reports. Their names share one id space with uniforms,
// so a buffer is looked up like any other property.
void ReadStorageBlocks(Shader::Variant& variant) {
    const GLuint program = variant.program.Get();
    GLint count = 0;
    glGetProgramInterfaceiv(program, GL_SHADER_STORAGE_BLOCK, GL_ACTIVE_RESOURCES, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[128];
        glGetProgramResourceName(program, GL_SHADER_STORAGE_BLOCK, GLuint(i), sizeof(name), nullptr, name);
        const GLenum property = GL_BUFFER_BINDING;
        GLint binding = 0;
        glGetProgramResourceiv(program, GL_SHADER_STORAGE_BLOCK, GLuint(i), 1, &property, 1, nullptr, &binding);
        variant.blocks.push_back({ShaderProperties::PropertyToId(name), GLuint(binding)});
    }
}

}  // namespace

std::string ShaderCompiler::NameLines(const std::string& log, const std::vector<std::string>& files) {
    // Mesa writes "0:12(5):", others "ERROR: 0:12:". The first number is the source's #line number.
    static const std::regex place(R"((\d+):(\d+)(\(\d+\))?:)");
    std::string named;
    auto from = log.cbegin();
    for (std::sregex_iterator match(log.begin(), log.end(), place), end; match != end; ++match) {
        // With "Lit.shader" as file 0, "ERROR: 0:12:" becomes "ERROR: Lit.shader:12:". A number
        // past the list, say 7, is written as "source 7".
        const size_t index = std::stoul((*match)[1]);
        named.append(from, (*match)[0].first);
        const std::string file = index < files.size() ? files[index] : "source " + (*match)[1].str();
        named += fmt::format("{}:{}{}:", file, (*match)[2].str(), (*match)[3].str());
        from = (*match)[0].second;
    }
    // The text after the last match; with no match, `from` is still at the start and the whole log
    // is copied.
    named.append(from, log.cend());
    while (!named.empty() && (named.back() == '\n' || named.back() == ' ')) named.pop_back();
    return named;
}

std::unique_ptr<Shader::Variant> ShaderCompiler::Build(const std::string& what, const std::string& source,
                                                       const std::vector<std::string>& defines,
                                                       const std::vector<std::string>& files, bool compute) {
    std::vector<GLuint> stages;
    for (const GLenum stage :
         compute ? std::vector<GLenum>{GL_COMPUTE_SHADER} : std::vector<GLenum>{GL_VERTEX_SHADER, GL_FRAGMENT_SHADER}) {
        // No early exit: when the vertex stage fails, the fragment stage is still compiled and its
        // errors are logged too.
        stages.push_back(CompileStage(stage, what, source, defines, files));
    }
    const bool compiled = std::ranges::find(stages, 0u) == stages.end();
    auto variant = std::make_unique<Shader::Variant>();
    variant->program = gl::Program(glCreateProgram());
    variant->generation = gl::Generation();
    for (const GLuint stage : stages) {
        if (stage) glAttachShader(variant->program.Get(), stage);
    }
    if (compiled) glLinkProgram(variant->program.Get());
    // An attached shader is only marked for deletion and lives as long as the program holds it.
    // Zeros from failed stages are ignored by GL.
    for (const GLuint stage : stages) glDeleteShader(stage);
    if (!compiled) return nullptr;

    GLint linked = 0;
    glGetProgramiv(variant->program.Get(), GL_LINK_STATUS, &linked);
    if (!linked) {
        Log::Error("[Shader] {} does not link: {}", what, NameLines(InfoLog(variant->program.Get(), true), files));
        return nullptr;
    }
    // Uniform locations exist only after a successful link, so both tables are read last.
    ReadUniforms(*variant);
    ReadStorageBlocks(*variant);
    return variant;
}

}  // namespace rf
