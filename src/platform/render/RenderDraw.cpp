/*
 * Turns a mesh item or a full-screen pass into GL calls. Both paths select a shader variant, put
 * its program in use, look up a value for each uniform, set the fixed state and then draw into
 * whatever BindTarget bound last. Values come from the draw itself, the property block, the
 * material and the global set, and a copy kept beside each uniform saves sending the same bytes
 * twice. RenderContext is a thin front that passes a feature's requests on to its RenderFrame.
 */
#include <cstring>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/GpuMesh.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/ShaderVariant.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

const int objectToWorldId = ShaderProperties::PropertyToId("rf_ObjectToWorld");
const int worldToObjectId = ShaderProperties::PropertyToId("rf_WorldToObject");
const int mainTexId = ShaderProperties::PropertyToId("_MainTex");

const std::shared_ptr<Cubemap>& GreyCube() {
    static const auto cube = std::make_shared<Cubemap>(1);
    return cube;
}

Texture* TextureFor(const Uniform& uniform, const ShaderProperties::Value* value) {
    const auto* texture = value ? std::get_if<std::shared_ptr<Texture>>(value) : nullptr;
    if (texture && *texture && (*texture)->IsCube() == (uniform.type == GL_SAMPLER_CUBE)) return texture->get();
    if (uniform.type == GL_SAMPLER_CUBE) return GreyCube().get();
    return Texture2D::White().get();
}

/// Whether the program already holds these bytes for the uniform; if not, they are taken as what it will hold.
bool Holds(const Uniform& uniform, const void* bytes, size_t size) {
    // A program keeps its uniform values between uses, so a match needs no GL call. On a mismatch
    // the new bytes are recorded at once, which obliges the caller to send them; otherwise record
    // and program would drift apart.
    if (uniform.holds && std::memcmp(uniform.held.data(), bytes, size) == 0) return true;
    std::memcpy(uniform.held.data(), bytes, size);
    uniform.holds = true;
    ++gl::Count().uniformsSent;
    return false;
}

void ApplyUniform(const Uniform& uniform, const ShaderProperties::Value* value) {
    // A unit of zero or more marks a sampler. Texture units are shared by all programs, so the
    // texture is bound on each draw and not remembered the way numbers are.
    if (uniform.unit >= 0) {
        glActiveTexture(GL_TEXTURE0 + GLenum(uniform.unit));
        TextureFor(uniform, value)->Bind();
        return;
    }
    // A value that nobody set is zero, not whatever the previous draw left in the program.
    static const ShaderProperties::Value zero = Mat4(0.0f);
    static const ShaderProperties::Value zeroVector = Vec4(0.0f);
    static const ShaderProperties::Value zeroNumber = 0.0f;
    if (!value) {
        const bool number = uniform.type == GL_FLOAT || uniform.type == GL_INT;
        value = uniform.type == GL_FLOAT_MAT4 ? &zero : number ? &zeroNumber : &zeroVector;
    }
    const float* const f = std::get_if<float>(value);
    const int* const i = std::get_if<int>(value);
    // The canvas's materials keep every value as a vector.
    const Vec4* const v = std::get_if<Vec4>(value);
    // Scalars convert between float, int and the x of a vector. Vector uniforms accept only a Vec4
    // and matrices only a Mat4; a value of another kind sends nothing.
    switch (uniform.type) {
        case GL_FLOAT: {
            if (!f && !i && !v) break;
            const float number = f ? *f : i ? float(*i) : v->x;
            if (!Holds(uniform, &number, sizeof(number))) glUniform1f(uniform.location, number);
            break;
        }
        case GL_INT: {
            if (!f && !i && !v) break;
            // A float is cut towards zero here: 2.9 is sent as 2 and -2.9 as -2.
            const int number = i ? *i : f ? int(*f) : int(v->x);
            if (!Holds(uniform, &number, sizeof(number))) glUniform1i(uniform.location, number);
            break;
        }
        case GL_FLOAT_VEC2:
            // Only the first two components are compared and sent, so a change in z or w alone
            // costs no call.
            if (v && !Holds(uniform, v, sizeof(float) * 2)) glUniform2fv(uniform.location, 1, &v->x);
            break;
        case GL_FLOAT_VEC3:
            if (v && !Holds(uniform, v, sizeof(float) * 3)) glUniform3fv(uniform.location, 1, &v->x);
            break;
        case GL_FLOAT_VEC4:
            if (v && !Holds(uniform, v, sizeof(Vec4))) glUniform4fv(uniform.location, 1, &v->x);
            break;
        case GL_FLOAT_MAT4:
            if (const Mat4* m = std::get_if<Mat4>(value); m && !Holds(uniform, m, sizeof(Mat4)))
                glUniformMatrix4fv(uniform.location, 1, GL_FALSE, &(*m)[0][0]);
            break;
        default: break;
    }
}

