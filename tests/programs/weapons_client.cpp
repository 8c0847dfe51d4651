// weapons_client PORT: a scripted player of the attackers that joins the match at PORT and, with the pistol, shoots at
// the nearest other player as it is shown here. It writes a line at each stage, and waits for the server between:
//   joined    it controls its player; the server is to place it at the origin with fresh weapons
//   armed     it holds the pistol there, and fires 3 shots
//   wall      it has put up a wall 3 m ahead, as the server is to do, and then fires 2 shots
//   shot      it buys a grenade, throws it, fires 2 shots, reloads with the trigger released
//   weapons   its own view of its weapons: "weapons index=I secondary=S ammo=A primary=P grenade=G"
// It then leaves, and exits with 0.

#include "engine/net/connection.h"
#include "engine/net/entity.h"
#include "engine/net/global_listener.h"
#include "engine/net/network.h"
#include "engine/physics/collider.h"
#include "engine/scene/engine.h"
#include "engine/scene/scenes.h"
#include "foundation/injection/container.h"
#include "match/gameplay/player/i_input.h"
#include "match/gameplay/player/player_access_point.h"
#include "match/gameplay/player/player_input_controller.h"
#include "match/gameplay/weapons/player_weapon_kit.h"
#include "match/gameplay/weapons/player_weapon_slot.h"
#include "match/gameplay/weapons/weapon_def_helper.h"
#include "match/net/entity_events.h"
#include "match/net/global_events.h"
#include "match/net/match_schema.h"
#include "match/net/net_scenes.h"
#include "match/net/net_templates.h"
#include "match/net/player_state.h"
#include "sharedlogic/definitions/def_dict.h"
#include "sharedlogic/definitions/item_def.h"
#include "support/match_fixture.h"
#include "support/net_program.h"

#include <cstdio>

namespace kovar {
namespace {

void Say(const std::string& line) {
    std::puts(line.c_str());
    std::fflush(stdout);
}

int Port = 0;

class Script final : public net::GlobalListener {
    void NetStartDone() override { StartRoutine(Run()); }
    void ConnectFailed(net::Endpoint) override { Engine::Current().Quit(3); }

    net::Entity& Me() const { return *_me; }
    ITutorialPlayerState& State() const { return _me->State<ITutorialPlayerState>(); }

    Handle<net::Entity> Enemy() const {
        for (const Handle<net::Entity>& entity : net::Network::Current().Entities()) {
            if (entity != _me && entity->GetTemplateId() == NetTemplates::TutorialPlayer) {
                return entity;
            }
        }
        return nullptr;
    }

    /// Aims each frame at the enemy as drawn here, until `shots` shots have gone off.
    Routine Shoot(int shots) {
        PlayerWeaponSlot& pistol = *PlayerAccessPoint::Of(Me())->PlayerWeaponKit->secondaryWeapon();
        int fired = 0;
        pistol.onFire.Subscribe(this, [&](const TutorialPlayerCommand*) { ++fired; });
        co_await WaitUntil{[&] {
            if (const Handle<net::Entity> enemy = Enemy()) {
                const Vec3 from = Me().Object().Position();
                const Vec3 to = enemy->DrawnPose().Position;
                _controller->SetYaw(std::atan2(to.x - from.x, to.z - from.z) * RadToDeg);
            }
            _input->Fire = fired < shots;
            return fired >= shots;
        }};
        pistol.onFire.Unsubscribe(this);
        _input->Fire = false;
        co_await WaitSeconds{1};
    }

    Routine Run() {
        net::Network& network = net::Network::Current();
        network.Connect(net::Endpoint::Loopback(static_cast<std::uint16_t>(Port)));
        co_await WaitUntil{[] { return static_cast<bool>(Scenes::Find(NetScenes::TestShooting)); }};
        auto team = SetPlayerTeam::Create(net::GlobalTargets::OnlyServer);
        team.Team = 0;
        team.Send();
        co_await WaitUntil{[&] { return static_cast<bool>(_me = ControlledPlayer(network)); }};
        _controller = Me().GetComponent<PlayerInputController>();
        _controller->Input = _input;
        const auto items = ContainerHolder::Container().Resolve<DefDict<ItemDef>>();
        PlayerWeaponKit& kit = *PlayerAccessPoint::Of(Me())->PlayerWeaponKit;
        kit.SetWeaponItemsPreset({items->Find("weapon_p250_standard"), items->Find("weapon_he_grenade_standard")});
        auto manual = SetPlayerShootingMode::Create(_me);
        manual.AutoShooting = false;
        manual.Send();
        Say("joined");

        co_await WaitUntil{
            [&] { return State().SecondaryWeapon.ItemId.Get() == 1 && glm::length(Me().Object().Position()) < 0.5f; }};
        co_await WaitSeconds{1};
        Say("armed");
        co_await Shoot(3);

        Instantiate([](SceneObject& wall) {
            wall.SetLocalPosition({0, 1.5f, 3});
            wall.Add<BoxCollider>(Vec3(8, 3, 0.3f));
        });
        Say("wall");
        co_await WaitSeconds{1};
        co_await Shoot(2);
        Say("shot");

        auto buy = BuyWeapon::Create();
        buy.PlayerNetworkId = Me().Id();
        buy.WeaponId = WeaponDefHelper::GetWeaponIdNum("weapon_he_grenade");
        buy.ItemId = 201;
        buy.Send();
        co_await WaitUntil{[&] { return State().GrenadeId.Get() != 0; }};
        co_await WaitSeconds{0.5f};
        _input->ThrowGrenade = true;
        co_await WaitUntil{[&] { return State().GrenadeId.Get() == 0; }};
        _input->ThrowGrenade = false;
        co_await Shoot(2);
        _input->Reload = true;
        co_await WaitSeconds{0.3f};
        _input->Reload = false;
        co_await WaitSeconds{2.5f};

        const ITutorialPlayerState& state = State();
        Say(fmt::format("weapons index={} secondary={} ammo={} primary={} grenade={}", state.WeaponIndex.Get(),
                        state.SecondaryWeapon.ItemId.Get(), state.SecondaryWeapon.AmmoInClip.Get(),
                        state.PrimaryWeapon.ItemId.Get(), state.GrenadeId.Get()));
        co_await WaitSeconds{1};
        if (const Handle<net::Connection> server = network.Server()) {
            server->Disconnect();
        }
        co_await WaitSeconds{0.5f};
        Engine::Current().Quit(0);
    }

    std::shared_ptr<IInput> _input = std::make_shared<IInput>();
    Handle<net::Entity> _me;
    Handle<PlayerInputController> _controller;
};

} // namespace
} // namespace kovar

int main(int count, char** arguments) {
    using namespace kovar;
    return RunNetProgram(count, arguments, 7, [](net::Network& network, std::uint16_t port) {
        MatchFixture::SetUpEngine();
        Port = port;
        network.AddGlobalBehaviour<Script>();
        network.StartClient(MatchSchema(), {.TimeoutSeconds = 30});
    });
}
