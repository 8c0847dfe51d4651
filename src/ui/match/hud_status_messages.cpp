/*
 * Feeds the match log from two sources: messages on the signal bus and the round controller's mode
 * changes. Wake resolves the dependencies and subscribes the handlers, and OnDestroy takes the
 * subscriptions back. Kill and join messages look the players up among the network entities by id,
 * while the others work from what the event itself carries. Most handlers end in a line on the
 * panel, and a message whose needs are not met is dropped, not queued.
 */
#include "ui/match/hud_status_messages.h"

#include "engine/canvas/sprite_atlas.h"
#include "engine/core/console.h"
#include "engine/net/entity.h"
#include "engine/net/network.h"
#include "foundation/injection/container.h"
#include "foundation/localization/localization.h"
#include "foundation/signals/signal_bus.h"
#include "match/gameplay/player/entity_utils.h"
#include "match/gameplay/player/player_access_point.h"
#include "match/gameplay/round/game_mode_bomb_defuse_controller.h"
#include "match/net/entity_events.h"
#include "match/net/global_events.h"
#include "match/net/player_state.h"
#include "sharedlogic/definitions/weapon_def.h"
#include "ui/framework/gui.h"
#include "ui/match/log_panel.h"
#include "ui/match/notification_label.h"
#include "ui/match/weapon_shop_screen.h"

#include <algorithm>

