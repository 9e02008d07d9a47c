/*
 * Maps types to sources and makes each source's object on first request, then keeps handing out
 * the same one. A lookup that fails here goes on to the parent, so a binding in this container
 * hides the parent's. CreateEager and Start walk the sources in order of binding; Dispose ends the
 * started services in reverse.
 */
#include "platform/injection/Container.h"

#include <utility>

#include "platform/core/Log.h"

namespace rf {

Container::Binding Container::Bind(const std::type_info& type, std::function<void(Source&)> make) {
    // Held by unique_ptr because the bindings and the returned Binding point at the source, and
    // the vector moves its elements as it grows.
    Source& source = *_sources.emplace_back(std::make_unique<Source>(Source{.make = std::move(make)}));
    // Binding a type again redirects later lookups, but the earlier source stays in the list and
    // is still made if it is eager.
    _bindings[type] = &source;
    return {*this, source};
}

Container::Source* Container::FindSource(const std::type_info& type) {
    if (const auto found = _bindings.find(type); found != _bindings.end()) return found->second;
    return _parent ? _parent->FindSource(type) : nullptr;
}

SceneObject& Container::NewObject(const std::string& name) const {
    SceneObject& object = SceneObject::Create(name);
    if (!_parent) object.KeepAcrossScenes();
    return object;
}

Object* Container::Provide(Source& source, const std::type_info& type) {
    // An instance is published before it is injected, which is what lets fields refer to each other.
    if (source.made || source.instance) return source.instance;
    // Coming back here before an instance is published means a cycle: A's constructor needs B,
    // whose constructor needs A.
    if (std::exchange(source.making, true)) {
        throw MissingBindingError("The constructor of " + TypeName(type) + " depends on itself.");
    }
    try {
        source.make(source);
    } catch (...) {
        // Left set, the flag would make the next request report a cycle instead of trying again.
        source.making = false;
        throw;
    }
    source.made = true;
    return source.instance;
}

void Container::ThrowMissing(const std::type_info& type) {
    throw MissingBindingError("Nothing is bound for " + TypeName(type) + ".");
}

void Container::CreateEager() {
    for (const auto& source : _sources) {
        // A source doesn't know its type, so Object stands in; it only appears in the text of the
        // cycle error.
        if (source->eager) Log::Guarded("Container", [&] { Provide(*source, typeid(Object)); });
    }
}

void Container::Start() {
    for (const auto& source : _sources) {
        // A source that has not been made, or whose object is gone, gives null and is passed over.
        if (auto* service = dynamic_cast<IContainerService*>(source->instance.Get())) {
            // Recorded before Initialize runs, so a service that fails there is still disposed.
            _started.emplace_back(service);
            Log::Guarded("Container", [&] { service->Initialize(); });
        }
    }
}

void Container::Dispose() {
    for (; !_started.empty(); _started.pop_back()) {
        // The handles are weak: a service destroyed in the meantime reads as null and is skipped.
        if (IContainerService* service = _started.back()) Log::Guarded("Container", [&] { service->Dispose(); });
    }
}

}  // namespace rf
