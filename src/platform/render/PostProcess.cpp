/*
 * Takes a camera's rendered picture to its final target in a chain of full-screen draws. Render
 * resolves the look, lets Temporal blend the picture with the camera's history, builds the bloom
 * from that result, and draws both with the final material. The history passes from frame to
 * frame, so each camera needs its own. The intermediate passes share one material, whose values
 * must be set before the draw that reads them.
 */
#include "platform/render/PostProcess.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <string>

#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderFrame.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

constexpr int temporalMode = 3;
constexpr int jitterSamples = 8;
constexpr int bloomLevels = 6;
constexpr int bloomSmallest = 8;  ///< Pixels of the smaller side below which no level is made.
/// How much of each new frame the history takes in: less is smoother and slower to follow.
constexpr float temporalShare = 0.1f;

/// The radical inverse of `index` in `base`: a well-spread sequence in [0, 1).
float Halton(int index, int base) {
    // Mirrors the digits of the index behind the point: 6 is 110 in base 2, which gives 0.011, or
    // 0 + 0.25 + 0.125 = 0.375.
    float result = 0.0f, fraction = 1.0f;
    for (int i = index; i > 0; i /= base) {
        fraction /= float(base);
        result += fraction * float(i % base);
    }
    return result;
}

Vec4 TexelSize(const Texture& texture) {
    const Vec2 size(texture.Size());
    return {1.0f / size.x, 1.0f / size.y, size.x, size.y};
}

void Draw(RenderFrame& frame, Material& material, int pass, const RenderTexturePtr& source, RenderTexture* target) {
    // The shared material still holds the last source's size, so this is set for each draw.
    material.SetVector("_MainTex_TexelSize", TexelSize(*source));
    frame.BindTarget(target);
    frame.DrawFullScreen(material, pass, source.get());
}

}  // namespace

bool PostProcess::TemporalOn(const Camera& camera) {
    return camera.antiAliasing == temporalMode && camera.kind == CameraKind::Game;
}

Vec2 PostProcess::JitterPixels(int64_t frame) {
    // Counts from 1, because index 0 gives 0 in both bases and would put the sample in the pixel's
    // corner. Frame 0 gives (0.5 - 0.5, 0.333 - 0.5), or (0, -0.167), and the pattern repeats
    // after eight frames.
    const int index = int(frame % jitterSamples) + 1;
    return {Halton(index, 2) - 0.5f, Halton(index, 3) - 0.5f};
}

Mat4 PostProcess::Jittered(const Mat4& projection, const Int2& size, int64_t frame) {
    // Clip space is two units across, so a pixel is 2 / size of it. Applied after the projection,
    // the translation shifts the whole picture evenly, whatever the depth.
    const Vec2 offset = JitterPixels(frame) * 2.0f / Vec2(glm::max(size, Int2(1)));
    return glm::translate(Mat4(1.0f), Vec3(offset, 0.0f)) * projection;
}

void PostProcess::Render(RenderFrame& frame, const Camera& camera, const Inputs& inputs, History& history,
                         Material& final) {
    if (!_passes) _passes = Material::Create("Hidden/Rubblefield/PostProcess");
    // Kept aside, because the passes below bind targets of their own before the final draw comes
    // back to this one.
    RenderTexture* const destination = frame.target;
    // Previews and reflections show things as they are: the look belongs to the player's view.
    const bool game = camera.kind == CameraKind::Game;
    const PostProcessValues values = game ? ResolveVolumes(camera.Owner().Position()) : PostProcessValues{};
    // Must come before SetFinalValues, which reads it back to choose the keyword.
    final.SetInt("_ColorblindMode", game ? Shader::Globals().GetInt("_ColorblindMode") : 0);
    const RenderTexturePtr picture = Temporal(frame, camera, inputs, history);
    final.SetTexture("_BloomTex", BloomChain(frame, picture, values));
    SetFinalValues(final, values, camera);
    frame.BindTarget(destination);
    frame.DrawFullScreen(final, 0, picture.get());
}

RenderTexturePtr PostProcess::Temporal(RenderFrame& frame, const Camera& camera, const Inputs& inputs,
                                       History& history) {
    const RenderTexturePtr& color = inputs.color;
    const Mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    if (!TemporalOn(camera)) {
        // Whatever the history holds grows stale while this is off, so it must not be blended in
        // when it comes on again.
        history.valid = false;
        return color;
    }
    // The two textures swap roles each frame, since a draw cannot read the one it writes.
    const int next = 1 - history.latest;
    for (RenderTexturePtr& each : history.color) {
        if (!each) each = std::make_shared<RenderTexture>(color->Size(), TextureFormat::Rgba16Float);
        // A history of another size shows another picture: start again.
        if (each->Size() != color->Size()) history.valid = false;
        each->Resize(color->Size());
    }
    const int64_t frameNumber = Time::FrameCount();
    const Mat4 jittered = Jittered(camera.ProjectionMatrix(), color->Size(), frameNumber) * camera.ViewMatrix();
    // The same offset as in Jittered, but in texture coordinates, which are one unit across: hence
    // no factor of 2.
    const Vec2 jitter = JitterPixels(frameNumber) / Vec2(color->Size());
    _passes->SetTexture("_HistoryTex", history.color[size_t(history.latest)]);
    _passes->SetTexture("_CameraDepthTexture", inputs.depth);
    if (inputs.viewModelDepth) {
        _passes->SetTexture("_ViewModelDepth", inputs.viewModelDepth);
    } else {
        // The material is kept between calls, so the slot is filled to replace a depth left from
        // an earlier one.
        _passes->SetTexture("_ViewModelDepth", Texture2D::White());
    }
    _passes->SetMatrix("_InvViewProjection", glm::inverse(jittered));
    _passes->SetMatrix("_PreviousViewProjection", history.viewProjection);
    _passes->SetVector("_TemporalParams", Vec4(temporalShare, history.valid ? 1.0f : 0.0f, 0.0f, 0.0f));
    _passes->SetVector("_Jitter", Vec4(jitter, 0.0f, 0.0f));
    Draw(frame, *_passes, _passes->GetShader()->FindPass("Temporal"), color, history.color[size_t(next)].get());
    history.latest = next;
    // Stored without jitter, so that the next frame finds where a point was in the steady picture
    // and not in one frame's offset.
    history.viewProjection = viewProjection;
    history.valid = true;
    return history.color[size_t(next)];
}

