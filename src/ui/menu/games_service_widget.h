#pragma once

#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"
#include "social/games_service/games_service_manager.h"

#include <memory>

namespace kovar {

class Button;
class Gui;
class IGamesService;
class LocalizationData;

/// The games-service sign-in of this process: it signs the player in once the profile has loaded (where the
/// platform has a service and the player has not turned it off), and shows the failure, the choice between two
/// progresses and the move to the cloud's in the game's boxes. The client-only start-up makes it.
class GamesServiceSignIn final : public Component, public Injectable {
public:
    /// Null until it has started.
    GamesServiceManager* Manager() const { return _manager.get(); }
    bool LoggedIn() const { return _manager && _manager->LoggedIn(); }
    void Login(bool forced);
    void Logout();

    /// Raised after a sign-in and after a sign-out.
    Event<> OnStateChanged;

private:
    void Start() override;
    void Update() override;
    GamesServiceManager::Surroundings MakeSurroundings();

    Dependency<IGamesService> _service{this};
    Dependency<Gui> _gui{this};
    Dependency<LocalizationData> _localizationData{this};
    std::unique_ptr<GamesServiceManager> _manager;
};

/// The sign-in and sign-out buttons of the settings: one of the two is shown, by the state of the sign-in.
class GamesServiceWidget final : public Component, public Injectable {
public:
    /// Shown while signed in; it signs out.
    Handle<Button> buttonEnabled;
    /// Shown while not signed in; it signs in.
    Handle<Button> buttonDisabled;

private:
    void Wake() override { BuildUp(); }
    void Start() override;
    void OnEnable() override { OnServiceManagerStateChanged(); }
    void OnDestroy() override;
    void OnServiceManagerStateChanged();

    Dependency<GamesServiceSignIn> playServiceManager{this};
    bool _wired = false;
};

} // namespace kovar
