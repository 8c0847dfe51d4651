/*
 * Each function makes a provider, registers it and returns the container, so that calls can be
 * chained. Where there are two type parameters, `Base` is the key that is asked for and `Derived`
 * is what the provider finds or makes. Most providers do their work at a resolve, but the
 * LazyOrNot ones can do it during registration.
 */
#pragma once

#include "foundation/injection/engine_providers.h"

/// Shortcuts that register the providers of engine_providers.h.
namespace kovar::ContainerExtensions {

// A component already in the scene is preferred to a new one.
template <class Base, class Derived = Base>
Container& RegisterEngineSingleton(Container& container, RegistrationName name = {}, bool persistent = true) {
    return container.RegisterProvider<Base, Derived>(std::make_shared<EngineSingletonProvider<Derived>>(persistent),
                                                     std::move(name));
}

// Does not look in the scene for an existing component. With `lazyInit` false the component is
// made inside this call, before OnRegistered is raised; otherwise the first resolve makes it.
template <class Base, class Derived = Base>
Container& RegisterEngineSingletonLazyOrNot(Container& container, RegistrationName name, bool persistent, bool lazyInit,
                                            std::string fullPath) {
    return container.RegisterProvider<Base, Derived>(
        std::make_shared<EngineSingletonProviderLazyOrNot<Derived>>(persistent, lazyInit, std::move(fullPath)),
        std::move(name));
}

// Resolves to one copy, which the container keeps, so changes to it do not reach the asset.
template <class T>
Container& RegisterEngineAsset(Container& container, RegistrationName name = {}) {
    return container.RegisterProvider<T>(std::make_shared<EngineAssetProvider<T>>(), std::move(name));
}

// Hands out the asset itself, so a change made through it is made to the asset. The provider holds
// it, not the container, and gives up its share when the registration is replaced.
template <class T>
Container& RegisterEngineAssetLazyOrNot(Container& container, RegistrationName name, bool lazyInit,
                                        std::string fullPath) {
    return container.RegisterProvider<T>(
        std::make_shared<EngineAssetProviderLazyOrNot<T>>(lazyInit, std::move(fullPath)), std::move(name));
}

// Searches anew at every resolve, among the engine's tags and not those of the Tag component.
// Tagged objects without a `Derived` are passed over; if none has one, the resolve fails with a
// report.
template <class Base, class Derived = Base>
Container& RegisterEngineTag(Container& container, std::string tag, RegistrationName name = {}) {
    return container.RegisterProvider<Base, Derived>(
        std::make_shared<EngineSearchByTagProvider<Derived>>(std::move(tag)), std::move(name));
}

// Also searches at every resolve, but finding nothing gives a plain null without a report.
template <class Base, class Derived = Base>
Container& RegisterEngineType(Container& container, RegistrationName name = {}) {
    return container.RegisterProvider<Base, Derived>(std::make_shared<EngineSearchByTypeProvider<Derived>>(),
                                                     std::move(name));
}

// `T` may be SceneObject, for the object at the path itself, or a component on it.
template <class T>
Container& RegisterSceneObject(Container& container, std::string path, RegistrationName name = {}) {
    return container.RegisterProvider<T>(std::make_shared<EngineScenePathProvider<T>>(std::move(path)),
                                         std::move(name));
}

// A template at the path is tried before a data asset, and each resolve makes another copy.
template <class Base, class Derived = Base>
Container& RegisterEngineResource(Container& container, std::string resourcePath, RegistrationName name = {}) {
    return container.RegisterProvider<Base, Derived>(
        std::make_shared<EngineResourceProvider<Derived>>(std::move(resourcePath)), std::move(name));
}

} // namespace kovar::ContainerExtensions
