// match_client PORT ROLE: a headless player that joins the dedicated server at PORT, on one of the shipped maps.
//   honest   joins the defenders and does nothing but watch. Every half second it writes its view of each human
//            player, "view ID name=N money=M primary=P secondary=S grenade=G bonus=B", and "round MODE"; each join
//            that it hears of as "heard join NAME".
//   hostile  joins the attackers, and once the battle is on walks out of every shopping zone, writes "away", and
//            asks for what a modified client could want: a free rifle and grenade, a paid rifle and pistol, the
//            bonus 20 times, 50 profiles and a free rifle for the other player. It then writes "sent" and waits.
//   buyer    plays with the game's match screens: takes the defenders on the side choice, and 5 s into the battle
//            buys a pistol in the buy menu that the buying phase brought up, by clicks as a player's. Before the
//            click on the offer it writes "clicks weapon=ID number=N price=P at=SECONDS zone=Z name=NAME", SECONDS
//            into the battle, Z 1 in a shopping zone, and NAME as the card shows it.
//   outsider joins the attackers, and once the battle is on walks out of every shopping zone; 10 s into the battle
//            it buys a pistol that its money covers, and writes "asked away", or "not away".
// The buyer and the outsider write, every half second, "sees ID money=M secondary=W" for each human player, W the
// pistol's weapon id number; the buyer also "screen money=TEXT secondary=TEXT" while its buy menu shows.
// Each writes "joined ID" once it controls its player, and runs until it is ended.

#include "content/maps/map_scene.h"
#include "engine/canvas/label.h"
#include "engine/canvas/shown_objects.h"
#include "engine/core/clock.h"
#include "engine/input/input.h"
#include "engine/net/entity.h"
#include "engine/net/global_listener.h"
#include "engine/net/network.h"
#include "engine/physics/collider.h"
#include "engine/scene/engine.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "foundation/injection/container.h"
#include "foundation/signals/signal_bus.h"
#include "match/gameplay/player/i_input.h"
#include "match/gameplay/player/player_input_controller.h"
#include "match/gameplay/player/player_team.h"
#include "match/gameplay/player/round_watch.h"
#include "match/gameplay/round/shopping_zone.h"
#include "match/gameplay/weapons/weapon_def_helper.h"
#include "match/gameplay/weapons/weapon_slot_utils.h"
#include "match/net/entity_events.h"
#include "match/net/global_events.h"
#include "match/net/match_schema.h"
#include "match/net/net_scenes.h"
#include "match/net/net_templates.h"
#include "match/net/player_state.h"
#include "sharedlogic/definitions/weapon_def.h"
#include "support/folders.h"
#include "support/hud_on_client.h"
#include "support/match_fixture.h"
#include "support/net_program.h"
#include "ui/match/weapon_shop_screen.h"

#include <fmt/format.h>

#include <cstdio>
#include <string>

namespace kovar {
namespace {

void Say(const std::string& line) {
    std::puts(line.c_str());
    std::fflush(stdout);
}

std::uint16_t Port = 0;
std::string_view Role;
bool Hostile = false;

bool MapLoaded() {
    for (const std::string_view map :
         {NetScenes::FirstMap, NetScenes::SecondMap, NetScenes::ThirdMap, NetScenes::NewMap}) {
        if (Scenes::Find(map)) {
            return true;
        }
    }
    return false;
}

const char* ModeName(std::optional<RoundMode> mode) {
    switch (mode.value_or(RoundMode::None)) {
    case RoundMode::WarmingUp: return "warmup";
    case RoundMode::BuyWeapons: return "buying";
    case RoundMode::Battle: return "battle";
    case RoundMode::BombPlanted: return "planted";
    case RoundMode::AfterBattlePause: return "pause";
    case RoundMode::Results: return "results";
    default: return "none";
    }
}

class Script final : public net::GlobalListener {
    void NetStartDone() override { StartRoutine(Run()); }
    void ConnectFailed(net::Endpoint) override { Engine::Current().Quit(3); }

    net::Entity& Me() const { return *_me; }

    Handle<net::Entity> Other() const {
        for (const Handle<net::Entity>& entity : net::Network::Current().Entities()) {
            if (entity != _me && entity->GetTemplateId() == NetTemplates::TutorialPlayer) {
                return entity;
            }
        }
        return nullptr;
    }

    bool InAnyShoppingZone() const {
        const Vec3 at = Me().Object().Position() + Vec3(0, 1, 0);
        for (const Handle<ShoppingZone>& zone : Scenes::FindComponents<ShoppingZone>()) {
            if (const Handle<Collider> volume = zone->GetComponent<Collider>();
                volume && volume->WorldBounds().Contains(at)) {
                return true;
            }
        }
        return false;
    }

