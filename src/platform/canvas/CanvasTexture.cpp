/*
 * Creates canvas textures and stores material settings, using version numbers to tell the renderer
 * of changes. A material's version rises only when a stored value or keyword really changes.
 */
#include "platform/canvas/CanvasTexture.h"

#include <cstring>

namespace rf {

std::shared_ptr<CanvasTexture> CanvasTexture::Named(std::string name, Int2 size) {
    auto texture = std::make_shared<CanvasTexture>();
    texture->name = std::move(name);
    texture->size = size;
    return texture;
}

std::shared_ptr<CanvasTexture> CanvasTexture::FromPixels(std::string name, Int2 size, std::span<const Color32> pixels) {
    auto texture = Named(std::move(name), size);
    texture->pixels.resize(pixels.size() * sizeof(Color32));
    // An empty span may hold no pointer at all, which memcpy must never be given.
    if (!pixels.empty()) std::memcpy(texture->pixels.data(), pixels.data(), texture->pixels.size());
    // Above the initial 0 that a named texture keeps, which marks these pixels as content to
    // upload.
    texture->version = 1;
    return texture;
}

Vec2 Sprite::Size() const {
    // A 256x128 texture with uv from (0, 0) to (0.5, 0.5) gives 128x64.
    return texture ? Vec2(texture->size) * uv.Size() : Vec2(0.0f);
}

CanvasMaterial::CanvasMaterial(std::string shader, std::string name)
    : name(std::move(name)), _shader(std::move(shader)) {}

void CanvasMaterial::SetFloat(const std::string& property, float value) {
    // A float lives in x of a vector, where GetFloat reads it back.
    SetVector(property, Vec4(value, 0.0f, 0.0f, 0.0f));
}

void CanvasMaterial::SetVector(const std::string& property, const Vec4& value) {
    // The first use creates the entry, so HasProperty holds from then on.
    Vec4& stored = _values[property];
    if (stored == value) return;
    stored = value;
    ++_version;
}

void CanvasMaterial::SetColor(const std::string& property, const Color& value) {
    SetVector(property, value.Rgba());
}

float CanvasMaterial::GetFloat(const std::string& property) const {
    return GetVector(property).x;
}

Vec4 CanvasMaterial::GetVector(const std::string& property) const {
    // A lookup that adds nothing, so asking for a value never makes HasProperty true.
    const auto found = _values.find(property);
    return found == _values.end() ? Vec4(0.0f) : found->second;
}

void CanvasMaterial::SetKeyword(const std::string& keyword, bool enabled) {
    // Both calls report whether the set changed, so repeating a state leaves the version alone.
    if (enabled ? _keywords.insert(keyword).second : _keywords.erase(keyword) > 0) ++_version;
}

}  // namespace rf
