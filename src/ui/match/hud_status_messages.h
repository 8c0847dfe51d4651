#pragma once

#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"
#include "match/gameplay/round/round_mode.h"
#include "sharedlogic/definitions/def_dict.h"

#include <memory>
#include <string>

namespace kovar {

class GameModeBombDefuseController;
class Gui;
class ILocalization;
class LogPanel;
class SignalBus;
class SpriteAtlas;
struct JoinPlayerLog;
struct KillLogEvent;
struct LogRewardEvent;
struct PlayerLeave;
struct RebalanceNotifyEvent;
struct Sprite;
struct WeaponDef;

/// Turns the match's announcements into lines of the kill feed: kills, joins and leaves, the local player's rewards, a
/// refused purchase and a coming team rebalance; the local player moved to the other team gets a full-screen notice.
/// It registers itself in the container as it wakes, so that the HUD and screens started later find the feed.
class HUDStatusMessages final : public Component, public Injectable {
public:
    // Template data.
    Handle<LogPanel> panel;
    /// Weapon icons by sprite name.
    std::shared_ptr<SpriteAtlas> iconsDatabase;
    std::shared_ptr<const Sprite> defaultIcon;
    std::shared_ptr<const Sprite> bombIcon;
    int bombWeaponId = -2;
    std::shared_ptr<const Sprite> suicideIcon;
    int suicideWeaponId = -1;
    std::string autobalanceMessageKey = "AutobalanceMessage";

    const Handle<LogPanel>& Panel() const { return panel; }

private:
    void Wake() override;
    void OnDestroy() override;

    void OnKill(const KillLogEvent& event);
    void OnJoin(const JoinPlayerLog& event);
    void OnLeave(const PlayerLeave& event);
    void OnReward(const LogRewardEvent& event);
    void OnNotEnoughMoney();
    void OnRebalance(const RebalanceNotifyEvent& event);
    void OnModeChanged(RoundMode mode);
    std::string Text(const std::string& key) const;

    Dependency<GameModeBombDefuseController> _gameController{this};
    Dependency<DefList<WeaponDef>> _weapons{this};
    Dependency<ILocalization> _localization{this};
    Dependency<SignalBus> _signalBus{this};
    Dependency<Gui> _gui{this};
    bool _subscribed = false;
};

} // namespace kovar