namespace kovar {
namespace {

/// The player state of a known player entity; null for an unknown id or an entity that is no player.
const ITutorialPlayerState* PlayerState(const net::NetworkId& id) {
    const net::Network& network = net::Network::Current();
    if (!network.IsRunning()) {
        return nullptr;
    }
    const Handle<net::Entity> entity = network.FindEntity(id);
    // An entity without a PlayerAccessPoint is turned away here, before its state is read as a
    // player's.
    if (!entity || !PlayerAccessPoint::Of(*entity)) {
        return nullptr;
    }
    return &entity->State<ITutorialPlayerState>();
}

// Whatever is not RizuruvTerrorist reads as Terrorist, so the feed has a team for any number the
// state may hold.
PlayerTeam TeamOf(const ITutorialPlayerState& state) {
    return state.Team.Get() == ToNumber(PlayerTeam::RizuruvTerrorist) ? PlayerTeam::RizuruvTerrorist
                                                                      : PlayerTeam::Terrorist;
}

// Channels run from 0 to 1, so 235 of 255 becomes about 0.92 and 4 about 0.016: an opaque yellow.
constexpr Color RewardColor{1, 235.0f / 255, 4.0f / 255, 1};

} // namespace

void HUDStatusMessages::Wake() {
    ContainerHolder::Container().RegisterInstance<HUDStatusMessages>(this);
    // BuildUp has to come before the checks below, which test the dependencies. One still empty at
    // this point is skipped and not tried again later.
    BuildUp();
    if (_signalBus) {
        SignalBus& bus = *_signalBus;
        bus.Subscribe(this, &HUDStatusMessages::OnKill);
        bus.Subscribe(this, &HUDStatusMessages::OnJoin);
        bus.Subscribe(this, &HUDStatusMessages::OnLeave);
        bus.Subscribe(this, &HUDStatusMessages::OnReward);
        bus.Subscribe(this, &HUDStatusMessages::OnRebalance);
        // The handler takes no argument, so a lambda drops the signal, and the signal type has to
        // be spelled out.
        bus.Subscribe<NotEnoughMoneySignal>(this, [this] { OnNotEnoughMoney(); });
    }
    if (_gameController) {
        _gameController->OnModeChanged.Subscribe(this, &HUDStatusMessages::OnModeChanged);
    }
}

void HUDStatusMessages::OnDestroy() {
    if (_signalBus) {
        // Handlers are registered under this object, so a single call drops them all. A bus that
        // outlives the component would otherwise call into a destroyed one.
        _signalBus->UnSubscribeFromAll(this);
    }
    if (_gameController) {
        _gameController->OnModeChanged.Unsubscribe(this);
    }
}

std::string HUDStatusMessages::Text(const std::string& key) const {
    // Without localization the key itself becomes the text, so the line still appears.
    return _localization ? _localization->Get(key) : key;
}

// Needs a victim who can still be looked up. With a killer who can be looked up too, the line
// names both and shows the weapon; a missing or unknown killer gives a line with the victim alone.
void HUDStatusMessages::OnKill(const KillLogEvent& event) {
    const ITutorialPlayerState* victim = PlayerState(event.Victim);
    if (!victim || !panel) {
        return;
    }
    const std::string victimName = victim->NickName.Get();
    const PlayerTeam victimTeam = TeamOf(*victim);
    if (const ITutorialPlayerState* killer = event.Killer ? PlayerState(event.Killer) : nullptr) {
        // The default icon stays unless the weapon's definition, the atlas and the sprite are all
        // found. An unknown weapon id is logged as an error but does not lose the kill.
        std::shared_ptr<const Sprite> icon = defaultIcon;
        const WeaponDef* weapon = nullptr;
        if (_weapons) {
            const auto found = std::ranges::find(*_weapons, event.WeaponId, &WeaponDef::IdNumber);
            weapon = found == _weapons->end() ? nullptr : &*found;
        }
        if (!weapon) {
            Console::Error("weaponDef is NULL! (Requested ID is {})", event.WeaponId);
        } else if (iconsDatabase) {
            if (SpritePtr sprite = iconsDatabase->Find(weapon->Icon)) {
                icon = std::move(sprite);
            }
        }
        panel->LogKill(killer->NickName.Get(), TeamOf(*killer), victimName, victimTeam, icon, event.CriticalHit);
        return;
    }
    std::shared_ptr<const Sprite> icon = defaultIcon;
    // Without a killer the weapon id tells the cause of death: with the default settings -2 picks
    // the bomb icon and -1 the suicide icon, and any other id keeps the default one.
    if (event.WeaponId == bombWeaponId) {
        icon = bombIcon;
    } else if (event.WeaponId == suicideWeaponId) {
        icon = suicideIcon;
    }
    panel->LogKill(victimName, victimTeam, icon);
}

void HUDStatusMessages::OnJoin(const JoinPlayerLog& event) {
    if (panel && PlayerState(event.Player) && _localization) {
        panel->LogMessage(_localization->Format("JoinMessage", event.Name), LogRecord::ColorOption::neutral);
    }
}

void HUDStatusMessages::OnLeave(const PlayerLeave& event) {
    // Unlike a join, this asks for no entity, since the leaver's may be gone already; the nickname
    // comes with the event.
    if (panel && _localization) {
        panel->LogMessage(_localization->Format("LeaveMessage", event.PlayerNickname), LogRecord::ColorOption::neutral);
    }
}

void HUDStatusMessages::OnReward(const LogRewardEvent& event) {
    if (panel && _localization) {
        // The event's Message is a localization key, and Amount fills in the text found under it.
        panel->LogMessage(_localization->Format(event.Message, event.Amount), RewardColor);
    }
}

void HUDStatusMessages::OnNotEnoughMoney() {
    if (panel) {
        panel->LogMessage(Text("DontHaveEnoughMoney"), LogRecord::ColorOption::error);
    }
}

void HUDStatusMessages::OnModeChanged(RoundMode mode) {
    // The controller is asked once, at the moment the pause begins; a need for balancing that
    // arises later in the pause is not announced.
    if (mode == RoundMode::AfterBattlePause && _gameController && _gameController->RequireAutobalance() && panel) {
        panel->LogMessage(Text(autobalanceMessageKey), LogRecord::ColorOption::neutral);
    }
}

void HUDStatusMessages::OnRebalance(const RebalanceNotifyEvent& event) {
    const net::Network& network = net::Network::Current();
    const Handle<net::Entity> entity = network.IsRunning() ? network.FindEntity(event.PlayerId) : nullptr;
    // The event names one player, and on the machines of all the others it ends here.
    if (!entity || !EntityUtils::IsLocalPlayer(*entity) || !_gui) {
        return;
    }
    if (const Handle<FullscreenNotificationPopUp> notice =
            _gui->Show<FullscreenNotificationPopUp>(GuiScreenType::Overlay)) {
        notice->FadeInOut(true);
    }
}

} // namespace kovar
