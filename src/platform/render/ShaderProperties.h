#pragma once

#include <memory>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/math/Color.h"

namespace rf {

class Texture;
class GraphicsBuffer;

/// Values that shaders read by name. Names are interned once as ids, so a lookup in a draw compares integers.
class ShaderProperties {
public:
    using Value = std::variant<float, int, Vec4, Mat4, std::shared_ptr<Texture>, std::shared_ptr<GraphicsBuffer>>;

    static int PropertyToId(std::string_view name);
    static std::string_view IdToName(int id);

    void SetFloat(int id, float value) { Set(id, value); }
    void SetInt(int id, int value) { Set(id, value); }
    void SetVector(int id, const Vec4& value) { Set(id, value); }
    void SetMatrix(int id, const Mat4& value) { Set(id, value); }
    void SetTexture(int id, std::shared_ptr<Texture> value) { Set(id, std::move(value)); }
    void SetBuffer(int id, std::shared_ptr<GraphicsBuffer> value) { Set(id, std::move(value)); }
    /// Colours are authored in sRGB and kept linear, since lighting is.
    void SetColor(int id, const Color& value) { Set(id, value.Linear().Rgba()); }

    void SetFloat(std::string_view name, float value) { SetFloat(PropertyToId(name), value); }
    void SetInt(std::string_view name, int value) { SetInt(PropertyToId(name), value); }
    void SetVector(std::string_view name, const Vec4& value) { SetVector(PropertyToId(name), value); }
    void SetMatrix(std::string_view name, const Mat4& value) { SetMatrix(PropertyToId(name), value); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> value) {
        SetTexture(PropertyToId(name), std::move(value));
    }
    void SetBuffer(std::string_view name, std::shared_ptr<GraphicsBuffer> value) {
        SetBuffer(PropertyToId(name), std::move(value));
    }
    void SetColor(std::string_view name, const Color& value) { SetColor(PropertyToId(name), value); }

    /// Zero, or null, when the value is missing or of another kind.
    float GetFloat(std::string_view name) const;
    int GetInt(std::string_view name) const;
    Vec4 GetVector(std::string_view name) const;
    Color GetColor(std::string_view name) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(PropertyToId(name)) != nullptr; }

    const Value* Find(int id) const;
    void Remove(int id);
    void Clear() { _values.clear(); }
    bool IsEmpty() const { return _values.empty(); }

    /// The first buffer among the values, for draws that read instances as attributes.
    std::shared_ptr<GraphicsBuffer> FirstBuffer() const;

private:
    void Set(int id, Value value);

    std::vector<std::pair<int, Value>> _values;  ///< Sorted by id.
};

/// Per-renderer values, looked up before the material's.
class PropertyBlock : public ShaderProperties {};

}  // namespace rf