/// Block, then material, then global: the look-up order that every draw follows.
const ShaderProperties::Value* FindValue(int id, const ShaderProperties& draw, const PropertyBlock* block,
                                         const Material& material) {
    // What the draw sets itself goes before the block, so neither a block nor a material can
    // replace the object matrices or the source of a full-screen pass.
    const ShaderProperties::Value* value = draw.Find(id);
    if (!value && block) value = block->Find(id);
    if (!value) value = material.Find(id);
    if (!value) value = Shader::Globals().Find(id);
    return value;
}

/// A number as a float uniform reads it; zero when unset.
float Number(const ShaderProperties::Value* value) {
    if (!value) return 0.0f;
    if (const float* f = std::get_if<float>(value)) return *f;
    if (const int* i = std::get_if<int>(value)) return float(*i);
    if (const Vec4* v = std::get_if<Vec4>(value)) return v->x;
    return 0.0f;
}

// The variant's program must already be in use, because the glUniform calls write to the current
// program.
void ApplyUniforms(const Shader::Variant& variant, const ShaderProperties& draw, const PropertyBlock* block,
                   const Material& material) {
    for (const Uniform& uniform : variant.uniforms) ApplyUniform(uniform, FindValue(uniform.id, draw, block, material));
    // The samplers may have left any unit active; later code can count on unit 0.
    glActiveTexture(GL_TEXTURE0);
}

GLenum DepthFunction(DepthTest test) {
    // Whatever is neither Always nor Greater passes on equal depth too, so the same surface can be
    // drawn again over itself.
    return test == DepthTest::Always ? GL_ALWAYS : test == DepthTest::Greater ? GL_GREATER : GL_LEQUAL;
}

void ApplyStencil(const StencilState& stencil) {
    if (!stencil.enabled) return glDisable(GL_STENCIL_TEST);
    // Both tables are indexed by the enum's value, so their order must follow the declarations of
    // the stencil enums.
    constexpr std::array<GLenum, 6> compares{GL_ALWAYS, GL_EQUAL, GL_NOTEQUAL, GL_LEQUAL, GL_GEQUAL, GL_NEVER};
    constexpr std::array<GLenum, 5> operations{GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR};
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(compares[size_t(stencil.compare)], stencil.reference, stencil.readMask);
    // The stencil changes only where the stencil test and the depth test both pass.
    glStencilOp(GL_KEEP, GL_KEEP, operations[size_t(stencil.pass)]);
    // This mask outlives the draw and also limits glClear, which is why code that clears the
    // stencil sets it to 0xff first.
    glStencilMask(stencil.writeMask);
}

}  // namespace

void ApplyShaderValues(const Shader::Variant& variant, const ShaderProperties& draw, const PropertyBlock* block,
                       const Material& material) {
    ApplyUniforms(variant, draw, block, material);
}

