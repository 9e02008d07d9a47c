#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>

#include "platform/scene/SceneObject.h"

namespace rf {

/// A single that its container starts and ends. Bind it eagerly.
class IContainerService {
public:
    virtual ~IContainerService() = default;
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
};

/// Its text names the type.
struct MissingBindingError : std::logic_error {
    using std::logic_error::logic_error;
};

/// Hands out one shared Object for each bound type. A scene's container falls back on the project's.
/// Components ask in their Inject method; so do plain singles that have one, which may refer to each other.
class Container {
    struct Source;

public:
    /// Further choices for the binding just made.
    class Binding {
    public:
        /// The same object also answers for this interface or base class.
        template <class Interface>
        Binding As() {
            _container._bindings[typeid(Interface)] = &_source;
            return *this;
        }

        /// Made when the container starts, not when first asked for.
        Binding Eager() {
            _source.eager = true;
            return *this;
        }

    private:
        friend class Container;
        Binding(Container& container, Source& source) : _container(container), _source(source) {}

        Container& _container;
        Source& _source;
    };

    explicit Container(Container* parent = nullptr) : _parent(parent) {}

    /// An object that exists already. Null is bound as given.
    template <class T>
    Binding BindInstance(T* instance) {
        return Bind(typeid(T), [instance = Ref<Object>(instance)](Source& source) { source.instance = instance; });
    }

    /// A plain object that the container owns, constructed from the `Dependencies` that it resolves, as pointers.
    template <class T, class... Dependencies>
    Binding BindSingle() {
        return Bind(typeid(T), [this](Source& source) {
            auto single = std::make_unique<T>(Resolve<Dependencies>()...);
            T& made = *single;
            source.instance = made;
            _singles.push_back(std::move(single));
            if constexpr (requires { made.Inject(*this); }) made.Inject(*this);
        });
    }

    /// The first component of its type in the scene, inactive objects included.
    template <class T>
    Binding BindFromHierarchy() {
        return Bind(typeid(T), [](Source& source) {
            source.instance = SceneObject::FindAny<T>(Inactive::Include);
            if (!source.instance) ThrowMissing(typeid(T));
        });
    }

    /// A new component on a new object of this name.
    template <class T>
    Binding BindOnNewObject(std::string name) {
        return Bind(typeid(T), [this, name](Source& source) {
            NewObject(name).AddWith<T>([&](T& component) { source.instance = component; });
        });
    }

    /// Throws MissingBindingError when the type is not bound.
    template <class T>
    T* Resolve() {
        Source* const source = FindSource(typeid(T));
        if (!source) ThrowMissing(typeid(T));
        return dynamic_cast<T*>(Provide(*source, typeid(T)));
    }

    /// Null when the type is not bound.
    template <class T>
    T* TryResolve() {
        return FindSource(typeid(T)) ? Resolve<T>() : nullptr;
    }

    /// Resolves into each of the fields: `container.Fill(_eventBus, _gameState)`.
    template <class... Types>
    void Fill(Ref<Types>&... fields) {
        ((fields = Resolve<Types>()), ...);
    }

    /// For the scene loader, in this order.
    void CreateEager();
    void Start();
    void Dispose();

private:
    struct Source {
        std::function<void(Source&)> make;
        Ref<Object> instance;
        bool eager = false;
        bool made = false;
        bool making = false;
    };

    Binding Bind(const std::type_info& type, std::function<void(Source&)> make);
    Source* FindSource(const std::type_info& type);
    SceneObject& NewObject(const std::string& name) const;
    static Object* Provide(Source& source, const std::type_info& type);
    [[noreturn]] static void ThrowMissing(const std::type_info& type);

    Container* _parent;
    std::vector<std::unique_ptr<Source>> _sources;
    std::unordered_map<std::type_index, Source*> _bindings;
    std::vector<std::unique_ptr<Object>> _singles;
    std::vector<Ref<IContainerService>> _started;
};

/// Fills the container of the scene, or of the project, that it is built in.
class Installer : public Component {
public:
    virtual void InstallBindings(Container& container) = 0;
};

}  // namespace rf
