// match_client PORT ROLE: a headless player that joins the dedicated server at PORT, on one of the shipped maps.
//   honest   joins the defenders and does nothing but watch. Every half second it writes its view of each human
//            player, "view ID name=N money=M primary=P secondary=S grenade=G bonus=B", and "round MODE"; each join
//            that it hears of as "heard join NAME".
//   hostile  joins the attackers, and once the battle is on walks out of every shopping zone, writes "away", and
//            asks for what a modified client could want: a free rifle and grenade, a paid rifle and pistol, the
//            bonus 20 times, 50 profiles and a free rifle for the other player. It then writes "sent" and waits.
// Both write "joined ID" once they control their player, and run until they are ended.

#include "content/maps/map_scene.h"
#include "engine/core/clock.h"
#include "engine/net/entity.h"
#include "engine/net/global_listener.h"
#include "engine/net/network.h"
#include "engine/physics/collider.h"
#include "engine/scene/engine.h"
#include "engine/scene/scenes.h"
#include "foundation/injection/container.h"
#include "foundation/signals/signal_bus.h"
#include "match/gameplay/player/i_input.h"
#include "match/gameplay/player/player_input_controller.h"
#include "match/gameplay/player/round_watch.h"
#include "match/gameplay/round/shopping_zone.h"
#include "match/gameplay/weapons/weapon_def_helper.h"
#include "match/net/entity_events.h"
#include "match/net/global_events.h"
#include "match/net/match_schema.h"
#include "match/net/net_scenes.h"
#include "match/net/net_templates.h"
#include "match/net/player_state.h"
#include "support/folders.h"
#include "support/match_fixture.h"
#include "support/net_program.h"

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

    Routine Run() {
        net::Network& network = net::Network::Current();
        network.Connect(net::Endpoint::Loopback(Port));
        co_await WaitUntil{MapLoaded};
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
};

} // namespace
} // namespace kovar

int main(int count, char** arguments) {
    using namespace kovar;
    if (count != 3) {
        return 2;
    }
    Port = static_cast<std::uint16_t>(std::stoi(arguments[1]));
    Hostile = std::string_view(arguments[2]) == "hostile";
    SystemClock clock;
    Platform platform;
    platform.AssetsFolder = ShippedAssetsFolder();
    Engine engine(platform, clock, Hostile ? 12 : 11);
    MatchFixture::SetUpEngine();
    RegisterMapScenes();
    net::Network& network = net::Network::Current();
    network.AddGlobalBehaviour<Script>();
    network.StartClient(MatchSchema(), {.TimeoutSeconds = 30});
    return engine.Run();
}
