#pragma once

#include <memory>
#include <string>

#include "platform/canvas/TextLayout.h"
#include "platform/render/Renderer.h"

namespace rf {

class Texture2D;

/// A text in the world, such as a label on a button in a scene. It is set once into a picture of its own, shown on
/// one quad in the object's xy plane, centred on the object and readable when looked at along its forward axis.
/// Colour tags work as on the canvas.
class TextMesh final : public Renderer {
public:
    TextMesh();

    const std::string& Text() const { return _text; }
    void SetText(std::string text);

    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color);

    /// The height of one line, in metres.
    float CharacterSize() const { return _characterSize; }
    void SetCharacterSize(float metres);

    void SetAlign(TextAlign align);

    /// The quad's size in metres, as last set.
    Vec2 Size() const;

    Bounds WorldBounds() const override;
    const Mesh* PrepareMesh(const CameraView& view, Mat4& localToWorld) override;

private:
    /// Lays the text out again and paints it, when something changed since the last frame that drew it.
    void Refresh();

    std::string _text;
    Color _color = colors::white;
    float _characterSize = 0.25f;
    TextAlign _align = TextAlign::Center;
    bool _dirty = true;
    std::shared_ptr<Texture2D> _texture;
    MeshPtr _mesh;
    Vec2 _pixels{0.0f};  ///< The size of the painted text.
};

}  // namespace rf
