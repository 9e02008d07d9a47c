/*
 * Runs a builder function afresh for each instance, and once more for a prototype that is built on
 * first use and kept. Named templates also sit in a registry shared by the whole program.
 */
#include "platform/scene/Template.h"

#include <map>

#include "platform/core/Json.h"
#include "platform/core/Static.h"
#include "platform/scene/Lifecycle.h"

namespace rf {
namespace {

Static<std::map<std::string, std::shared_ptr<Template>, std::less<>>> registry;

}  // namespace

TemplatePtr Template::Make(std::string name, Builder build) {
    return std::make_shared<Template>(std::move(name), std::move(build));
}

TemplatePtr Template::Register(std::string name, Builder build) {
    // The name is copied, not moved: the right side is evaluated first, so a move would leave an
    // empty key. Registering a name again replaces the entry, while holders of the old template
    // keep it.
    return (*registry)[name] = std::make_shared<Template>(name, std::move(build));
}

TemplatePtr Template::Find(std::string_view name) {
    const auto found = registry->find(name);
    return found == registry->end() ? nullptr : found->second;
}

std::shared_ptr<Template> Template::LoadAsset(std::string_view name) {
    const auto found = registry->find(name);
    if (found == registry->end()) throw AssetError("no template is named '" + std::string(name) + "'");
    return found->second;
}

SceneObject& Template::Build() const {
    SceneObject& root = SceneObject::Create(_name);
    _build(root);
    return root;
}

SceneObject& Template::Instantiate(const Placement& placement, const Builder& configure) const {
    SceneObject* root = nullptr;
    Lifecycle::Construct([&] {
        root = &Build();
        // Comes before the pose, which is converted through the parent: below an unscaled,
        // unrotated parent at (10, 0, 0), the position (12, 0, 0) is stored as (2, 0, 0).
        root->SetParent(placement.parent, Keep::LocalPose);
        if (placement.position) root->SetPosition(*placement.position);
        if (placement.rotation) root->SetRotation(*placement.rotation);
        if (configure) configure(*root);
    });
    return *root;
}

const SceneObject& Template::Prototype() const {
    if (!_prototype) _prototype = Lifecycle::ConstructDormant([this]() -> SceneObject& { return Build(); });
    return *_prototype;
}

}  // namespace rf
