#pragma once

#include "engine/core/type_id.h"
#include "foundation/injection/provider.h"

#include <optional>
#include <string>
#include <vector>

namespace kovar {

/// The name of a registration. No name is a different key from every name, the empty one included.
using RegistrationName = std::optional<std::string>;

struct ContainerKey {
    TypeId Type;
    RegistrationName Name;

    auto operator<=>(const ContainerKey&) const = default;
};

class IDependent {
public:
    virtual ~IDependent() = default;

    /// Called by every build-up, after the fields have been filled.
    virtual void OnInjected() = 0;
};

/// Base of a class that has Dependency fields.
///
///     class Crosshair : public Component, public Injectable {
///         void Wake() override { BuildUp(); }
///         Dependency<SignalBus> _signalBus{this};
///     };
class Injectable : public IDependent {
public:
    Injectable() = default;
    Injectable(const Injectable&) = delete;
    Injectable& operator=(const Injectable&) = delete;

    /// Fills the fields from the global container, in order of declaration.
    void BuildUp();
    void OnInjected() override {}

private:
    friend class Container;
    template <class>
    friend class Dependency;

    struct Field {
        ContainerKey Key;
        void* Target;
        void (*Assign)(void* target, const Resolved<void>& value);
    };

    std::vector<Field> _dependencies;
};

/// An injected field. It is a handle: null before the build-up, and after it if the service could not be resolved.
/// A forward declaration of `T` is enough.
template <class T>
class Dependency : public Resolved<T> {
public:
    explicit Dependency(Injectable* owner, RegistrationName name = {}) {
        const auto assign = [](void* target, const Resolved<void>& value) {
            *static_cast<Resolved<T>*>(target) = Resolved<T>::Restore(value);
        };
        owner->_dependencies.push_back({{TypeId::Of<T>(), std::move(name)}, static_cast<Resolved<T>*>(this), assign});
    }
    Dependency(const Dependency&) = delete;
    Dependency& operator=(const Dependency&) = delete;
};

} // namespace kovar