    Routine Watch() {
        while (true) {
            for (const Handle<net::Entity>& entity : net::Network::Current().Entities()) {
                if (entity->GetTemplateId() != NetTemplates::TutorialPlayer) {
                    continue;
                }
                const auto& state = entity->State<ITutorialPlayerState>();
                Say(fmt::format("view {} name={} money={} primary={} secondary={} grenade={} bonus={}", entity->Id(),
                                state.NickName.Get(), state.Money.Get(), state.PrimaryWeapon.ItemId.Get(),
                                state.SecondaryWeapon.ItemId.Get(), state.GrenadeId.Get(),
                                state.BonusCash.Get() ? 1 : 0));
            }
            Say(fmt::format("round {}", ModeName(RoundWatch::Mode())));
            co_await WaitSeconds{0.5f};
        }
    }

    void Ask(int weapon, net::NetworkId player, bool free) const {
        auto buy = BuyWeapon::Create();
        buy.WeaponId = weapon;
        buy.ItemId = -1;
        buy.PlayerNetworkId = player;
        buy.Free = free;
        buy.Send();
    }

    Routine Misbehave() {
        co_await WaitUntil{[] { return RoundWatch::Mode() == RoundMode::Battle; }};
        _input->Vertical = 1;
        co_await WaitUntil{[&] { return !InAnyShoppingZone(); }};
        co_await WaitSeconds{1.5f};
        _input->Vertical = 0;
        co_await WaitSeconds{1.5f};
        if (RoundWatch::Mode() != RoundMode::Battle || InAnyShoppingZone()) {
            Say("not away");
            co_return;
        }
        Say("away");
        const int rifle = WeaponDefHelper::GetWeaponIdNum("weapon_trivet");
        Ask(rifle, Me().Id(), true);
        Ask(WeaponDefHelper::GetWeaponIdNum("weapon_he_grenade"), Me().Id(), true);
        Ask(rifle, Me().Id(), false);
        Ask(WeaponDefHelper::GetWeaponIdNum("weapon_ingot"), Me().Id(), false); // which the money would pay for
        for (int i = 0; i < 20; ++i) {
            auto claim = RequireBonusEvent::Create();
            claim.PlayerId = Me().Id();
            claim.Send();
        }
        for (int i = 0; i < 50; ++i) {
            auto profile = SetPlayerProfile::Create(_me, net::EntityTargets::OnlyOwner);
            profile.Name = fmt::format("Forged{}", i);
            profile.Send();
        }
        if (const Handle<net::Entity> other = Other()) {
            Ask(rifle, other->Id(), true);
        }
        Say("sent");
    }

    /// The text of the first label at `path` or below it, or "-" while it is not shown.
    static std::string ShownText(std::string_view path) {
        const Handle<SceneObject> object = ShownObjects::Find(path);
        const Handle<Label> label = object ? object->GetComponentInChildren<Label>() : nullptr;
        return label ? label->Text : "-";
    }

    Routine WatchPurchases() {
        while (true) {
            for (const Handle<net::Entity>& entity : net::Network::Current().Entities()) {
                if (entity->GetTemplateId() == NetTemplates::TutorialPlayer) {
                    const auto& state = entity->State<ITutorialPlayerState>();
                    Say(fmt::format("sees {} money={} secondary={}", entity->Id(), state.Money.Get(),
                                    WeaponSlotUtils::WeaponId(state.SecondaryWeapon)));
                }
            }
            if (ShownObjects::Find("WeaponShopScreen")) {
                Say(fmt::format("screen money={} secondary={}", ShownText("WeaponShopScreen/Money"),
                                ShownText("WeaponShopScreen/SlotSecondary/Name")));
            }
            co_await WaitSeconds{0.5f};
        }
    }

    /// A press and release of the mouse on the middle of what the screens show at `path`, once a click would reach it.
    Routine Click(std::string path) {
        co_await WaitUntil{[path] {
            const Handle<SceneObject> target = ShownObjects::Find(path);
            return target && ShownObjects::Obstacle(target).empty();
        }};
        const Vec2 point = ShownObjects::CenterOf(*ShownObjects::Find(path));
        Input::Post(MouseMoveInput{point, point - std::exchange(_mouse, point)});
        Input::Post(KeyInput{KeyCode::MouseLeft, true});
        co_await WaitUntil{[] { return !Input::HasPendingEvents(); }};
        co_await NextFrame{};
        Input::Post(KeyInput{KeyCode::MouseLeft, false});
        co_await WaitUntil{[] { return !Input::HasPendingEvents(); }};
        co_await NextFrame{};
    }

