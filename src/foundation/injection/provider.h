#pragma once

#include "engine/core/handle.h"

#include <memory>
#include <stdexcept>

namespace kovar {

class Container;

class ContainerException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What a container hands out: a handle, which also owns its target when that was made for this caller alone.
/// Shared services are never owned by their users, so two of them may inject each other.
template <class T>
class Resolved : public Handle<T> {
public:
    Resolved() = default;
    Resolved(std::nullptr_t) {}

    template <class U>
        requires std::convertible_to<U*, T*>
    Resolved(const Handle<U>& borrowed) : Handle<T>(borrowed) {}

    template <class U>
        requires std::convertible_to<U*, T*>
    Resolved(U* tracked) : Handle<T>(tracked) {}

    template <class U>
        requires std::convertible_to<U*, T*>
    Resolved(const std::shared_ptr<U>& owned) : Handle<T>(owned), _owner(owned) {}

    template <class U>
        requires std::convertible_to<U*, T*>
    Resolved(const Resolved<U>& other) : Handle<T>(other), _owner(other._owner) {}

    bool IsOwner() const { return _owner != nullptr; }

    /// Undoes the conversion to Resolved<void>, which must have been from exactly `T`.
    template <std::same_as<void> Void>
    static Resolved Restore(const Resolved<Void>& erased) {
        Resolved typed(Handle<T>(static_cast<T*>(erased.Get()), erased.GetLifetime()));
        typed._owner = erased._owner;
        return typed;
    }

private:
    template <class>
    friend class Resolved;

    std::shared_ptr<void> _owner;
};

/// Yields the object of one registration. It may throw; the container reports that and resolves to null.
template <class T>
class IObjectProvider {
public:
    virtual ~IObjectProvider() = default;
    virtual Resolved<T> GetObject(Container& container) = 0;
};

/// A provider as the container stores it. Its pointer is to the type of the key that it is registered under.
using IProviderWrapper = IObjectProvider<void>;

/// Serves a provider of `Derived` under the key `Base`, adjusting the pointer on the way.
template <class Base, class Derived = Base>
class ProviderWrapper final : public IProviderWrapper {
public:
    explicit ProviderWrapper(std::shared_ptr<IObjectProvider<Derived>> provider) : _provider(std::move(provider)) {}

    Resolved<void> GetObject(Container& container) override { return Resolved<Base>(_provider->GetObject(container)); }

private:
    std::shared_ptr<IObjectProvider<Derived>> _provider;
};

} // namespace kovar
