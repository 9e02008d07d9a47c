#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/scene/SceneObject.h"

namespace rf {

/// Where an instance goes. The pose is in world space; what is left out stays as built, relative to the parent.
struct Placement {
    SceneObject* parent = nullptr;
    std::optional<Vec3> position;
    std::optional<Quat> rotation;
};

class Template;
using TemplatePtr = std::shared_ptr<const Template>;

/// A function that builds a hierarchy, to be instantiated any number of times.
class Template {
public:
    /// Fills in the root that it is given, which stands inactive at the origin and has the template's name.
    using Builder = std::function<void(SceneObject& root)>;

    Template(std::string name, Builder build) : _name(std::move(name)), _build(std::move(build)) {}

    static TemplatePtr Make(std::string name, Builder build);

    /// Makes a template that data files and the console can name.
    static TemplatePtr Register(std::string name, Builder build);

    /// Null when none is registered under the name.
    static TemplatePtr Find(std::string_view name);

    /// As Find, but throws AssetError. This is how a JSON field of type TemplatePtr is read.
    static std::shared_ptr<Template> LoadAsset(std::string_view name);

    const std::string& Name() const { return _name; }

    /// Builds, parents and poses an instance, injects it from the scene's container, then creates and enables it.
    /// `configure` sees the posed instance before any callback. Inside a scene's or template's builder, the instance
    /// comes to life with the rest.
    SceneObject& Instantiate(const Placement& placement = {}, const Builder& configure = nullptr) const;

    /// An instance that never comes to life, for looking at what the template holds. Search it with Inactive::Include.
    const SceneObject& Prototype() const;

private:
    SceneObject& Build() const;

    std::string _name;
    Builder _build;
    mutable Ref<SceneObject> _prototype;
};

}  // namespace rf