TexturePtr PostProcess::BloomChain(RenderFrame& frame, const RenderTexturePtr& source,
                                   const PostProcessValues& values) {
    if (values.bloomIntensity <= 0.0f) return Texture2D::Black();
    const Shader& shader = *_passes->GetShader();
    std::array<RenderTexturePtr, bloomLevels> down;
    // Starts at half size and halves again per level: 1920 x 1080 gives 960 x 540 down to 30 x 16,
    // all six levels, while 40 x 40 stops after 20 and 10. A picture under 16 pixels on its
    // smaller side gets none.
    Int2 size = source->Size() / 2;
    int levels = 0;
    for (; levels < bloomLevels && std::min(size.x, size.y) >= bloomSmallest; ++levels, size /= 2) {
        down[size_t(levels)] = frame.Temporary("_BloomDown" + std::to_string(levels), size, TextureFormat::Rgba16Float);
    }
    if (levels == 0) return Texture2D::Black();
    const float threshold = std::max(values.bloomThreshold, 0.0f);
    // The second value is half the threshold, held above zero for a threshold of 0.
    _passes->SetVector("_BloomThreshold", Vec4(threshold, std::max(threshold * 0.5f, 1e-3f), 64.0f, 0.0f));
    Draw(frame, *_passes, shader.FindPass("BloomPrefilter"), source, down[0].get());
    for (int i = 1; i < levels; ++i) {
        Draw(frame, *_passes, shader.FindPass("BloomDown"), down[size_t(i - 1)], down[size_t(i)].get());
    }
    // Back up the chain: each level takes in the wider glow of the one below it.
    RenderTexturePtr low = down[size_t(levels - 1)];
    _passes->SetVector("_BloomScatter", Vec4(glm::clamp(values.bloomScatter, 0.0f, 1.0f), 0.0f, 0.0f, 0.0f));
    for (int i = levels - 2; i >= 0; --i) {
        // A target of its own, because the draw reads the down level of the same size. With a
        // single level the loop is skipped and that level is the result.
        const RenderTexturePtr up =
            frame.Temporary("_BloomUp" + std::to_string(i), down[size_t(i)]->Size(), TextureFormat::Rgba16Float);
        _passes->SetTexture("_BloomLow", low);
        _passes->SetVector("_BloomLow_TexelSize", TexelSize(*low));
        Draw(frame, *_passes, shader.FindPass("BloomUp"), down[size_t(i)], up.get());
        low = up;
    }
    return low;
}

void PostProcess::SetFinalValues(Material& final, const PostProcessValues& values, const Camera& camera) {
    const bool bloom = values.bloomIntensity > 0.0f;
    final.SetVector("_BloomParams", Vec4(bloom ? values.bloomIntensity : 0.0f, 0.0f, 0.0f, 0.0f));
    final.SetVector("_BloomTint", values.bloomTint.Rgba());
    // Maps -100 to 100 onto factors from 0 to 2, with 0 as the neutral 1: a contrast of 25 gives
    // 1.25.
    const float contrast = 1.0f + glm::clamp(values.contrast, -100.0f, 100.0f) / 100.0f;
    const float saturation = 1.0f + glm::clamp(values.saturation, -100.0f, 100.0f) / 100.0f;
    // Exposure counts in stops: each step of 1 doubles the light, and 0 leaves a factor of 1.
    final.SetVector("_ColorParams", Vec4(std::exp2(values.postExposure), contrast, saturation,
                                         float(static_cast<int>(values.tonemap))));
    final.SetVector("_ColorFilter", values.colorFilter.Rgba());
    final.SetVector("_VignetteParams", Vec4(glm::clamp(values.vignetteIntensity, 0.0f, 1.0f),
                                            glm::clamp(values.vignetteSmoothness, 0.01f, 1.0f), camera.Aspect(), 0.0f));
    final.SetVector("_VignetteColor", values.vignetteColor.Rgba());
    // The steps that change nothing are left out of the program.
    final.SetKeyword("_BLOOM", bloom);
    final.SetKeyword("_COLOR_ADJUST", values.postExposure != 0.0f || contrast != 1.0f || saturation != 1.0f ||
                                          values.colorFilter.Rgba() != Vec4(1.0f));
    final.SetKeyword("_TONEMAP_NEUTRAL", static_cast<int>(values.tonemap) == 1);
    final.SetKeyword("_TONEMAP_ACES", static_cast<int>(values.tonemap) == 2);
    final.SetKeyword("_VIGNETTE", values.vignetteIntensity > 0.0f);
    // Modes 1 to 3 turn the step on; 0, which Render sets for views other than the game's, leaves
    // it out.
    final.SetKeyword("_COLORBLIND", final.GetInt("_ColorblindMode") > 0 && final.GetInt("_ColorblindMode") <= 3);
}

}  // namespace rf
