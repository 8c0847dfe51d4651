#pragma once

#include "engine/net/property.h"

#include <span>
#include <string_view>
#include <vector>

namespace kovar::net {

/// A set of a state's properties: bit n stands for the n-th.
using PropertyMask = std::uint64_t;

/// The replicated values of one entity. Derive from it and declare properties:
///
///     struct DoorState : net::EntityState {
///         net::IntProperty Angle{this, "Angle", {0, 90}};
///     };
///
/// A state that belongs to no entity behaves as the owner's.
class EntityState : public Tracked, public PropertyGroup {
public:
    static constexpr int MaxProperties = 64;

    EntityState() : PropertyGroup(this) {}
    virtual ~EntityState() = default;

    /// By path, such as "Health" or "PrimaryWeapon.ItemId". Throws if there is none.
    Property& GetProperty(std::string_view path) const;
    std::span<Property* const> Properties() const { return _properties; }

    /// Subscribes to a property's Changed event. Detaching the entity removes all callbacks.
    template <class Subscriber, class Handler>
    void AddCallback(std::string_view path, Subscriber* subscriber, Handler handler) {
        GetProperty(path).Changed.Subscribe(subscriber, std::move(handler));
    }
    void RemoveCallback(std::string_view path, const Tracked* subscriber);
    void RemoveAllCallbacks();

    /// The animator that the animated properties drive in each tick.
    void SetAnimator(Handle<Animator> animator) { _animator = std::move(animator); }

    bool IsOwner() const { return _isOwner; }
    bool HasControl() const { return _hasControl; }

private:
    friend class Property;
    friend class Replica;

    /// Raises Changed for what has changed since the last time.
    void RunCallbacks();
    void Animate(float deltaTime) const;

    std::vector<Property*> _properties;
    std::vector<const Property*> _animated;
    Handle<Animator> _animator;
    PropertyMask _unannounced = 0;
    PropertyMask _unsent = 0;
    bool _isOwner = true;
    bool _hasControl = false;
};

} // namespace kovar::net
