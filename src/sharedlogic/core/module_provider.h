#pragma once

#include "sharedlogic/core/shared_logic_module.h"

namespace kovar {

namespace detail {
void ReportModuleNotCreated(TypeId type, const std::exception& error);
}

/// Makes one module for one engine, at the first resolve. If its constructor throws, that is logged and it stays null.
template <class Module>
class ModuleProvider final : public IObjectProvider<Module> {
public:
    Resolved<Module> GetObject(Container& container) override {
        if (_instance) {
            return _instance;
        }
        try {
            _instance = container.Keep<Module>(std::make_shared<Module>(container));
        } catch (const std::exception& error) {
            detail::ReportModuleNotCreated(TypeId::Of<Module>(), error);
            return nullptr;
        }
        // Stored first, so that two modules may inject each other.
        container.BuildUp(*_instance);
        return _instance;
    }

private:
    Handle<Module> _instance;
};

/// A class of module, as an engine handles it.
struct ModuleType {
    /// Its name without namespaces is the module's key in stored profiles, so a module can never be renamed.
    TypeId Class;
    /// The modules that it extends and stands in for.
    std::vector<TypeId> Bases;
    void (*Register)(Container& engine);
    Handle<ISharedLogicModule> (*Resolve)(Container& engine);
    /// Makes `client` serve the engine's module, under its own class only.
    void (*Publish)(Container& engine, Container& client);

    template <class Module, class... Extended>
    static ModuleType Of() {
        return {
            TypeId::Of<Module>(),
            {TypeId::Of<Extended>()...},
            [](Container& engine) {
                engine.RegisterTypeProviderWithInheritance<Module, Extended...>(
                    std::make_shared<ModuleProvider<Module>>());
            },
            [](Container& engine) -> Handle<ISharedLogicModule> { return engine.Resolve<Module>(); },
            [](Container& engine, Container& client) { client.RegisterInstance<Module>(engine.Resolve<Module>()); },
        };
    }
};

} // namespace kovar
