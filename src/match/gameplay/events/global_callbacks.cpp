/*
 * Receives network events and connection callbacks on each peer and hands them to the local parts
 * that react: signal buses, analytics, the player's weapon kit, the HUD and the menu dialogs. A
 * purchase takes two steps here: the buyer's own BuyWeapon changes his kit at once, and a later
 * PurchaseRefused from the server undoes it. Injected services and looked-up objects may be
 * absent, so each is checked before use.
 */
#include "match/gameplay/events/global_callbacks.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/console.h"
#include "engine/net/entity.h"
#include "engine/net/network.h"
#include "foundation/injection/container.h"
#include "foundation/localization/localization.h"
#include "foundation/signals/scene_signal_bus.h"
#include "match/connection/connection_events_handler.h"
#include "match/connection/exit_to_menu_processor.h"
#include "match/connection/net_headless_utils.h"
#include "match/gameplay/events/global_server_callbacks.h"
#include "match/gameplay/player/player_access_point.h"
#include "match/gameplay/player/player_static_access.h"
#include "match/gameplay/weapons/player_weapon_kit.h"
#include "match/net/entity_events.h"
#include "match/net/global_events.h"
#include "match/net/player_state.h"
#include "social/analytics/i_user_analytics.h"
#include "ui/framework/dialogs/generic_message_box_def.h"
#include "ui/framework/dialogs/generic_message_box_screen.h"
#include "ui/match/hud_data.h"
#include "ui/match/weapon_shop_screen.h"

namespace kovar {

// The two behaviours split the work: this class shows and predicts on each peer, while
// GlobalServerCallbacks decides on the server.
void GlobalCallbacks::AddTo(net::Network& network) {
    network.AddGlobalBehaviour<GlobalCallbacks>(net::RunsOn::EveryPeer);
    network.AddGlobalBehaviour<GlobalServerCallbacks>(net::RunsOn::Server);
}

template <class T>
void GlobalCallbacks::Pass(const T& event) {
    if (_signalBus) {
        _signalBus->FireSignal(event);
    }
}

void GlobalCallbacks::OnEvent(const RoundEndEvent& event) {
    // Round ends go to analytics alone, not to the signal bus. The bound keeps numbers past
    // TimeExpired from being cast to the enum.
    if (_userAnalytics && event.RoundEndType <= static_cast<int>(RoundFinaleTypes::TimeExpired)) {
        _userAnalytics->OnRoundEnds(static_cast<RoundFinaleTypes>(event.RoundEndType));
    }
}

void GlobalCallbacks::OnEvent(const RespawnSignal& event) {
    // The player's entity may not exist on this peer, in which case there is no bus to tell.
    const Handle<net::Entity> entity = net::Network::Current().FindEntity(event.PlayerId);
    if (!entity) {
        return;
    }
    if (const Handle<PlayerAccessPoint> access = PlayerAccessPoint::Of(*entity); access && access->SceneSignalBus) {
        access->SceneSignalBus->FireSignal(event);
    }
}

void GlobalCallbacks::OnEvent(const BuyWeapon& event) {
    // One's own purchase goes into one's own kit at once, without waiting for the server.
    const Handle<PlayerStaticAccess> local = PlayerStaticAccess::LocalPlayer();
    // FromSelf alone is not enough: a host also raises purchases for its bots, and those must not
    // land in the local player's kit.
    if (!event.FromSelf() || !local || local->GetEntity().Id() != event.PlayerNetworkId) {
        return;
    }
    try {
        if (const Handle<PlayerAccessPoint> access = local->AccessPoint(); access && access->PlayerWeaponKit) {
            access->PlayerWeaponKit->SetWeapon(event.WeaponId, event.ItemId);
        }
    } catch (const std::exception& failure) {
        Console::Error("Can't buy weapon: {} ", failure.what());
    }
}

// Kit, money and message are handled separately, so a missing kit does not keep the money from
// being corrected.
void GlobalCallbacks::OnEvent(const PurchaseRefused& event) {
    const Handle<PlayerStaticAccess> local = PlayerStaticAccess::LocalPlayer();
    if (!local || local->GetEntity().Id() != event.PlayerNetworkId) {
        return;
    }
    if (const Handle<PlayerAccessPoint> access = local->AccessPoint(); access && access->PlayerWeaponKit) {
        access->PlayerWeaponKit->PutBack(event.WeaponId, event.ItemId, event.AmmoInClip, event.WeaponIndex);
    }
    // The money that the buy menu took goes back: what the server has is what the HUD shows.
    if (_hudData) {
        // The value is set, not added to: if the menu lowered 800 to 150 and the server still has
        // 800, the HUD shows 800 again, and a repeated refusal changes nothing more.
        _hudData->Money.Set(local->GetEntity().State<ITutorialPlayerState>().Money.Get());
    }
    if (!_signalBus) {
        return;
    }
    // Other reasons restore the kit and the money without a message.
    if (event.Reason == PurchaseRefused::NotInShoppingZone) {
        _signalBus->FireSignal(NotInShoppingZoneSignal{});
    } else if (event.Reason == PurchaseRefused::NotEnoughMoney) {
        _signalBus->FireSignal(NotEnoughMoneySignal{});
    }
}

void GlobalCallbacks::NetStartFailed() {
    // The handler is looked up at the moment of failure, here and in the two methods below; if the
    // container yields none, nothing happens.
    if (const auto handler = ContainerHolder::Container().Resolve<ConnectionEventsHandler>()) {
        handler->NetStartFailed();
    }
}

void GlobalCallbacks::ConnectFailed(net::Endpoint /*server*/) {
    if (const auto handler = ContainerHolder::Container().Resolve<ConnectionEventsHandler>()) {
        handler->ConnectFailed();
    }
}

void GlobalCallbacks::ConnectRefused(net::Endpoint /*server*/) {
    if (const auto handler = ContainerHolder::Container().Resolve<ConnectionEventsHandler>()) {
        handler->ConnectRefused();
    }
}

void GlobalCallbacks::SceneLoadLocalBegin(const std::string& /*scene*/) {
    if (NetHeadlessUtils::IsHeadlessMode()) {
        Object().Add<AudioListener>();
        Audio::SetListenerVolume(0);
        Audio::SetListenerPaused(true);
    }
}

void GlobalCallbacks::Disconnected(net::Connection& /*connection*/) {
    // A reward screen that leads out already gives the player his exit, so no dialog is put over
    // it.
    if (ConnectionEventsHandler::RewardScreenLeadsOut()) {
        return;
    }
    auto& container = ContainerHolder::Container();
    const auto exit = container.Resolve<ExitToMenuProcessor>();
    const auto localization = container.Resolve<ILocalization>();
    // On a server this callback means that a client has left, which GlobalServerCallbacks deals
    // with; an exit already in progress needs no second offer.
    if (!exit || !localization || exit->ExitInProgress() || net::Network::Current().IsServer()) {
        return;
    }
    GenericMessageBoxScreen::Show({.Caption = localization->Get("Error"),
                                   .Description = localization->Get("ConnectionLost"),
                                   .ButtonALabel = localization->Get("ExitToMenu"),
                                   .ButtonAAction = [this, exit] {
                                       // The lost connection is reported before the exit begins.
                                       // Both services are checked at the click, as the dialog may
                                       // have stood open for a while.
                                       if (_userAnalytics) {
                                           _userAnalytics->OnUserLeave(BattleFinaleTypes::ConnectionLost);
                                       }
                                       if (exit) {
                                           exit->ExitToMenu(false, ExitToMenuProcessor::PostExitScreens::None);
                                       }
                                   }});
}

} // namespace kovar
