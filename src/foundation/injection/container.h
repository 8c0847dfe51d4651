#pragma once

#include "engine/core/event.h"
#include "foundation/injection/dependency.h"

#include <functional>
#include <map>

namespace kovar {

/// Maps a type and an optional name to a provider. A later registration of a key replaces the earlier one; what the
/// earlier one made lives on until the container ends. Main thread only.
class Container {
public:
    Container() = default;
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;
    ~Container();

    /// Asked for whatever is not registered here.
    Container* ParentContainer = nullptr;
    /// Keeps OnErrorLog quiet about keys that are not registered.
    bool IgnoreResolveErrors = false;

    Event<const std::string&> OnErrorLog;
    /// Raised when a provider threw, beside OnErrorLog. Unlike a missing registration that is never routine.
    Event<const std::string&> OnProviderFailed;
    Event<const std::exception&> OnInjectedException;
    /// After each registration, in the order they are made.
    Event<const ContainerKey&> OnRegistered;

    /// A new, built-up object for every resolve.
    template <class Base, class Derived = Base>
    Container& RegisterType(RegistrationName name = {});

    /// One object, made and built up at the first resolve.
    template <class Base, class Derived = Base>
    Container& RegisterSingleton(RegistrationName name = {});

    /// Takes a share in a shared_ptr; only points at the target of a handle.
    template <class T>
    Container& RegisterInstance(std::type_identity_t<Resolved<T>> instance, RegistrationName name = {});

    /// `factory` runs at every resolve.
    template <class T>
    Container& RegisterCustom(std::function<Resolved<T>()> factory, RegistrationName name = {});

    /// `factory` runs until it has returned something.
    template <class T>
    Container& RegisterCustomSingleton(std::function<Resolved<T>()> factory, RegistrationName name = {});

    template <class Base, class Derived = Base>
    Container& RegisterProvider(std::type_identity_t<std::shared_ptr<IObjectProvider<Derived>>> provider,
                                RegistrationName name = {}) {
        return RegisterTypeProvider(TypeId::Of<Base>(), std::make_shared<ProviderWrapper<Base, Derived>>(provider),
                                    std::move(name));
    }

    /// One provider under `T` and under each of the `Bases`.
    template <class T, class... Bases>
    Container& RegisterTypeProviderWithInheritance(std::type_identity_t<std::shared_ptr<IObjectProvider<T>>> provider,
                                                   const RegistrationName& name = {}) {
        RegisterProvider<T>(provider, name);
        (RegisterProvider<Bases, T>(provider, name), ...);
        return *this;
    }

    Container& RegisterTypeProvider(TypeId type, std::shared_ptr<IProviderWrapper> provider,
                                    RegistrationName name = {});

    /// Does not ask the parent.
    template <class T>
    bool IsRegistred(RegistrationName name = {}) const {
        return _providers.contains({TypeId::Of<T>(), std::move(name)});
    }

    /// Whether there was such a registration.
    template <class T>
    bool Unregister(RegistrationName name = {}) {
        return _providers.erase({TypeId::Of<T>(), std::move(name)}) > 0;
    }

    /// Never throws: a failure is reported through OnErrorLog and gives null.
    template <class T>
    Resolved<T> Resolve(RegistrationName name = {}) {
        return Resolved<T>::Restore(Resolve({TypeId::Of<T>(), std::move(name)}));
    }
    Resolved<void> Resolve(const ContainerKey& key);

    /// Fills the object's Dependency fields and then calls its OnInjected, so far as it has either.
    template <class T>
    void BuildUp(T& object) {
        if constexpr (std::is_polymorphic_v<T>) {
            if (auto* dependent = dynamic_cast<IDependent*>(&object)) {
                Inject(*dependent);
            }
        }
    }

    /// Keeps a provider's object alive as long as the container. Objects are released newest first.
    template <class T>
    Handle<T> Keep(Resolved<T> object) {
        if (object.IsOwner()) {
            _kept.push_back(object);
        }
        return object;
    }

private:
    void Inject(IDependent& object);

    std::map<ContainerKey, std::shared_ptr<IProviderWrapper>> _providers;
    std::vector<Resolved<void>> _kept;
};

namespace ContainerHolder {

/// The global container: the current engine's, made on first use.
kovar::Container& Container();

} // namespace ContainerHolder

template <class T>
class InstanceProvider final : public IObjectProvider<T> {
public:
    explicit InstanceProvider(Handle<T> instance) : _instance(std::move(instance)) {}

    Resolved<T> GetObject(Container&) override { return _instance; }

private:
    Handle<T> _instance;
};

template <class T>
class SingletonProvider final : public IObjectProvider<T> {
public:
    Resolved<T> GetObject(Container& container) override {
        if (!_instance) {
            // Stored before the build-up, which may come back here by way of another service.
            _instance = container.Keep<T>(std::make_shared<T>());
            container.BuildUp(*_instance);
        }
        return _instance;
    }

private:
    Handle<T> _instance;
};

template <class T>
class ActivatorObjectProvider final : public IObjectProvider<T> {
public:
    Resolved<T> GetObject(Container& container) override {
        const auto object = std::make_shared<T>();
        container.BuildUp(*object);
        return object;
    }
};

template <class T>
class CustomProvider final : public IObjectProvider<T> {
public:
    explicit CustomProvider(std::function<Resolved<T>()> getter) : _getter(std::move(getter)) {}

    Resolved<T> GetObject(Container&) override { return _getter(); }

private:
    std::function<Resolved<T>()> _getter;
};

template <class T>
class CustomProviderSingleton final : public IObjectProvider<T> {
public:
    explicit CustomProviderSingleton(std::function<Resolved<T>()> getter) : _getter(std::move(getter)) {}

    Resolved<T> GetObject(Container& container) override {
        if (!_instance) {
            _instance = container.Keep(_getter());
        }
        return _instance;
    }

private:
    std::function<Resolved<T>()> _getter;
    Handle<T> _instance;
};

template <class Base, class Derived>
Container& Container::RegisterType(RegistrationName name) {
    return RegisterProvider<Base, Derived>(std::make_shared<ActivatorObjectProvider<Derived>>(), std::move(name));
}

template <class Base, class Derived>
Container& Container::RegisterSingleton(RegistrationName name) {
    return RegisterProvider<Base, Derived>(std::make_shared<SingletonProvider<Derived>>(), std::move(name));
}

template <class T>
Container& Container::RegisterInstance(std::type_identity_t<Resolved<T>> instance, RegistrationName name) {
    return RegisterProvider<T>(std::make_shared<InstanceProvider<T>>(Keep(std::move(instance))), std::move(name));
}

template <class T>
Container& Container::RegisterCustom(std::function<Resolved<T>()> factory, RegistrationName name) {
    return RegisterProvider<T>(std::make_shared<CustomProvider<T>>(std::move(factory)), std::move(name));
}

template <class T>
Container& Container::RegisterCustomSingleton(std::function<Resolved<T>()> factory, RegistrationName name) {
    return RegisterProvider<T>(std::make_shared<CustomProviderSingleton<T>>(std::move(factory)), std::move(name));
}

} // namespace kovar
