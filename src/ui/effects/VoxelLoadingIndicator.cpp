/*
 * Gives the object's image a material of its own and drives the block grid by writing shader
 * parameters into it. OnCreated makes the material and pushes the fields; Show and Hide then tween
 * its alpha, which is the one place where the opacity is kept. Where the shader is absent the
 * material stays null, and the methods that write to it test for that first.
 */
#include "ui/effects/VoxelLoadingIndicator.h"

#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "ui/effects/UIShaders.h"

namespace rf {
namespace {

constexpr const char* alphaName = "_Alpha";

}  // namespace

void VoxelLoadingIndicator::OnCreated() {
    Image& image = Owner().GetOrAdd<Image>();
    _image = image;
    image.SetColour(colors::white);
    if (!UIShaders::Exists(shaderName)) {
        Log::Error(
            "[VoxelLoadingIndicator] Shader 'UI/VoxelLoader' not found. Убедись что шейдер лежит в проекте и не "
            "excluded из билда.");
        return;
    }
    _mat = std::make_shared<CanvasMaterial>(shaderName, "VoxelLoader_Instance");
    image.SetMaterial(_mat);
    PushAll();
    // The alpha is no authored field, so PushAll leaves it out: a push in the middle of a fade
    // does not disturb the opacity.
    _mat->SetFloat(alphaName, 1.0f);
}

// The fade is bound to the material only, which lives on in its closure: it ends by itself.
void VoxelLoadingIndicator::OnDestroy() {
    // Taken off only while the image still shows this material, so one set by other code stays.
    if (Image* const image = _image; image && image->Material() == _mat) image->SetMaterial(nullptr);
    _mat.reset();
}

void VoxelLoadingIndicator::PushAll() {
    if (!_mat) return;
    _mat->SetFloat("_GridSize", static_cast<float>(gridSize));
    _mat->SetFloat("_Gap", gap);
    _mat->SetFloat("_MinScale", minScale);
    _mat->SetFloat("_MaxScale", maxScale);
    _mat->SetFloat("_Speed", speed);
    _mat->SetFloat("_DiagSpread", diagSpread);
    _mat->SetColor("_Color0", color0);
    _mat->SetColor("_Color1", color1);
    _mat->SetColor("_Color2", color2);
    _mat->SetColor("_Color3", color3);
    _mat->SetColor("_BgColor", bgColor);
}

float VoxelLoadingIndicator::Alpha() const {
    return _mat ? _mat->GetFloat(alphaName) : 0.0f;
}

void VoxelLoadingIndicator::Show(float fadeDuration) {
    if (!_mat) return;
    Owner().SetActive(true);
    Fade(1.0f, fadeDuration, false);
}

void VoxelLoadingIndicator::Hide(float fadeDuration) {
    if (!_mat) return;
    Fade(0.0f, fadeDuration, true);
}

void VoxelLoadingIndicator::ShowInstant() {
    if (_mat) _mat->SetFloat(alphaName, 1.0f);
    Owner().SetActive(true);
}

void VoxelLoadingIndicator::HideInstant() {
    Owner().SetActive(false);
}

// Needs a material: both callers test for it, and the closures use it without a test.
void VoxelLoadingIndicator::Fade(float target, float duration, bool deactivateAtEnd) {
    _fadeTween.Kill();
    const CanvasMaterialPtr material = _mat;
    // Held as a Ref and tested at the end, since the object may be destroyed while the fade still
    // runs.
    const Ref<SceneObject> owner = Owner();
    _fadeTween = Tweens::To([material] { return material->GetFloat(alphaName); },
                            [material](float value) { material->SetFloat(alphaName, value); }, target, duration)
                     .SetEase(Ease::InOutSine)
                     .OnComplete([owner, deactivateAtEnd] {
                         if (SceneObject* const object = owner; object && deactivateAtEnd) object->SetActive(false);
                     });
}

}  // namespace rf