    Routine BuyThroughTheMenu() {
        co_await Click("TeamSelectionScreen/Defenders");
        co_await WaitUntil{[&] { return static_cast<bool>(_me = ControlledPlayer(net::Network::Current())); }};
        Say(fmt::format("joined {}", Me().Id()));
        StartRoutine(WatchPurchases());
        co_await WaitUntil{[] { return RoundWatch::Mode() == RoundMode::Battle; }};
        const float battle = Time::Now();
        co_await WaitSeconds{5};
        co_await Click("WeaponShopScreen/ShopPistols");
        // The first pistol on offer that he does not hold and that his money covers.
        std::string offer;
        const WeaponDef* weapon = nullptr;
        for (int i = 0; !weapon && ShownObjects::Find(fmt::format("WeaponShopScreen/Offer{}", i)); ++i) {
            offer = fmt::format("WeaponShopScreen/Offer{}", i);
            const auto& card = ShownObjects::Find(offer)->GetComponent<WeaponShopItemButton>();
            if (card && card->interactive && card->weapon &&
                card->weapon->PriceInBattle <= Me().State<ITutorialPlayerState>().Money.Get()) {
                weapon = card->weapon;
            }
        }
        if (!weapon) {
            Say("nothing to buy");
            co_return;
        }
        Say(fmt::format("clicks weapon={} number={} price={} at={:.1f} zone={} name={}", weapon->Id, weapon->IdNumber,
                        weapon->PriceInBattle, Time::Now() - battle, InAnyShoppingZone() ? 1 : 0,
                        ShownText(offer + "/Name")));
        co_await Click(offer);
    }

    Routine BuyAwayFromTheZones() {
        auto team = SetPlayerTeam::Create(net::GlobalTargets::OnlyServer);
        team.Team = ToNumber(PlayerTeam::Terrorist);
        team.Send();
        co_await WaitUntil{[&] { return static_cast<bool>(_me = ControlledPlayer(net::Network::Current())); }};
        Me().GetComponent<PlayerInputController>()->Input = _input;
        Say(fmt::format("joined {}", Me().Id()));
        StartRoutine(WatchPurchases());
        co_await WaitUntil{[] { return RoundWatch::Mode() == RoundMode::Battle; }};
        const float battle = Time::Now();
        _input->Vertical = 1;
        co_await WaitUntil{[&] { return !InAnyShoppingZone(); }};
        co_await WaitSeconds{1.5f};
        _input->Vertical = 0;
        co_await WaitUntil{[battle] { return Time::Now() - battle >= 10; }};
        if (RoundWatch::Mode() != RoundMode::Battle || InAnyShoppingZone()) {
            Say("not away");
            co_return;
        }
        Ask(WeaponDefHelper::GetWeaponIdNum("weapon_tansy"), Me().Id(), false);
        Say("asked away");
    }

    Routine Run() {
        net::Network& network = net::Network::Current();
        network.Connect(net::Endpoint::Loopback(Port));
        co_await WaitUntil{MapLoaded};
        if (Role == "buyer") {
            co_await BuyThroughTheMenu();
            co_return;
        }
        if (Role == "outsider") {
            co_await BuyAwayFromTheZones();
            co_return;
        }
        auto team = SetPlayerTeam::Create(net::GlobalTargets::OnlyServer);
        team.Team = Hostile ? 0 : 1;
        team.Send();
        co_await WaitUntil{[&] { return static_cast<bool>(_me = ControlledPlayer(network)); }};
        Me().GetComponent<PlayerInputController>()->Input = _input;
        Say(fmt::format("joined {}", Me().Id()));
        if (Hostile) {
            co_await Misbehave();
        } else {
            ContainerHolder::Container().Resolve<SignalBus>()->Subscribe<JoinPlayerLog>(
                this, [](const JoinPlayerLog& event) { Say("heard join " + event.Name); });
            co_await Watch();
        }
        co_await WaitUntil{[] { return false; }};
    }

    std::shared_ptr<IInput> _input = std::make_shared<IInput>();
    Handle<net::Entity> _me;
    Vec2 _mouse;
};

} // namespace
} // namespace kovar

int main(int count, char** arguments) {
    using namespace kovar;
    if (count != 3) {
        return 2;
    }
    Port = static_cast<std::uint16_t>(std::stoi(arguments[1]));
    Role = arguments[2];
    Hostile = Role == "hostile";
    SystemClock clock;
    Platform platform;
    platform.AssetsFolder = ShippedAssetsFolder();
    Engine engine(platform, clock, Hostile ? 12 : 11);
    MatchFixture::SetUpEngine();
    if (Role == "buyer") {
        HudOnClient::AddScreens();
    }
    RegisterMapScenes();
    net::Network& network = net::Network::Current();
    network.AddGlobalBehaviour<Script>();
    network.StartClient(MatchSchema(), {.TimeoutSeconds = 30});
    return engine.Run();
}
