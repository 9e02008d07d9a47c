#pragma once

#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/input/InputActionAsset.h"

namespace rf {

/// The ragdoll harness's keyboard-and-mouse actions: one map, "Player", built from the text that it carries.
class InputActions {
public:
    /// Receives the seven actions' notifications.
    class IPlayerActions {
    public:
        virtual ~IPlayerActions() = default;
        virtual void OnMovement(const InputActionContext& context) = 0;
        virtual void OnJump(const InputActionContext& context) = 0;
        virtual void OnGrabLeft(const InputActionContext& context) = 0;
        virtual void OnGrabRight(const InputActionContext& context) = 0;
        virtual void OnPunchLeft(const InputActionContext& context) = 0;
        virtual void OnPunchRight(const InputActionContext& context) = 0;
        virtual void OnHorizontalLook(const InputActionContext& context) = 0;
    };

    /// A light view of the "Player" map.
    class PlayerActions {
    public:
        explicit PlayerActions(InputActions& wrapper) : _wrapper(&wrapper) {}

        // After Dispose these throw NullReferenceError.
        InputAction& Movement() const { return Live(_wrapper->_movement); }
        InputAction& Jump() const { return Live(_wrapper->_jump); }
        InputAction& GrabLeft() const { return Live(_wrapper->_grabLeft); }
        InputAction& GrabRight() const { return Live(_wrapper->_grabRight); }
        InputAction& PunchLeft() const { return Live(_wrapper->_punchLeft); }
        InputAction& PunchRight() const { return Live(_wrapper->_punchRight); }
        InputAction& HorizontalLook() const { return Live(_wrapper->_horizontalLook); }

        InputActionMap& Get() const { return Live(_wrapper->_player); }
        void Enable() const { Get().Enable(); }
        void Disable() const { Get().Disable(); }
        bool enabled() const { return Get().Enabled(); }

        /// Ignored for none or for a receiver already listed.
        void AddCallbacks(IPlayerActions* instance) const;
        void RemoveCallbacks(IPlayerActions* instance) const;
        /// Forgets every listed receiver, then lists this one.
        void SetCallbacks(IPlayerActions* instance) const;

    private:
        template <class T>
        static T& Live(T* target) {
            if (!target) ThrowNullReference(__PRETTY_FUNCTION__);
            return *target;
        }
        void UnregisterCallbacks(IPlayerActions* instance) const;

        InputActions* _wrapper;
    };

    InputActions();
    InputActions(const InputActions&) = delete;
    ~InputActions();

    std::unique_ptr<InputActionAsset> asset;

    PlayerActions Player() { return PlayerActions(*this); }

    bool Contains(const InputAction* action) const;
    InputAction* FindAction(std::string_view name) const { return asset ? asset->FindAction(name) : nullptr; }
    std::pair<InputAction*, const InputBinding*> FindBinding(std::string_view nameOrPath) const {
        return asset ? asset->FindBinding(nameOrPath) : std::pair<InputAction*, const InputBinding*>{};
    }
    /// Every action of the asset, in order.
    std::vector<InputAction*> Actions() const;
    void Enable() {
        if (asset) asset->Enable();
    }
    void Disable() {
        if (asset) asset->Disable();
    }
    /// Destroys the asset; the accessors of Player then throw.
    void Dispose();

    /// Reads the devices; once a frame, by whoever owns the wrapper.
    void Update() {
        if (asset) asset->Update();
    }

private:
    InputActionMap* _player = nullptr;
    InputAction *_movement = nullptr, *_jump = nullptr, *_grabLeft = nullptr, *_grabRight = nullptr,
                *_punchLeft = nullptr, *_punchRight = nullptr, *_horizontalLook = nullptr;
    /// The listed receivers, each with the token that its subscriptions are made under.
    std::vector<std::pair<IPlayerActions*, std::unique_ptr<Object>>> _playerCallbacks;
};

}  // namespace rf
