#pragma once

#include "foundation/injection/dependency.h"
#include "foundation/startup/task.h"

namespace kovar {

class Gui;
class HUDLabels;
class LadderNotifications;
class LootboxNotifications;
class PlayerSettings;
class PlaylistController;

/// Brings the menu's services to life and shows its first screen.
class TaskInitScene final : public Task, public Injectable {
public:
    void Run() override;

private:
    // Injected only so that they come to exist.
    Dependency<LadderNotifications> _ladderNotifications{this};
    Dependency<LootboxNotifications> _lootboxNotifications{this};
    Dependency<HUDLabels> _hudLabels{this};
    Dependency<PlaylistController> _playlistController{this};
    Dependency<PlayerSettings> _playerSettings{this};
    Dependency<Gui> _gui{this};
};

} // namespace kovar
