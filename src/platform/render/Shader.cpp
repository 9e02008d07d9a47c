/*
 * Turns shader files into passes of source text and render state, and builds a program for a pass
 * and a set of keywords when it is first asked for. Find and LoadCompute go through Load, where
 * ShaderLoader splices the includes, splits the passes and gives each keyword a bit. To draw,
 * KeywordBits gathers the enabled keywords, DrawnKeywordBits drops those whose property is not
 * above zero, and Select finds or builds the variant for what remains. Global values and global
 * keywords are shared by all shaders.
 */
#include "platform/render/Shader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/Static.h"
#include "platform/core/Text.h"
#include "platform/render/ShaderVariant.h"

namespace rf {
namespace {

Static<ShaderProperties> globals;
Static<std::set<std::string, std::less<>>> globalKeywords;

const std::string shaderFolder = "shaders/";

// Runs of spaces yield no empty words, so the counts that the loader checks are counts of real
// words.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    for (const std::string_view word : Split(line, ' ')) {
        if (!Trim(word).empty()) words.emplace_back(Trim(word));
    }
    return words;
}

// Needs at least two words, which the caller has checked. A missing or unknown value falls back to
// blend off, cull back, depth writing on or less-equal testing, while an unreadable queue keeps
// the number it had.
void ReadState(const std::vector<std::string>& words, RenderState& state, const std::string& where) {
    const std::string& key = words.at(1);
    const std::string value = words.size() > 2 ? words[2] : "";
    if (key == "queue") {
        state.queue = ParseNumber<int>(value).value_or(state.queue);
    } else if (key == "blend") {
        state.blend = value == "alpha"           ? BlendMode::Alpha
                      : value == "additive"      ? BlendMode::Additive
                      : value == "premultiplied" ? BlendMode::Premultiplied
                                                 : BlendMode::Off;
    } else if (key == "cull") {
        state.cull = value == "off" ? CullMode::Off : value == "front" ? CullMode::Front : CullMode::Back;
    } else if (key == "zwrite") {
        state.depthWrite = value != "off";
    } else if (key == "ztest") {
        state.depthTest = value == "always"    ? DepthTest::Always
                          : value == "greater" ? DepthTest::Greater
                                               : DepthTest::LessEqual;
    } else {
        Log::Error("[Shader] {}: unknown '#pragma {}'", where, key);
    }
}

}  // namespace

/// Reads a shader file: its pragmas, its passes, and its includes, spliced in with #line numbers.
struct ShaderLoader {
    Shader& shader;

    std::string Expand(const std::string& file, int depth) {
        // Stops a file that includes itself, directly or through others, before the recursion runs
        // away.
        if (depth > 8) throw AssetError(file + ": includes nest too deeply");
        // The file's place in _sourceFiles is the second number of its #line directives, which
        // leads a compiler message back to the file. A file included twice gets two places.
        const int index = static_cast<int>(shader._sourceFiles.size());
        shader._sourceFiles.push_back(file);
        std::string out = fmt::format("#line 1 {}\n", index);
        int lineNumber = 0;
        const std::string text = Assets::ReadText(shaderFolder + file);
        for (const std::string_view line : Split(text, '\n')) {
            ++lineNumber;
            const std::string_view trimmed = Trim(line);
            if (trimmed.starts_with("#include")) {
                const size_t open = trimmed.find('"'), close = trimmed.rfind('"');
                // Equal positions mean either no quote at all, both being npos, or a single one.
                if (open == close) throw AssetError(fmt::format("{}:{}: a bad #include", file, lineNumber));
                out += Expand(std::string(trimmed.substr(open + 1, close - open - 1)), depth + 1);
                out += fmt::format("#line {} {}\n", lineNumber + 1, index);
            } else {
                out.append(line);
                out += '\n';
            }
        }
        return out;
    }