// Sets the whole state afresh, so that no draw depends on the one before it. The colour, depth and
// stencil masks stay in force afterwards and apply to clears as well.
void ApplyRenderState(const RenderState& state) {
    const GLboolean color = state.colorWrite ? GL_TRUE : GL_FALSE;
    glColorMask(color, color, color, color);
    ApplyStencil(state.stencil);
    if (state.blend == BlendMode::Off) {
        glDisable(GL_BLEND);
    } else {
        // Alpha blending treats the alpha channel separately so that coverage adds up. Drawing 0.5
        // over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75, where the colour factors would give 0.25 + 0.25 =
        // 0.5.
        glEnable(GL_BLEND);
        if (state.blend == BlendMode::Alpha)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        if (state.blend == BlendMode::Additive) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        if (state.blend == BlendMode::Premultiplied) glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    if (state.cull == CullMode::Off) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(state.cull == CullMode::Back ? GL_BACK : GL_FRONT);
    }
    // Front faces wind clockwise, seen from the camera, in the left-handed world.
    glFrontFace(GL_CW);
    // The test stays on even for DepthTest::Always, since GL writes no depth while it is disabled.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(DepthFunction(state.depthTest));
    glDepthMask(state.depthWrite ? GL_TRUE : GL_FALSE);
}

// Null stands for the screen. The target is stored first because TargetSize reads it to size the
// viewport.
void RenderFrame::BindTarget(RenderTexture* renderTarget) {
    target = renderTarget;
    const Int2 size = TargetSize();
    glBindFramebuffer(GL_FRAMEBUFFER, renderTarget ? renderTarget->Framebuffer() : 0);
    glViewport(0, 0, size.x, size.y);
}

Int2 RenderFrame::TargetSize() const {
    return target ? target->Size() : Screen::Size();
}

// Draws one item with one pass of its material. A missing shader, a pass that is out of range or
// disabled, and a variant or mesh that is not to be had all end the draw quietly, before any GL
// state is set for it.
void RenderFrame::Draw(const DrawItem& item, int pass) {
    Material& material = *item.material;
    Shader* const shader = material.GetShader().get();
    if (!shader || pass >= shader->PassCount() || !material.GetShaderPassEnabled(shader->PassName(pass))) return;
    uint32_t keywordBits = shader->KeywordBits(material.Keywords());
    // Some keywords depend on property values. They are read in the same order as the uniforms, so
    // a value in the block can change the variant for this object alone.
    if (shader->HasKeywordProperties()) {
        keywordBits = shader->DrawnKeywordBits(keywordBits, [&](int propertyId) {
            return Number(FindValue(propertyId, _drawValues, item.block, material));
        });
    }
    Shader::Variant* const variant = shader->Select(pass, keywordBits);
    if (!variant) return;
    GpuMesh* const gpu = GpuMesh::Bind(*item.mesh);
    if (!gpu) return;

    glUseProgram(variant->program.Get());
    // These must be in place before the uniforms are applied, which find them in _drawValues like
    // any other value.
    _drawValues.SetMatrix(objectToWorldId, item.localToWorld);
    const Mat4 worldToObject = glm::inverse(item.localToWorld);
    _drawValues.SetMatrix(worldToObjectId, worldToObject);
    ApplyUniforms(*variant, _drawValues, item.block, material);
    // The material's own state governs pass 0 only; further passes take the state that the shader
    // declares for them.
    RenderState state = material.state;
    if (pass != 0) state = shader->DefaultState(pass);
    ApplyRenderState(state);

    // Here the index and instance counts come from a GPU buffer. The item's index range and the
    // facing runs play no part, and no triangles are counted.
    if (item.arguments) {
        GpuMesh::BindInstances(item.block ? item.block->FirstBuffer().get() : nullptr);
        // The arguments were made visible to draws when they were written (a dispatch ends with a barrier, a copy
        // needs none): a barrier here would wait for everything drawn so far in the middle of the pass.
        glBindBuffer(GL_DRAW_INDIRECT_BUFFER, item.arguments->Name());
        glDrawElementsIndirect(GL_TRIANGLES, GL_UNSIGNED_INT, gl::BufferOffset(item.argumentsOffset));
        // Unbound again, so that the next draw does not inherit these instances.
        GpuMesh::BindInstances(nullptr);
    } else {
        DrawIndexed(item, *gpu, state.cull, worldToObject);
    }
    ++gl::Count().drawCalls;
}

