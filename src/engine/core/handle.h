#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <type_traits>

namespace kovar {

/// Expires when the thing that it stands for is destroyed.
using Lifetime = std::weak_ptr<const void>;

/// Base of everything that handles can point at and that can subscribe to events.
/// A copy is a different object: handles and subscriptions stay with the original.
class Tracked {
public:
    Tracked() = default;
    Tracked(const Tracked&) {}
    Tracked& operator=(const Tracked&) { return *this; }

    Lifetime GetLifetime() const {
        if (!_life) {
            _life = std::make_shared<char>();
        }
        return _life;
    }

private:
    mutable std::shared_ptr<const void> _life;
};

class NullHandleError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

namespace detail {
[[noreturn]] void ThrowNullHandle(const char* accessor);
}

/// A checked weak pointer: it reads as null once its target is destroyed, and throws NullHandleError when it is
/// dereferenced null. Store handles; pass references. `T` may be incomplete or an interface of the target.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}

    template <class U>
        requires std::convertible_to<U*, T*>
    Handle(U* tracked) : _target(tracked), _lifetime(tracked ? tracked->GetLifetime() : Lifetime()) {}

    template <class U>
        requires std::convertible_to<U*, T*>
    Handle(U& tracked) : Handle(&tracked) {}

    template <class U>
        requires std::convertible_to<U*, T*>
    Handle(const std::shared_ptr<U>& owned) : _target(owned.get()), _lifetime(owned) {}

    template <class U>
        requires std::convertible_to<U*, T*>
    Handle(const Handle<U>& other) : _target(other.Get()), _lifetime(other.GetLifetime()) {}

    /// Points at something that lives as long as something else, such as a member of a tracked object.
    Handle(T* target, Lifetime lifetime) : _target(target), _lifetime(std::move(lifetime)) {}

    T* Get() const { return _lifetime.expired() ? nullptr : _target; }
    explicit operator bool() const { return Get() != nullptr; }

    T* operator->() const {
        T* target = Get();
        if (!target) {
            detail::ThrowNullHandle(__PRETTY_FUNCTION__);
        }
        return target;
    }
    std::add_lvalue_reference_t<T> operator*() const { return *operator->(); }

    /// The same target as another of its types; null if it is not one.
    template <class U>
    Handle<U> As() const {
        return {dynamic_cast<U*>(Get()), _lifetime};
    }

    const Lifetime& GetLifetime() const { return _lifetime; }

    template <class U>
    bool operator==(const Handle<U>& other) const {
        return Get() == other.Get();
    }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* _target = nullptr;
    Lifetime _lifetime;
};

} // namespace kovar
