#pragma once

#include "engine/canvas/immediate_panel.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "foundation/injection/dependency.h"
#include "sharedlogic/core/records.h"

#include <map>
#include <string>
#include <vector>

namespace kovar {

class ISharedLogic;

/// The live profile for a developer to look at, under -editor: Refresh decodes the shared logic's state and lists
/// each module with its state as JSON. It looks for the shared logic four times a second until it finds it.
class UserProfileViewer final : public Component, public Injectable {
public:
    struct ModuleState {
        std::string Module;
        std::string Json;
    };

    S::UserProfile readonlyUserProfile;
    /// The modules that have a state, in module order.
    std::vector<ModuleState> modulesStates;
    /// Every serialisable module, in order, whether or not it has a state.
    std::vector<std::string> modules;
    /// Each module's queries, the operations that read it; its commands are not among them.
    std::map<std::string, std::vector<std::string>> ModulesPublicMethods;

    /// Does nothing until the shared logic has been found.
    void Refresh();
    bool HasSharedLogic() const { return static_cast<bool>(sharedLogic); }

private:
    void Start() override;
    void Update() override;
    Routine Find();

    Dependency<ISharedLogic> sharedLogic{this};
    ImmediatePanel _panel;
    bool _open = false;
};

} // namespace kovar