    void Load() {
        const std::string text = Expand(shader._file, 0);
        std::string shared;
        Shader::Pass* pass = nullptr;  // Into _passes, which the loop may grow: taken again after each pass begins.
        RenderState base;
        int file = 0, nextLine = 1;  // Where the next line of the expanded text comes from.
        for (const std::string_view line : Split(text, '\n')) {
            const std::vector<std::string> words = Words(line);
            const bool isLine = words.size() == 3 && words[0] == "#line";
            ++nextLine;
            if (isLine)
                nextLine = ParseNumber<int>(words[1]).value_or(1), file = ParseNumber<int>(words[2]).value_or(0);
            if (words.size() >= 2 && words[0] == "#pass") {
                shader._passes.push_back(Shader::Pass{words[1], base, shared, {}, {}});
                pass = &shader._passes.back();
                pass->source += fmt::format("#line {} {}\n", nextLine, file);
                continue;
            }
            if (words.size() >= 2 && words[0] == "#pragma") {
                if (words[1] == "keywords") {
                    shader._keywordGroups.emplace_back(words.begin() + 2, words.end());
                } else if (words[1] == "keyword_property" && words.size() == 4) {
                    shader._keywordProperties.push_back({words[2], ShaderProperties::PropertyToId(words[3])});
                } else {
                    ReadState(words, pass ? pass->state : base, shader._file);
                }
                (pass ? pass->source : shared) += '\n';  // Keeps the line numbers.
                continue;
            }
            (pass ? pass->source : shared).append(line).push_back('\n');
        }
        // A file without #pass becomes a single pass made of all its text.
        if (shader._passes.empty()) shader._passes.push_back({"Forward", base, shared, {}, {}});
        for (const auto& group : shader._keywordGroups) {
            for (const std::string& keyword : group) {
                // "_" stands for no keyword in its group and takes no bit. A keyword named in
                // several groups is listed once, and its place in the list is its bit in every
                // variant mask.
                if (keyword != "_" && std::ranges::find(shader._keywords, keyword) == shader._keywords.end())
                    shader._keywords.push_back(keyword);
            }
        }
        // The masks are 32 bits wide, one bit per keyword.
        if (shader._keywords.size() > 32) throw AssetError(shader._file + ": more than 32 keywords");
        for (Shader::KeywordProperty& rule : shader._keywordProperties) {
            const auto found = std::ranges::find(shader._keywords, rule.keyword);
            if (found != shader._keywords.end()) rule.bit = 1u << uint32_t(found - shader._keywords.begin());
        }
    }
};

Shader::~Shader() = default;

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    return Load(name, ".shader", false);
}

std::shared_ptr<Shader> Shader::LoadCompute(std::string_view name) {
    return Load(name, ".compute", true);
}

// Every failure to find or read the shader ends here as a logged error and a null result, so
// callers have to check for null. The asset key includes the extension, which keeps a .shader and
// a .compute of one name apart.
std::shared_ptr<Shader> Shader::Load(std::string_view name, std::string_view extension, bool compute) {
    try {
        return Assets::GetOrMake<Shader>(std::string(name) + std::string(extension), [&] {
            auto shader = std::make_shared<Shader>();
            shader->_name = name;
            shader->_compute = compute;
            shader->_file = std::string(name) + std::string(extension);
            if (!Assets::Exists(shaderFolder + shader->_file))
                throw AssetError(shaderFolder + shader->_file + ": there is no such shader");
            ShaderLoader{*shader}.Load();
            return shader;
        });
    } catch (const std::exception& failure) {
        Log::Error("[Shader] {}", failure.what());
        return nullptr;
    }
}

// Names keep their subfolder and extension, unlike those that Find and LoadCompute take. They are
// sorted because directory iteration promises no order.
std::vector<std::string> Shader::AllNames() {
    std::vector<std::string> names;
    const std::filesystem::path folder = Assets::Path(shaderFolder);
    if (!std::filesystem::is_directory(folder)) return names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".shader" && entry.path().extension() != ".compute") continue;
        std::string name = std::filesystem::relative(entry.path(), folder).generic_string();
        names.push_back(std::move(name));
    }
    std::ranges::sort(names);
    return names;
}

