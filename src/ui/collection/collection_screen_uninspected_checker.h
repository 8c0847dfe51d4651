#pragma once

#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"

#include <string>

namespace kovar {

class ISharedLogic;
class UiCollectionsScreenState;

/// A badge that is shown while the player owns items of its scope that he has not looked at yet.
class CollectionScreenUninspectedChecker final : public Component, public Injectable {
public:
    enum class Modes { Any, Class, Subclass, Team, TeamAndClass, TeamAndSubclass };

    /// Optional: the team of the two team modes.
    Handle<UiCollectionsScreenState> screenState;
    Modes mode = Modes::Any;
    /// A class, sub-class or team tag, by the mode.
    std::string key;
    Handle<SceneObject> iconImage;

    void UpdateData();

protected:
    void Wake() override { BuildUp(); }
    void Start() override;
    void OnEnable() override { UpdateData(); }
    void OnDestroy() override;

private:
    Dependency<ISharedLogic> _sharedLogic{this};
};

} // namespace kovar