// Draws the item's index range or, where back faces would be culled anyway, only the runs that can
// face the viewer. The saving must never change the picture, so cases where it might fall back to
// the plain range.
void RenderFrame::DrawIndexed(const DrawItem& item, const GpuMesh& gpu, CullMode cull, const Mat4& worldToObject) {
    const GLenum mode = item.lines ? GL_LINES : GL_TRIANGLES;
    const auto drawRange = [&](uint32_t first, uint32_t count) {
        // GL wants an offset in bytes: index 30 starts at byte 120.
        glDrawElements(mode, GLsizei(count), GL_UNSIGNED_INT, gl::BufferOffset(size_t(first) * sizeof(uint32_t)));
        if (!item.lines) gl::Count().triangles += count / 3;
    };
    const std::span<const FacingRun> runs = item.mesh->FacingRuns();
    // A mirrored object's triangles wind the other way on screen, and a part names its own range: draw them as
    // they are.
    if (item.lines || item.indexCount || runs.empty() || cull != CullMode::Back ||
        glm::determinant(Mat3(item.localToWorld)) <= 0.0f)
        return drawRange(item.firstIndex, item.indexCount ? item.indexCount : uint32_t(gpu.indexCount));
    // The viewer in the mesh's frame: a point stays a point, a direction a direction, and each side of a plane
    // stays its side.
    const Vec4 local = worldToObject * viewer;
    // The margin keeps what is seen almost edge on, which is a few pixels at most.
    const float margin = local.w != 0.0f ? 1e-3f : 1e-6f * glm::length(Vec3(local));
    // Runs that face away are left out; neighbouring runs that are drawn go in one call.
    uint32_t first = 0, count = 0;
    // first and count hold a range not yet drawn. With runs at 0, 30, 60 and 90 of 30 indices
    // each, and only the second facing away, the calls are (0, 30) and (60, 60). Runs must come in
    // index order without gaps, as a gap between two drawn runs would be drawn too.
    for (const FacingRun& run : runs) {
        // The viewer's height above the run's plane. With normal (0, 1, 0), leastOffset 2 and a
        // viewer at y = 1.5 it is -0.5, and the run is skipped; at y = 3 it is 1. For a direction
        // w is zero, the offset drops out and only the angle counts.
        const float ahead = Dot(run.normal, Vec3(local)) - run.leastOffset * local.w;
        // A zero normal means the run has no common facing, so it is never left out for that
        // reason.
        const bool facesAway = run.normal != Vec3(0.0f) && ahead < -margin;
        if (facesAway || run.indexCount == 0) {
            // An empty run does not end the pending range; only one that faces away does.
            if (count && facesAway) drawRange(first, count), count = 0;
            continue;
        }
        if (!count) first = run.firstIndex;
        count = run.firstIndex + run.indexCount - first;
    }
    if (count) drawRange(first, count);
}