int Shader::FindPass(std::string_view name) const {
    for (size_t i = 0; i < _passes.size(); ++i) {
        if (_passes[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// A text search, with no preprocessing: the name must stand as a whole word with "uniform " before
// it on the same line. Looking for "_Color" accepts "uniform vec4 _Color;" but passes over
// "_ColorTint". Declarations inside a disabled #if count too.
bool Shader::DeclaresProperty(std::string_view name) const {
    const auto isWordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    for (const Pass& pass : _passes) {
        const std::string_view source = pass.source;
        for (size_t at = source.find(name); at != std::string_view::npos; at = source.find(name, at + 1)) {
            const size_t end = at + name.size();
            if ((at > 0 && isWordChar(source[at - 1])) || (end < source.size() && isWordChar(source[end]))) continue;
            const size_t lineStart = source.rfind('\n', at);
            const std::string_view before =
                source.substr(lineStart == std::string_view::npos ? 0 : lineStart + 1,
                              at - (lineStart == std::string_view::npos ? 0 : lineStart + 1));
            if (before.find("uniform ") != std::string_view::npos) return true;
        }
    }
    return false;
}

// A keyword counts when it is enabled globally or by the material; names this shader does not
// declare are ignored. With FOG, SOFT and ALPHA declared, a global FOG and a material's ALPHA give
// 1 | 4 = 5.
uint32_t Shader::KeywordBits(const std::vector<std::string>& materialKeywords) const {
    uint32_t bits = 0;
    for (size_t i = 0; i < _keywords.size(); ++i) {
        const std::string& keyword = _keywords[i];
        if (globalKeywords->contains(keyword) || std::ranges::find(materialKeywords, keyword) != materialKeywords.end())
            bits |= 1u << i;
    }
    return bits;
}

uint32_t Shader::DrawnKeywordBits(uint32_t keywordBits, const std::function<float(int propertyId)>& number) const {
    for (const KeywordProperty& rule : _keywordProperties) {
        // Written as a negated comparison so that NaN also clears the bit. From 5, a rule on bit 4
        // whose number is 0 leaves 1, and the plainer variant is drawn.
        if ((keywordBits & rule.bit) && !(number(rule.propertyId) > 0.0f)) keywordBits &= ~rule.bit;
    }
    return keywordBits;
}

// The variants and variantBits of a pass run in parallel, so both must be changed together. The
// pointer returned is borrowed from the pass, which drops the variant once the context generation
// has changed. An index out of range gives null.
Shader::Variant* Shader::Select(int passIndex, uint32_t keywordBits) {
    if (passIndex < 0 || size_t(passIndex) >= _passes.size()) return nullptr;
    Pass& pass = _passes[size_t(passIndex)];
    for (size_t i = 0; i < pass.variantBits.size(); ++i) {
        if (pass.variantBits[i] != keywordBits) continue;
        Variant* variant = pass.variants[i].get();
        // A null entry is returned as it stands, so a build that gave nothing is not repeated on
        // each draw.
        if (!variant || variant->generation == gl::Generation()) return variant;
        pass.variantBits.erase(pass.variantBits.begin() + long(i));  // Made under a context that is gone.
        pass.variants.erase(pass.variants.begin() + long(i));
        break;
    }
    std::vector<std::string> defines;
    for (size_t i = 0; i < _keywords.size(); ++i) {
        if (keywordBits & (1u << i)) defines.push_back(_keywords[i]);
    }
    const std::string what =
        fmt::format("{} (pass {}{}{})", _name, pass.name, defines.empty() ? "" : ", ", fmt::join(defines, " "));
    // Built before either list grows, so an exception from the build leaves the two in step.
    pass.variants.push_back(ShaderCompiler::Build(what, pass.source, defines, _sourceFiles, _compute));
    pass.variantBits.push_back(keywordBits);
    return pass.variants.back().get();
}

// Takes the given keywords alone, without the globally enabled ones, and ignores those the shader
// does not declare. False also covers a pass index out of range.
bool Shader::Compile(int pass, const std::vector<std::string>& keywords) {
    uint32_t bits = 0;
    for (size_t i = 0; i < _keywords.size(); ++i) {
        if (std::ranges::find(keywords, _keywords[i]) != keywords.end()) bits |= 1u << i;
    }
    return Select(pass, bits) != nullptr;
}

std::vector<std::vector<std::string>> Shader::AllVariants() const {
    // Starts with one empty variant, so a shader without groups still has its plain one. Each
    // group then multiplies the list by its size: {_, A} and {B, C} give B, C, A B and A C.
    std::vector<std::vector<std::string>> variants{{}};
    for (const auto& group : _keywordGroups) {
        std::vector<std::vector<std::string>> grown;
        for (const auto& variant : variants) {
            for (const std::string& keyword : group) {
                auto next = variant;
                if (keyword != "_") next.push_back(keyword);
                grown.push_back(std::move(next));
            }
        }
        variants = std::move(grown);
    }
    return variants;
}

ShaderProperties& Shader::Globals() {
    return globals;
}
void Shader::SetGlobalFloat(std::string_view name, float value) {
    globals->SetFloat(name, value);
}
void Shader::SetGlobalInt(std::string_view name, int value) {
    globals->SetInt(name, value);
}
void Shader::SetGlobalVector(std::string_view name, const Vec4& value) {
    globals->SetVector(name, value);
}
void Shader::SetGlobalColor(std::string_view name, const Color& value) {
    globals->SetColor(name, value);
}
void Shader::SetGlobalMatrix(std::string_view name, const Mat4& value) {
    globals->SetMatrix(name, value);
}
void Shader::SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    globals->SetTexture(name, std::move(texture));
}
void Shader::SetGlobalBuffer(std::string_view name, std::shared_ptr<GraphicsBuffer> buffer) {
    globals->SetBuffer(name, std::move(buffer));
}

// Enabling is not counted: one DisableKeyword undoes any number of calls. The change shows in the
// next KeywordBits, while bits already computed stay as they were.
void Shader::EnableKeyword(std::string_view keyword) {
    globalKeywords->emplace(keyword);
}
void Shader::DisableKeyword(std::string_view keyword) {
    // The set's std::less<> lets it be searched by string_view without making a string; a keyword
    // that is not enabled is passed over.
    if (const auto found = globalKeywords->find(keyword); found != globalKeywords->end()) globalKeywords->erase(found);
}
void Shader::SetKeyword(std::string_view keyword, bool enabled) {
    enabled ? EnableKeyword(keyword) : DisableKeyword(keyword);
}
bool Shader::IsKeywordEnabled(std::string_view keyword) {
    return globalKeywords->contains(keyword);
}

}  // namespace rf
