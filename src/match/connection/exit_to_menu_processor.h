#pragma once

// Every way out of a match: shuts the network down at once, clears the match, loads the menu scene, and queues what the
// menu shows once it is ready. A second call while an exit runs is ignored.

#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"

namespace kovar {

class BattleStarter;
class ILocalization;
class LevelLoadingScreen;

class ExitToMenuProcessor final : public Component, public Injectable {
public:
    enum class PostExitScreens { None, AFK, Ladder };

    /// `autoStartBattle` starts the next match as soon as the menu is ready.
    void ExitToMenu(bool autoStartBattle, PostExitScreens message);
    bool ExitInProgress() const { return _exitInProgress; }

private:
    void Wake() override;
    Routine Exit(bool autoStartBattle, PostExitScreens message);
    void ShowAfkWarning();

    Dependency<ILocalization> _localization{this};
    Dependency<BattleStarter> _battleStarter{this};
    bool _exitInProgress = false;
    Handle<LevelLoadingScreen> _loadingScreen;
};

} // namespace kovar
