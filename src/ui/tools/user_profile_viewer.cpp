/*
 * Draws a developer's panel over the player's profile and the state of each shared logic module.
 * Find retries the injection until the shared logic turns up, Refresh copies its state into the
 * public fields, and Update draws from those copies each frame. What the panel shows is therefore
 * as old as the last Refresh.
 */
#include "ui/tools/user_profile_viewer.h"

#include "engine/io/json_record.h"
#include "engine/scene/platform.h"
#include "sharedlogic/core/i_shared_logic.h"
#include "sharedlogic/core/module_provider.h"
#include "sharedlogic/core/serializer.h"
#include "sharedlogic/core/shared_logic_module.h"

#include <nlohmann/json.hpp>

namespace kovar {
namespace {

/// The identity's secret proves who the player is to the backend: it never goes on a screen.
std::string WithoutSecrets(const std::string& json) {
    // The false makes malformed text yield a discarded value instead of an exception; such text is
    // returned unchanged.
    nlohmann::ordered_json document = nlohmann::ordered_json::parse(json, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        return json;
    }
    for (auto member : document.items()) {
        // A null stays null, so the panel still tells an unset value from a hidden one.
        if (member.key() == "Secret" && !member.value().is_null()) {
            member.value() = "(hidden)";
        }
    }
    // Compact output; the replace handler substitutes invalid UTF-8, where the default would
    // throw.
    return document.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace

void UserProfileViewer::Start() {
    StartRoutine(Find());
}

Routine UserProfileViewer::Find() {
    while (!sharedLogic) {
        BuildUp();
        if (sharedLogic) {
            break;
        }
        co_await WaitSeconds{0.25f};
    }
}

void UserProfileViewer::Refresh() {
    if (!sharedLogic) {
        return;
    }
    ISharedLogic& logic = *sharedLogic;
    readonlyUserProfile = logic.Serializer().Deserialize<S::UserProfile>(logic.SerializedState());
    std::vector<ModuleState> states;
    modules.clear();
    ModulesPublicMethods.clear();
    for (const ModuleType& type : logic.SerializableModules()) {
        // Listed before the module is resolved, so a module that resolves to nothing still appears
        // here, but without state or queries.
        modules.emplace_back(type.Class.Name());
        const Handle<ISharedLogicModule> module = type.Resolve(logic.Container());
        if (module) {
            const std::vector<std::string_view> queries = module->Queries();
            ModulesPublicMethods[std::string(type.Class.Name())].assign(queries.begin(), queries.end());
            states.push_back({std::string(type.Class.Name()), WithoutSecrets(ToJson(module->StateView()))});
        }
    }
    modulesStates = std::move(states);
}

void UserProfileViewer::Update() {
    if (!Platform::Current().IsEditor || Platform::Current().IsHeadless) {
        return;
    }
    _panel.Begin({10, 10}, {520, _open ? 680.f : 40.f});
    if (!_open) {
        if (_panel.Button("Profile")) {
            _open = true;
            // Refreshes on opening, so the panel does not start with an old copy.
            Refresh();
        }
        return;
    }
    if (_panel.Button(sharedLogic ? "Refresh" : "Waiting for the profile")) {
        Refresh();
    }
    if (_panel.Button("Close")) {
        _open = false;
    }
    for (const ModuleState& state : modulesStates) {
        constexpr std::size_t Shown = 160;
        const std::string json = state.Json.size() > Shown ? state.Json.substr(0, Shown) + "..." : state.Json;
        _panel.Text(state.Module + ": " + json, 12);
        if (const auto queries = ModulesPublicMethods.find(state.Module); queries != ModulesPublicMethods.end()) {
            std::string names;
            for (const std::string& query : queries->second) {
                // Drops everything up to the first space: "int Level" gives "Level". Without a
                // space, find returns npos, and adding 1 wraps to 0, so the whole text stays.
                names += (names.empty() ? "  reads: " : ", ") + query.substr(query.find(' ') + 1);
            }
            if (!names.empty()) {
                _panel.Text(names, 10);
            }
        }
    }
}

} // namespace kovar