void RenderFrame::DrawFullScreen(Material& material, int pass, Texture* source) {
    Shader* const shader = material.GetShader().get();
    if (!shader) return;
    Shader::Variant* const variant = shader->Select(pass, shader->KeywordBits(material.Keywords()));
    if (!variant) return;
    glUseProgram(variant->program.Get());
    // The draw's values win over the material's, so a source left here would replace the _MainTex
    // of later draws. Without a source the material's or the global texture is used.
    _drawValues.Remove(mainTexId);
    if (source) {
        // A texture that the draw does not own: share it without taking it over.
        _drawValues.SetTexture(mainTexId, std::shared_ptr<Texture>(std::shared_ptr<Texture>(), source));
    }
    ApplyUniforms(*variant, _drawValues, nullptr, material);
    // The shared pointer above holds no reference, so it must not outlive this call, during which
    // the caller keeps the source alive.
    _drawValues.Remove(mainTexId);
    RenderState state = pass == 0 ? material.state : shader->DefaultState(pass);
    ApplyRenderState(state);
    // No vertex data is bound: the shader has to place the three corners by itself.
    glBindVertexArray(0);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++gl::Count().drawCalls;
}

// Textures are kept by name. Another size resizes the one that is there, while another format
// replaces it, and holders of the old one keep it alive. Two users of one name and format share a
// texture and overwrite each other's picture.
RenderTexturePtr RenderFrame::Temporary(std::string_view name, const Int2& size, TextureFormat format) {
    auto found = _temporaries.find(name);
    if (found == _temporaries.end() || found->second->Format() != format) {
        auto texture = std::make_shared<RenderTexture>(size, format);
        texture->name = name;
        found = _temporaries.insert_or_assign(std::string(name), std::move(texture)).first;
    }
    found->second->Resize(size);
    return found->second;
}

const Camera& RenderContext::GetCamera() const {
    return *_frame.camera;
}
RenderTexture* RenderContext::ColorTarget() const {
    return _frame.cameraColor;
}
Int2 RenderContext::TargetSize() const {
    return _frame.TargetSize();
}
RenderTexturePtr RenderContext::Temporary(std::string_view name, const Int2& size, TextureFormat format) {
    return _frame.Temporary(name, size, format);
}
void RenderContext::SetTarget(RenderTexture* renderTarget) {
    _frame.BindTarget(renderTarget ? renderTarget : _frame.cameraColor);
}
void RenderContext::DrawFullScreen(Material& material, int pass, Texture* source) {
    _frame.DrawFullScreen(material, pass, source);
}
// The target stays bound afterwards. Without a material the pass number is ignored and a plain
// copy is made.
void RenderContext::Blit(Texture* source, RenderTexture* renderTarget, Material* material, int pass) {
    SetTarget(renderTarget);
    static const MaterialPtr copy = Material::Create("Hidden/Rubblefield/Copy");
    _frame.DrawFullScreen(material ? *material : *copy, material ? pass : 0, source);
}
void RenderContext::SetScissor(const std::optional<Rect>& pixels) {
    if (!pixels) return glDisable(GL_SCISSOR_TEST);
    glEnable(GL_SCISSOR_TEST);
    // Rounds outwards, so pixels that are partly covered are included: 10.4 to 20.2 becomes start
    // 10, size 11. The clamps keep the start on the target and the size from going negative, which
    // glScissor rejects.
    const Int2 min = glm::max(Int2(glm::floor(pixels->min)), Int2(0));
    const Int2 size = glm::max(Int2(glm::ceil(pixels->max)) - min, Int2(0));
    glScissor(min.x, min.y, size.x, size.y);
}

void RenderContext::ClearStencil(uint8_t value) {
    // An earlier draw may have left a narrower write mask, which would keep some bits from being
    // cleared.
    glStencilMask(0xff);
    glClearStencil(value);
    glClear(GL_STENCIL_BUFFER_BIT);
}

// Goes through the ordinary Draw, so keywords, uniforms and state work as for a mesh. Lines have
// no facing, so the range is drawn whole.
void RenderContext::DrawLines(const Mesh& mesh, Material& material, int pass) {
    DrawItem item;
    item.mesh = &mesh;
    item.material = &material;
    item.lines = true;
    _frame.Draw(item, pass);
}

std::string RenderFeature::TypeName() const {
    // Dereferencing a polymorphic object makes typeid give the derived class, not RenderFeature.
    return rf::TypeName(typeid(*this));
}

}  // namespace rf
