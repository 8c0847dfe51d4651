/*
 * Registers providers by key and turns a key into an object. Resolve runs the provider found here
 * or asks the parent; Inject resolves each recorded field of an object and then calls its
 * OnInjected. Providers call back into the container to build up what they make, so one resolve
 * can nest others.
 */
#include "foundation/injection/container.h"

#include "engine/core/console.h"
#include "engine/scene/per_engine.h"

namespace kovar {
namespace {

struct GlobalContainer : Tracked {
    GlobalContainer() {
        // Only provider failures go to the console from here; a missing registration reaches just
        // the subscribers of OnErrorLog.
        Services.OnProviderFailed.Subscribe(this, [](const std::string& report) { Console::Error("{}", report); });
    }

    Container Services;
};

} // namespace

Container::~Container() {
    _providers.clear();
    while (!_kept.empty()) {
        // Taken off the list before it is released at the end of the pass, so a destructor that
        // reaches the container does not find the dying object in `_kept`.
        const Resolved<void> newest = std::move(_kept.back());
        _kept.pop_back();
    }
}

Container& Container::RegisterTypeProvider(TypeId type, std::shared_ptr<IProviderWrapper> provider,
                                           RegistrationName name) {
    ContainerKey key{type, std::move(name)};
    // The map gets a copy of the key, so the reference given to subscribers stays good even if one
    // of them unregisters it. They can already resolve the key.
    _providers.insert_or_assign(key, std::move(provider));
    OnRegistered.Raise(key);
    return *this;
}

Resolved<void> Container::Resolve(const ContainerKey& key) {
    if (const auto found = _providers.find(key); found != _providers.end()) {
        const std::shared_ptr<IProviderWrapper> provider = found->second; // it may replace its own registration
        try {
            return provider->GetObject(*this);
        } catch (const std::exception& error) {
            const std::string report =
                fmt::format("Cannot resolve dependency for type {} {}", key.Type.Name(), error.what());
            // Reported whatever IgnoreResolveErrors says, and the parent is not tried as a
            // substitute.
            OnErrorLog.RaiseGuarded(report);
            OnProviderFailed.RaiseGuarded(report);
            return nullptr;
        }
    }
    if (ParentContainer) {
        // The parent's provider gets the parent as its container, so its dependencies are not
        // looked up here. A miss is likewise reported by the topmost container, under its own
        // flag.
        return ParentContainer->Resolve(key);
    }
    if (!IgnoreResolveErrors && OnErrorLog.HasSubscribers()) {
        OnErrorLog.RaiseGuarded(fmt::format("Cannot resolve dependency for type {}", key.Type.FullName()));
    }
    return nullptr;
}

void Container::Inject(IDependent& object) {
    if (const auto* injectable = dynamic_cast<Injectable*>(&object)) {
        for (const Injectable::Field& field : injectable->_dependencies) {
            // A failed resolve assigns null, so a repeated build-up can also clear a field.
            field.Assign(field.Target, Resolve(field.Key));
        }
    }
    try {
        object.OnInjected();
    } catch (const std::exception& error) {
        OnInjectedException.RaiseGuarded(error);
        // When a provider is building the object, Resolve catches this and gives null; a direct
        // caller of BuildUp gets the exception.
        throw;
    }
}

Container& ContainerHolder::Container() {
    return EngineService<GlobalContainer>().Services;
}

void Injectable::BuildUp() {
    ContainerHolder::Container().BuildUp(*this);
}

} // namespace kovar
