/*
 * Lets a module consist of named sub-modules, each built from a child container when the module is
 * injected. Their states live in the sub-modules while the game runs and are copied to and from
 * ModulesDict only when the whole is serialized or restored. Injection must come first, since the
 * other steps walk the Modules it fills.
 */
#pragma once

#include "sharedlogic/core/module_provider.h"

namespace kovar {

struct CompositeModuleState {
    std::optional<OrderedMap<Bytes>> ModulesDict = OrderedMap<Bytes>();

    KOVAR_FIELDS(ModulesDict)
};

/// A module made of named modules of one class, whose states nest in its own.
template <class TModule>
class CompositeModule : public SharedLogicModule<CompositeModuleState> {
public:
    using SharedLogicModule::SharedLogicModule;

    std::map<std::string, Handle<TModule>> Modules;

    void OnInjected() override {
        for (const std::string& name : GetModuleNames()) {
            Modules[name] = ModuleProvider<TModule>().GetObject(GetDependencyInjectionContainer(name));
        }
    }

    void MakeDefaultState() override {
        SharedLogicModule::MakeDefaultState();
        for (const auto& [name, module] : Modules) {
            module->MakeDefaultState();
        }
    }

    Bytes SerializedState() override {
        for (const auto& [name, module] : Modules) {
            // Refreshed before the base class serializes State; otherwise the bytes would hold the
            // sub-modules' earlier states.
            State.ModulesDict.value()[name] = module->SerializedState();
        }
        return SharedLogicModule::SerializedState();
    }

    void SetSerializedState(ByteView bytes) override {
        SharedLogicModule::SetSerializedState(bytes);
        for (const auto& [name, module] : Modules) {
            const Bytes* stored = State.ModulesDict.value().Find(name);
            // A name absent from the stored profile, such as a newly added sub-module, starts from
            // its default state.
            stored ? module->SetSerializedState(*stored) : module->MakeDefaultState();
        }
    }

protected:
    virtual std::vector<std::string> GetModuleNames() const { return {}; }
    virtual void CustomizeDependencyInjectionContainer(const std::string& /*name*/, kovar::Container& /*container*/) {}

    /// A new child of the engine's container, which will own the sub-module.
    virtual kovar::Container& GetDependencyInjectionContainer(const std::string& name) {
        kovar::Container& child = *_containers.emplace_back(std::make_unique<kovar::Container>());
        child.ParentContainer = &Container;
        CustomizeDependencyInjectionContainer(name, child);
        return child;
    }

private:
    // Held by pointer so that a child's address stays valid when the vector grows.
    std::vector<std::unique_ptr<kovar::Container>> _containers;
};

} // namespace kovar
