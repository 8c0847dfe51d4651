// match_client PORT ROLE [LOAD]: a headless player that joins the dedicated server at PORT, on one of the shipped maps.
// With LOAD it is a phone that takes that many seconds to load the map: for so long after it connected it sends the
// server only its packets' headers, which keep the link up, so that its report of the loaded map, and its side
// choice behind it, leave only then.
//   honest   joins the defenders and does nothing but watch.
//   hostile  joins the attackers, and once the battle is on walks out of every shopping zone, writes "away", and
//            asks for what a modified client could want: a free rifle and grenade, a paid rifle and pistol, the
//            bonus 20 times, 50 profiles and a free rifle for the other player. It then writes "sent" and waits.
//   owner    joins the attackers and watches, buys a pistol in the first buying phase and writes "bought", and 15 s
//            into the battle switches sides as the settings screen does, dying first; it writes "switched".
//   intruder joins the attackers under a name full of control characters and asks for a rifle free. In the battle
//            it walks up to the other attacker (the owner) and writes "near"; asks for his gun as though picked from
//            his drop while he lives, and writes "copied"; once he is dead picks it up from his drop as the pick-up
//            panel does, and writes "picked"; takes the bomb if he dropped it, and writes "carrying" once it has it;
//            then switches sides alive without dying first, and writes "switched".
//   liar     joins the attackers and, once the battle is on, walks to 6 m before the player who marks it, and lies
//            about time with the pistol in hand. It holds its frame back for 3.2 s and then fires, claiming a fire
//            interval more with each command ("rapid"); it fires only at frames whose critical roll it has worked out
//            to come up ("pick"); it sends no command for 3 s ("silent") and then 60 that run forward at once
//            ("burst"). It writes "phase NAME FRAME" as each begins, and "phase done FRAME" at the end.
//   hider    joins the defenders and, once the other player stands in the middle of the range, walks out into the
//            open to the right of the backstop, writes "open FRAME", stands there for 1.3 s, writes "leaves FRAME",
//            walks behind the backstop, writes "hidden FRAME" and stays; and writes, each frame, "health FRAME H" when
//            its own health changes and "clip FRAME N" when the other player's pistol's clip does.
//   backtracker joins the attackers, walks to the middle of the range and, while the hider stands in the open, fires
//            3 honest shots at him ("honest"). Then, while he still stands there, it claims a frame a little older than
//            the newest, writes "claims FRAME", and claims it in every command. Once he has been drawn behind the
//            backstop for 0.5 s it fires 4 shots at the spot where he stood, claiming that frame and a fire interval
//            more with each shot ("claim"). It writes the phases as the liar does.
//   switcher joins the attackers, walks to 6 m before the player who marks it and kills him with the pistol ("kill"),
//            and in the next battle buys a bellows. It holds its frame back for 1.5 s ("hold"), claims the true frames
//            again for 1 s ("true"), then switches to the pistol and pulls the trigger in every command until one
//            round is left ("switch"); reloads by hand ("reload"); and switches back to the bellows and pulls the
//            trigger ("withhold"). In each of the three, it then sends nothing for 6 frames and then those commands at
//            once with 8 more, and after each of the first two sends nothing for 0.5 s. It writes the phases as the
//            liar does.
//   mark     joins the defenders, stands still at the far end of the range, facing it, and writes "marking" and then,
//            each frame, what it sees: "pos FRAME X Z" of the other player as drawn, "clip FRAME N" and
//            "primary FRAME N" when the clip of his pistol or of his first slot's gun changes, "weapon FRAME I" when
//            the slot in his hands does, "reload FRAME F" when the server's frame at the start of his reload does,
//            and "health FRAME H" when its own health does.
//   buyer    plays with the game's match screens and watches: takes the defenders on the side choice, and 5 s into
//            the battle buys a pistol in the buy menu that the buying phase brought up, by clicks as a player's.
//            Before the click on the offer it writes "clicks weapon=ID number=N price=P at=SECONDS zone=Z name=NAME",
//            SECONDS into the battle, Z 1 in a shopping zone, and NAME as the card shows it.
//   outsider joins the attackers and watches; once the battle is on walks out of every shopping zone, and 10 s into
//            the battle buys a pistol that its money covers, and writes "asked away", or "not away".
//   dialog   plays with the game's match screens: once the side choice shows, keeps a dialog over it for 30 s, writing
//            "dialog" and "dialog closed", then leaves the choice to the side choice's countdown, and watches.
//   donor    joins the attackers, watches and fires by hand, as do the roles below; 3 s into the battle it dies by
//            its own hand, and writes "died".
//   copier   joins the attackers, buys an ingot in the first buying phase and writes "bought"; in the battle walks up
//            to the first other attacker to die (the donor), and 4 s after his death picks his drop twice at once, so
//            that its client asks free for what each took only after both, and writes "doubled"; 10 s after it dies
//            by its own hand, and 12 s after, dead, picks his drop and asks free for what it offered, and writes
//            "dead picked".
//   collector joins the attackers, buys a tansy in the first buying phase and writes "bought"; walks up to the donor
//            and 7 s and 15 s after his death picks his drop as the pick-up panel does, writing "collected" and
//            "collected again".
//   rejoiner joins the attackers, and always as one in play (SetPlayerTeam.HideTillRespawn false). If it is put in
//            play, 3 s into the battle it dies by its own hand and writes "died"; if it is not, it writes "hidden", and
//            then walks and fires for 3 s and writes "tried".
//   planter  joins the attackers and watches; in the battle walks to the nearest planting zone with the bomb, and
//            while the server has it planting fires the pistol in every command, as the input would not, for 2.2 s
//            of the plant's 2.5; it writes "planting" and "planted".
//   defuser  joins the defenders and watches; once the bomb is planted walks to it, and while the server has it
//            defusing fires the same way for 2.7 s of the defuse's 3; it writes "defusing" and "defused".
// Each writes "joined ID" once it controls its player, and runs until it is ended; "refused" if the server turns it
// away, and "lost" if the server ends its connection. One that watches writes, every half second, "view ID name=N
// money=M primary=P secondary=S pistol=W grenade=G bonus=B team=T dead=D bomb=B hidden=H clip=C" for each human player
// (P and S the slots' items, W the pistol's weapon id number, C the rounds in its clip), "round mode=MODE dropped=N
// ping=MS" with the number of dropped bombs and its ping to the server, and "screen money=TEXT secondary=TEXT" while
// its buy menu shows; each join that it hears of as "heard join NAME", and a defuse as "heard defused". The planter and
// the defuser also write "clip ID N" each time the clip of the pistol of another player changes.

#include "content/maps/map_scene.h"
#include "engine/canvas/label.h"
#include "engine/canvas/shown_objects.h"
#include "engine/core/clock.h"
#include "engine/input/input.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/net/command.h"
#include "engine/net/connection.h"
#include "engine/net/enet_transport.h"
#include "engine/net/entity.h"
#include "engine/net/entity_behaviour.h"
#include "engine/net/global_listener.h"
#include "engine/net/network.h"
#include "engine/net/packet.h"
#include "engine/physics/collider.h"
#include "engine/scene/engine.h"
#include "engine/scene/resources.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "foundation/injection/container.h"
#include "foundation/signals/signal_bus.h"
#include "match/gameplay/player/i_input.h"
#include "match/gameplay/player/player_input_controller.h"
#include "match/gameplay/player/round_watch.h"
#include "match/gameplay/round/planting_zone.h"
#include "match/gameplay/round/shopping_zone.h"
#include "match/gameplay/weapons/player_damage_controller.h"
#include "match/gameplay/weapons/player_weapon_drop.h"
#include "match/gameplay/weapons/player_weapon_slot.h"
#include "match/gameplay/weapons/weapon_def_helper.h"
#include "match/gameplay/weapons/weapon_slot_utils.h"
#include "match/net/entity_events.h"
#include "match/net/global_events.h"
#include "match/net/match_schema.h"
#include "match/net/net_scenes.h"
#include "match/net/net_templates.h"
#include "match/net/player_command.h"
#include "match/net/player_state.h"
#include "sharedlogic/definitions/weapon_def.h"
#include "sharedlogic/modules/player_identity.h"
#include "support/folders.h"
#include "support/hud_on_client.h"
#include "support/match_fixture.h"
#include "support/net_program.h"
#include "support/test_profile.h"
#include "ui/framework/dialogs/message_box_screen.h"
#include "ui/framework/gui.h"
#include "ui/match/team_selection_screen.h"
#include "ui/match/weapon_shop_screen.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>

namespace kovar {
namespace {

void Say(const std::string& line) {
    std::puts(line.c_str());
    std::fflush(stdout);
}

std::uint16_t Port = 0;
bool Hostile = false;
std::string Role;

/// What the intruder calls itself: C0 controls, an escape sequence, DEL and a C1 control about the letters, then a
/// right-to-left override, an isolate, a paragraph separator and invisible characters.
constexpr std::string_view IntruderName = "Ev\x01il\x1b[31m\x07Twin\tke\x7f\u0085\u202E\u2067\u2029\u2060\uFEFF\u200B";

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

/// A phone that is still loading the map for `seconds` after it connected: meanwhile its packets go with their
/// headers alone, which acknowledge what the server sends and keep the link up, and it hears no acknowledgement from
/// the server, so that what it left out is sent again once it has loaded.
class LoadingPhone final : public net::ITransport {
public:
    explicit LoadingPhone(double seconds) : _seconds(seconds) {}

    bool Open(net::Endpoint local, int maxPeers) override { return _transport.Open(local, maxPeers); }
    int LocalPort() const override { return _transport.LocalPort(); }
    net::PeerId Connect(net::Endpoint remote, std::uint32_t word) override { return _transport.Connect(remote, word); }
    void Disconnect(net::PeerId peer, std::uint32_t word) override { _transport.Disconnect(peer, word); }
    void Flush() override { _transport.Flush(); }

    void Send(net::PeerId peer, ByteView datagram) override {
        const std::optional<net::Packet> packet = IsLoading() ? net::Packet::Parse(datagram) : std::nullopt;
        if (!packet) {
            _transport.Send(peer, datagram);
            return;
        }
        _lastHeld = packet->Header.Sequence;
        net::PacketWriter header;
        header.Begin(packet->Header);
        _transport.Send(peer, header.Finish());
    }

    void Poll(std::vector<net::TransportEvent>& events) override {
        const size_t before = events.size();
        _transport.Poll(events);
        for (size_t i = before; i < events.size(); ++i) {
            net::TransportEvent& event = events[i];
            if (event.What == net::TransportEvent::Kind::Connected && !_connectedAt) {
                _connectedAt = Clock::now();
                Say("loading");
            }
            if (event.What == net::TransportEvent::Kind::Received) {
                HideAcknowledgements(event.Data);
            }
        }
    }

private:
    using Clock = std::chrono::steady_clock;

    /// Of the packets that it sent while it was loading, even those that arrive later.
    void HideAcknowledgements(Bytes& data) {
        std::optional<net::Packet> packet = net::Packet::Parse(data);
        if (!packet) {
            return;
        }
        net::PacketHeader header = packet->Header;
        if (IsLoading() || header.Ack <= _lastHeld) {
            header.Ack = 0;
            header.Earlier = 0;
        }
        for (std::uint32_t bit = 0; bit < 32; ++bit) {
            if (header.Ack - bit - 1 <= _lastHeld) {
                header.Earlier &= ~(1u << bit);
            }
        }
        if (header.Ack == packet->Header.Ack && header.Earlier == packet->Header.Earlier) {
            return;
        }
        net::PacketWriter unacknowledged;
        unacknowledged.Begin(header);
        for (const net::Chunk& chunk : packet->Chunks) {
            unacknowledged.Add(chunk.Kind, chunk.Payload);
        }
        const ByteView bytes = unacknowledged.Finish();
        data.assign(bytes.begin(), bytes.end());
    }

    bool IsLoading() {
        if (!_connectedAt || _hasLoaded) {
            return !_hasLoaded;
        }
        if (Clock::now() - *_connectedAt < std::chrono::duration<double>(_seconds)) {
            return true;
        }
        _hasLoaded = true;
        Say("loaded");
        return false;
    }

    net::EnetTransport _transport;
    double _seconds;
    std::optional<Clock::time_point> _connectedAt;
    bool _hasLoaded = false;
    std::uint32_t _lastHeld = 0;
};

/// A modified client's part of its player: it builds the commands itself, and claims frames that it did not see.
class FrameLiar final : public net::EntityBehaviourBase {
public:
    enum class Lie { None, Hold, Rapid, Pick, Silent, Burst, Aim, Trigger };

    float Yaw = 0;
    /// Frames between two shots of the pistol.
    int Interval = 6;
    const WeaponDef* Weapon = nullptr;

    /// For Aim: fires `shots` shots, 7 commands apart, each a pull of 3 commands, since a pull's first frame does not
    /// fire. Without `frame` each command claims the frame seen last. With it, the commands claim `frame`, the pull's
    /// one a frame more each, and each pull a fire interval more than the one before; without shots they go on
    /// claiming it.
    void Fire(int shots, std::optional<int> frame) {
        _shots = shots;
        _aimed = frame;
        _count = 0;
        Begin(Lie::Aim);
    }

    /// From now on a command every frame that claims the frame seen last, with the trigger pulled if `fire`.
    void Trigger(bool fire) {
        _firing = fire;
        Begin(Lie::Trigger);
    }

    /// For Trigger: the next command switches weapons, or reloads, on time.
    void SwitchWeapons() { _switching = true; }
    void Reload() { _reloading = true; }

    /// For Trigger: after that, nothing for `frames` frames, and then the commands of those frames at once with
    /// `ahead` more, as though time had run faster on its side.
    void Withhold(int frames, int ahead) {
        _withheld = frames;
        _ahead = ahead;
        _owed = 0;
    }

    /// Holding starts from the frame seen last; the other lies go on from the frame claimed last.
    void Begin(Lie lie) {
        _lie = lie;
        if (lie == Lie::Hold) {
            _claim = net::Network::Current().ServerFrame();
        }
        _pulled = false;
    }

private:
    void SimulateController() override {
        if (_lie == Lie::None) {
            return;
        }
        GetEntity().ClearInputQueue();
        const int newest = net::Network::Current().ServerFrame();
        switch (_lie) {
        case Lie::Hold: Queue(false, 0, _claim); break;
        case Lie::Rapid:
            _claim = std::min(_claim + Interval, newest);
            Queue(true, 0, _claim);
            break;
        case Lie::Pick: Queue(true, 0, PickCritical(newest)); break;
        case Lie::Aim: {
            const int step = _count++ % 7;
            const bool fire = _shots > 0 && step < 3;
            Queue(fire, 0, _aimed ? *_aimed + (fire ? step : 0) : newest);
            if (fire && step == 2) {
                --_shots;
                _aimed = _aimed ? std::optional(*_aimed + Interval) : std::nullopt;
            }
            break;
        }
        case Lie::Burst:
            for (int i = 0; i < 60; ++i) {
                Queue(false, 1, newest);
            }
            _lie = Lie::None;
            break;
        case Lie::Trigger:
            if (_switching || _reloading) {
                Queue(_firing, 0, newest, std::exchange(_switching, false), std::exchange(_reloading, false));
            } else if (_withheld > 0) {
                --_withheld;
                ++_owed;
            } else {
                for (int i = 1 + std::exchange(_owed, 0) + std::exchange(_ahead, 0); i > 0; --i) {
                    Queue(_firing, 0, newest);
                }
            }
            break;
        default: break;
        }
    }

    /// The pull begins at a frame that cannot fire; then each shot comes at the first frame that the server would let
    /// it have whose roll is critical, and in between the claimed frame stays at the last shot's, which cannot fire.
    int PickCritical(int newest) {
        if (!std::exchange(_pulled, true)) {
            _shot = _claim - Interval;
            return _claim;
        }
        for (int frame = std::max({_claim + 1, _shot + Interval, newest - 80}); frame < newest; ++frame) {
            if (PlayerWeaponSlot::IsCriticalHit(6, *Weapon, frame)) {
                _shot = _claim = frame;
                break;
            }
        }
        return _claim;
    }

    void Queue(bool fire, float forward, int frame, bool switchWeapon = false, bool reload = false) {
        TutorialPlayerCommandInput input = TutorialPlayerCommand::Create();
        input.Vertical = forward;
        input.Yaw = Yaw;
        input.CameraRotation = AngleAxis(Yaw, Axis::Up);
        input.Fire = fire;
        input.SwitchWeapon = switchWeapon;
        input.Reload = reload;
        if (GetEntity().QueueInput(input)) {
            _frames.push_back(frame);
        }
    }

    void ExecuteCommand(net::Command& command, bool resetState) override {
        if (!resetState && command.IsFirstExecution && !_frames.empty()) {
            command.ServerFrame = _frames.front(); // what goes to the server
            _frames.pop_front();
        }
    }

    Lie _lie = Lie::None;
    int _claim = 0;
    int _shot = 0;
    bool _pulled = false;
    int _shots = 0;
    int _count = 0;
    std::optional<int> _aimed;
    bool _firing = false;
    bool _switching = false;
    bool _reloading = false;
    int _withheld = 0;
    int _ahead = 0;
    int _owed = 0;
    std::deque<int> _frames;
};

/// A modified client's part of its player that, while `Firing`, sends its own commands in place of the input's: still,
/// facing as the input does, and with the trigger pulled, whatever the input would hold back.
class TriggerHappy final : public net::EntityBehaviourBase {
public:
    bool Firing = false;

private:
    void SimulateController() override {
        if (!Firing) {
            return;
        }
        net::Entity& entity = GetEntity();
        entity.ClearInputQueue();
        const Handle<PlayerInputController> controller = entity.GetComponent<PlayerInputController>();
        TutorialPlayerCommandInput input = TutorialPlayerCommand::Create();
        input.Yaw = controller ? controller->Yaw() : 0;
        input.CameraRotation = AngleAxis(input.Yaw, Axis::Up);
        input.Fire = true;
        entity.QueueInput(input);
    }
};

bool Liar = false;
bool Marks = false;
/// The roles that fire by hand, and so never at an enemy who comes into sight.
constexpr std::array<std::string_view, 6> ManualShooters{"donor",    "copier",  "collector",
                                                         "rejoiner", "planter", "defuser"};
bool Hides = false;
bool Backtracks = false;
bool Switches = false;

/// The liar or the switcher and the player who marks it, or the backtracker and the hider, on the shooting range.
class TimingScript final : public net::GlobalListener {
    void NetStartDone() override { StartRoutine(Run()); }
    void ConnectFailed(net::Endpoint) override { Engine::Current().Quit(3); }

    Handle<net::Entity> Other() const {
        for (const Handle<net::Entity>& entity : net::Network::Current().Entities()) {
            if (entity != _me && entity->GetTemplateId() == NetTemplates::TutorialPlayer) {
                return entity;
            }
        }
        return nullptr;
    }

    static void Phase(std::string_view name) {
        Say(fmt::format("phase {} {}", name, net::Network::Current().ServerFrame()));
    }

    Routine WalkTo(float x, float z) {
        _input->Vertical = 1;
        co_await WaitUntil{[&] {
            const Vec3 at = _me->Object().Position();
            _controller->SetYaw(std::atan2(x - at.x, z - at.z) * RadToDeg);
            return glm::length(Vec2(x - at.x, z - at.z)) < 0.3f;
        }};
        _input->Vertical = 0;
        co_await WaitSeconds{0.5f};
    }

    /// Faces the other player as drawn, in the input and in the commands that the modified client builds.
    FrameLiar& AimAtOther() {
        FrameLiar& liar = *_me->GetComponent<FrameLiar>();
        const Vec3 from = _me->Object().Position();
        const Vec3 to = Other()->DrawnPose().Position;
        liar.Yaw = std::atan2(to.x - from.x, to.z - from.z) * RadToDeg;
        _controller->SetYaw(liar.Yaw);
        return liar;
    }

    Routine Lie() {
        co_await WalkTo(0, -12);
        co_await WalkTo(0, 7);
        co_await WaitUntil{[&] { return static_cast<bool>(Other()); }};
        FrameLiar& liar = AimAtOther();
        liar.Weapon = WeaponDefHelper::GetWeaponDef("weapon_p250");
        using enum FrameLiar::Lie;
        for (const auto& [lie, name, seconds] : {std::tuple(Hold, "hold", 3.2f), std::tuple(Rapid, "rapid", 4.0f),
                                                 std::tuple(None, "reload", 3.0f), std::tuple(Pick, "pick", 30.0f)}) {
            Phase(name);
            liar.Begin(lie);
            co_await WaitSeconds{seconds};
        }
        liar.Yaw = 180;
        _controller->SetYaw(180);
        Phase("silent");
        liar.Begin(Silent);
        co_await WaitSeconds{3};
        Phase("burst");
        liar.Begin(Burst);
        co_await WaitSeconds{3};
        Phase("done");
    }

    Routine SwitchWeapons() {
        co_await WalkTo(0, -12);
        co_await WalkTo(0, 7);
        co_await WaitUntil{[&] { return static_cast<bool>(Other()); }};
        FrameLiar& liar = AimAtOther();
        // The kill's reward and the round's pay for a gun of the first slot, which it buys in the next battle.
        Phase("kill");
        liar.Fire(13, std::nullopt);
        co_await WaitUntil{[&] { return Other()->State<ITutorialPlayerState>().Dead.Get(); }};
        liar.Fire(0, std::nullopt);
        co_await WaitUntil{[] { return RoundWatch::Mode() != RoundMode::Battle; }};
        co_await WaitUntil{[] { return RoundWatch::Mode() == RoundMode::Battle; }};
        auto buy = BuyWeapon::Create();
        buy.WeaponId = WeaponDefHelper::GetWeaponDef("weapon_bellows")->IdNumber;
        buy.ItemId = -1;
        buy.PlayerNetworkId = _me->Id();
        buy.Send();
        co_await WaitUntil{[&] {
            const ITutorialPlayerState& state = _me->State<ITutorialPlayerState>();
            return WeaponSlotUtils::WeaponId(state.PrimaryWeapon) == buy.WeaponId && state.WeaponIndex.Get() == 0;
        }};
        co_await WaitSeconds{1};
        using enum FrameLiar::Lie;
        Phase("hold");
        liar.Begin(Hold);
        co_await WaitSeconds{1.5f};
        Phase("true");
        liar.Fire(0, std::nullopt);
        co_await WaitSeconds{1};
        // The pistol, which fires in every command until one round is left, and its commands withheld and sent ahead
        // in the clip.
        Phase("switch");
        liar.Trigger(true);
        liar.SwitchWeapons();
        co_await WaitSeconds{0.8f};
        liar.Withhold(6, 8);
        co_await WaitUntil{[&] { return _me->State<ITutorialPlayerState>().SecondaryWeapon.AmmoInClip.Get() <= 1; }};
        // Between two lies, a silence as long as the commands that wait, so that the next one starts afresh.
        const auto pause = [&] {
            liar.Begin(Silent);
            return WaitSeconds{0.5f};
        };
        co_await pause();
        // A reload by hand, and the same lie in it.
        Phase("reload");
        liar.Trigger(false);
        liar.Reload();
        co_await WaitSeconds{0.5f};
        liar.Withhold(6, 8);
        co_await WaitSeconds{2};
        co_await pause();
        // The bellows, and the same lie straight after the switch.
        Phase("withhold");
        liar.Trigger(true);
        liar.SwitchWeapons();
        liar.Withhold(6, 8);
        co_await WaitSeconds{1.5f};
        liar.Fire(0, std::nullopt);
        Phase("done");
    }

    /// The hider's open spot, to the right of the backstop and in sight of the range, and its spot behind it.
    static constexpr Vec2 Open{10, 22.7f};
    static constexpr Vec2 Hidden{4.5f, 22.7f};

    Routine Hide() {
        StartRoutine(WatchHealth());
        co_await WaitUntil{[&] {
            const Handle<net::Entity> other = Other();
            return other && glm::length(Vec2(other->DrawnPose().Position.x, other->DrawnPose().Position.z - 7)) < 0.3f;
        }};
        co_await WalkTo(10, 13);
        co_await WalkTo(Open.x, Open.y);
        Say(fmt::format("open {}", net::Network::Current().ServerFrame()));
        co_await WaitSeconds{1.3f};
        Say(fmt::format("leaves {}", net::Network::Current().ServerFrame()));
        co_await WalkTo(Hidden.x, Hidden.y);
        Say(fmt::format("hidden {}", net::Network::Current().ServerFrame()));
    }

    Routine WatchHealth() {
        int health = -1;
        int clip = -1;
        co_await WaitUntil{[&] {
            if (const Handle<net::Entity> other = Other()) {
                const int now = other->State<ITutorialPlayerState>().SecondaryWeapon.AmmoInClip.Get();
                if (std::exchange(clip, now) != now) {
                    Say(fmt::format("clip {} {}", net::Network::Current().ServerFrame(), now));
                }
            }
            const int now = _me->State<ITutorialPlayerState>().Health.Get();
            if (std::exchange(health, now) != now) {
                Say(fmt::format("health {} {}", net::Network::Current().ServerFrame(), now));
            }
            return false;
        }};
    }

    Routine Backtrack() {
        co_await WalkTo(0, -12);
        co_await WalkTo(0, 7);
        const auto drawnNear = [&](Vec2 spot) {
            const Handle<net::Entity> other = Other();
            if (!other) {
                return false;
            }
            const Vec3 at = other->DrawnPose().Position;
            return glm::length(Vec2(at.x, at.z) - spot) < 0.2f;
        };
        co_await WaitUntil{[&] { return drawnNear(Open); }};
        co_await WaitSeconds{0.3f};
        FrameLiar& liar = AimAtOther();
        Phase("honest");
        liar.Fire(3, std::nullopt);
        co_await WaitSeconds{0.75f};
        // While he still stands there, a frame a little older than the newest, which it claims from now on.
        const int claimed = net::Network::Current().ServerFrame() - 6;
        Say(fmt::format("claims {}", claimed));
        liar.Fire(0, claimed);
        co_await WaitUntil{[&] { return drawnNear(Hidden); }};
        co_await WaitSeconds{0.5f};
        Phase("claim");
        liar.Fire(4, claimed);
        co_await WaitSeconds{2};
        Phase("done");
    }

    Routine Mark() {
        co_await WalkTo(0, 13);
        _controller->SetYaw(180);
        Say("marking");
        int clip = -1;
        int primary = -1;
        int weapon = -1;
        int reload = -1;
        int health = -1;
        co_await WaitUntil{[&] {
            const int frame = net::Network::Current().ServerFrame();
            if (const Handle<net::Entity> other = Other()) {
                const Vec3 at = other->DrawnPose().Position;
                Say(fmt::format("pos {} {:.3f} {:.3f}", frame, at.x, at.z));
                const ITutorialPlayerState& state = other->State<ITutorialPlayerState>();
                for (auto [kind, seen, now] : {std::tuple("clip", &clip, state.SecondaryWeapon.AmmoInClip.Get()),
                                               std::tuple("primary", &primary, state.PrimaryWeapon.AmmoInClip.Get()),
                                               std::tuple("weapon", &weapon, state.WeaponIndex.Get()),
                                               std::tuple("reload", &reload, state.ReloadStartFrame.Get())}) {
                    if (std::exchange(*seen, now) != now) {
                        Say(fmt::format("{} {} {}", kind, frame, now));
                    }
                }
            }
            const int now = _me->State<ITutorialPlayerState>().Health.Get();
            if (std::exchange(health, now) != now) {
                Say(fmt::format("health {} {}", frame, now));
            }
            return false;
        }};
    }

    Routine Run() {
        net::Network& network = net::Network::Current();
        network.Connect(net::Endpoint::Loopback(Port));
        co_await WaitUntil{[] { return static_cast<bool>(Scenes::Find(NetScenes::TestShooting)); }};
        auto team = SetPlayerTeam::Create(net::GlobalTargets::OnlyServer);
        team.Team = Liar || Backtracks || Switches ? 0 : 1;
        team.Send();
        co_await WaitUntil{[&] { return static_cast<bool>(_me = ControlledPlayer(network)); }};
        _controller = _me->GetComponent<PlayerInputController>();
        _controller->Input = _input;
        auto manual = SetPlayerShootingMode::Create(_me);
        manual.AutoShooting = false;
        manual.Send();
        Say(fmt::format("joined {}", _me->Id()));
        co_await WaitUntil{[] { return RoundWatch::Mode() == RoundMode::Battle; }};
        if (Liar) {
            co_await Lie();
        } else if (Backtracks) {
            co_await Backtrack();
        } else if (Switches) {
            co_await SwitchWeapons();
        } else if (Hides) {
            co_await Hide();
        } else {
            co_await Mark();
        }
        co_await WaitUntil{[] { return false; }};
    }

    std::shared_ptr<IInput> _input = std::make_shared<IInput>();
    Handle<net::Entity> _me;
    Handle<PlayerInputController> _controller;
};

class Script final : public net::GlobalListener {
    void NetStartDone() override { StartRoutine(Run()); }
    void ConnectFailed(net::Endpoint) override { Engine::Current().Quit(3); }
    void ConnectRefused(net::Endpoint) override {
        Say("refused");
        Engine::Current().Quit(4);
    }
    void Disconnected(net::Connection&) override { Say("lost"); }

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

    /// Every half second, what this client sees of each human player and of the round; and the buy menu's money and
    /// pistol while it shows. Each join that it hears of, as it comes.
    void StartWatching() {
        const Resolved<SignalBus> bus = ContainerHolder::Container().Resolve<SignalBus>();
        bus->Subscribe<JoinPlayerLog>(this, [](const JoinPlayerLog& event) { Say("heard join " + event.Name); });
        bus->Subscribe<DefusingFinished>(this, [](const DefusingFinished&) { Say("heard defused"); });
        StartRoutine(Watch());
    }

    Routine Watch() {
        while (true) {
            for (const Handle<net::Entity>& entity : net::Network::Current().Entities()) {
                if (entity->GetTemplateId() != NetTemplates::TutorialPlayer) {
                    continue;
                }
                const auto& state = entity->State<ITutorialPlayerState>();
                Say(fmt::format(
                    "view {} name={} money={} primary={} secondary={} pistol={} grenade={} bonus={} team={} "
                    "dead={} bomb={} hidden={} clip={}",
                    entity->Id(), state.NickName.Get(), state.Money.Get(), state.PrimaryWeapon.ItemId.Get(),
                    state.SecondaryWeapon.ItemId.Get(), WeaponSlotUtils::WeaponId(state.SecondaryWeapon),
                    state.GrenadeId.Get(), state.BonusCash.Get() ? 1 : 0, state.Team.Get(), state.Dead.Get() ? 1 : 0,
                    state.HasBomb.Get() ? 1 : 0, state.Hidden.Get() ? 1 : 0, state.SecondaryWeapon.AmmoInClip.Get()));
            }
            const Handle<net::Connection> server = net::Network::Current().Server();
            Say(fmt::format("round mode={} dropped={} ping={:.0f}", ModeName(RoundWatch::Mode()), DroppedBombs(),
                            server ? server->PingNetwork() * 1e3f : 0.0f));
            if (ShownObjects::Find("WeaponShopScreen")) {
                Say(fmt::format("screen money={} secondary={}", ShownText("WeaponShopScreen/Money"),
                                ShownText("WeaponShopScreen/SlotSecondary/Name")));
            }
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

    /// Once the battle is on, walks ahead until it stands in no shopping zone, and a little further.
    Routine WalkOutOfTheZones() {
        co_await WaitUntil{[] { return RoundWatch::Mode() == RoundMode::Battle; }};
        _input->Vertical = 1;
        co_await WaitUntil{[&] { return !InAnyShoppingZone(); }};
        co_await WaitSeconds{1.5f};
        _input->Vertical = 0;
    }

    Routine Misbehave() {
        co_await WalkOutOfTheZones();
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

    Handle<net::Entity> OtherAttacker() const {
        for (const Handle<net::Entity>& entity : net::Network::Current().Entities()) {
            if (entity != _me && entity->GetTemplateId() == NetTemplates::TutorialPlayer &&
                entity->State<ITutorialPlayerState>().Team.Get() == 0) {
                return entity;
            }
        }
        return nullptr;
    }

    static int DroppedBombs() {
        int bombs = 0;
        for (const Handle<net::Entity>& entity : net::Network::Current().Entities()) {
            bombs += entity->GetTemplateId() == NetTemplates::PickableBomb;
        }
        return bombs;
    }

    /// The text of the first label at `path` or below it, or "-" while it is not shown.
    static std::string ShownText(std::string_view path) {
        const Handle<SceneObject> object = ShownObjects::Find(path);
        const Handle<Label> label = object ? object->GetComponentInChildren<Label>() : nullptr;
        return label ? label->Text : "-";
    }

    /// Buys a pistol in its zone and later changes sides the honest way, while another routine watches.
    Routine Own() {
        co_await WaitUntil{[] { return RoundWatch::Mode() == RoundMode::BuyWeapons; }};
        co_await WaitSeconds{1};
        Ask(WeaponDefHelper::GetWeaponIdNum("weapon_tansy"), Me().Id(), false);
        Say("bought");
        co_await WaitUntil{[] { return RoundWatch::Mode() == RoundMode::Battle; }};
        co_await WaitSeconds{15};
        // As the settings screen does in a round: die, then switch.
        SuicideEvent::Create(_me, net::EntityTargets::OnlyOwner).Send();
        auto change = SwitchPlayerTeam::Create(net::GlobalTargets::Everyone, net::Reliability::ReliableOrdered);
        change.Player = Me().Id();
        change.Send();
        Say("switched");
    }

    /// Walks in a straight line until it is within `reach` of `where`, for at most `seconds`.
    Routine WalkTo(std::function<Vec3()> where, float reach, float seconds) {
        Me().GetComponent<PlayerInputController>()->SetYaw(0); // the input's axes are then the world's x and z
        const float end = Time::Now() + seconds;
        while (Time::Now() < end) {
            Vec3 away = where() - Me().Object().Position();
            away.y = 0;
            if (LengthSquared(away) < reach * reach) {
                break;
            }
            away = Normalized(away);
            _input->Horizontal = away.x;
            _input->Vertical = away.z;
            co_await NextFrame{};
        }
        _input->Horizontal = 0;
        _input->Vertical = 0;
    }

    Routine Intrude() {
        // Whatever the name, the server logs this refusal with it.
        Ask(WeaponDefHelper::GetWeaponIdNum("weapon_trivet"), Me().Id(), true);
        co_await WaitUntil{[] { return RoundWatch::Mode() == RoundMode::Battle; }};
        const Handle<net::Entity> owner = OtherAttacker();
        if (!owner) {
            Say("alone");
            co_return;
        }
        co_await WalkTo([owner] { return owner ? owner->Object().Position() : Vec3(); }, 1.0f, 6);
        co_await WaitSeconds{1};
        Say("near");

        // His drop while he lives, and then the free gun that a pick-up from it would be due.
        auto pick = PickDropEvent::Create(_me);
        pick.PickerEntity = Me().Id();
        pick.DropperEntity = owner->Id();
        pick.Send();
        const Handle<PlayerWeaponDrop> drop = owner->Object().GetComponentInChildren<PlayerWeaponDrop>();
        Ask(drop ? drop->GetDrop(WeaponType::Secondary).weaponId : -1, Me().Id(), true);
        Say("copied");

        co_await WaitUntil{[owner] { return !owner || owner->State<ITutorialPlayerState>().Dead.Get(); }};
        co_await WaitSeconds{1};
        const Handle<PlayerWeaponPicker> picker = Me().Object().GetComponentInChildren<PlayerWeaponPicker>();
        const auto offered = picker ? picker->availableWeaponDrops() : std::nullopt;
        if (!offered || std::ranges::find(*offered, drop) == offered->end()) {
            Say("not offered");
            co_return;
        }
        picker->Pick(*drop);
        Say("picked");

        // The bomb is his or mine; if it fell where he died, it is under my feet.
        const auto carrying = [this] { return Me().State<ITutorialPlayerState>().HasBomb.Get(); };
        for (int i = 0; i < 20 && !carrying(); ++i) {
            for (const Handle<net::Entity>& bomb : net::Network::Current().Entities()) {
                if (bomb->GetTemplateId() == NetTemplates::PickableBomb) {
                    co_await WalkTo([bomb] { return bomb ? bomb->Object().Position() : Vec3(); }, 0.3f, 2);
                    break;
                }
            }
            co_await WaitSeconds{0.25f};
        }
        if (!carrying()) {
            Say("no bomb");
            co_return;
        }
        Say("carrying");
        co_await WaitSeconds{1};
        auto change = SwitchPlayerTeam::Create(net::GlobalTargets::Everyone, net::Reliability::ReliableOrdered);
        change.Player = Me().Id();
        change.Send();
        Say("switched");
    }

    /// Dies by its own hand, as the settings screen has a player do.
    void Die() const { SuicideEvent::Create(_me, net::EntityTargets::OnlyOwner).Send(); }

    /// Buys `weapon` in its zone a second into the first buying phase.
    Routine BuyAtTheStart(std::string_view weapon) {
        co_await WaitUntil{[] { return RoundWatch::Mode() == RoundMode::BuyWeapons; }};
        co_await WaitSeconds{1};
        Ask(WeaponDefHelper::GetWeaponIdNum(weapon), Me().Id(), false);
        Say("bought");
    }

    Routine Donate() {
        co_await WaitUntil{[] { return RoundWatch::Mode() == RoundMode::Battle; }};
        co_await WaitSeconds{3};
        Die();
        Say("died");
    }

    /// In the battle, walks up to `offset` beside the first other attacker to die, noting when this client saw it.
    Routine WalkUpToTheDonor(Vec3 offset) {
        co_await WaitUntil{[] { return RoundWatch::Mode() == RoundMode::Battle; }};
        co_await WaitUntil{[&] {
            for (const Handle<net::Entity>& entity : net::Network::Current().Entities()) {
                if (entity != _me && entity->GetTemplateId() == NetTemplates::TutorialPlayer &&
                    entity->State<ITutorialPlayerState>().Team.Get() == 0 &&
                    entity->State<ITutorialPlayerState>().Dead.Get()) {
                    _donor = entity;
                    return true;
                }
            }
            return false;
        }};
        _donorDied = Time::Now();
        const Handle<net::Entity> donor = _donor;
        co_await WalkTo([donor, offset] { return donor ? donor->Object().Position() + offset : Vec3(); }, 0.2f, 6);
    }

    Handle<PlayerWeaponDrop> DonorsDrop() const {
        return _donor ? _donor->Object().GetComponentInChildren<PlayerWeaponDrop>() : nullptr;
    }

    /// A pick-up of the donor's drop as a modified client raises it, without looking at what the panel offers.
    void PickTheDonorsDrop() const {
        auto pick = PickDropEvent::Create(_me);
        pick.PickerEntity = Me().Id();
        pick.DropperEntity = _donor->Id();
        pick.Send();
    }

    Routine Copy() {
        co_await BuyAtTheStart("weapon_ingot");
        co_await WalkUpToTheDonor({1, 0, 0});
        const Handle<PlayerWeaponDrop> drop = DonorsDrop();
        if (!drop) {
            Say("no donor");
            co_return;
        }
        // Two at once: its client asks free for what each took only once both have gone.
        co_await WaitUntil{[this] { return Time::Now() - _donorDied >= 4; }};
        PickTheDonorsDrop();
        PickTheDonorsDrop();
        Say("doubled");

        co_await WaitUntil{[this] { return Time::Now() - _donorDied >= 10; }};
        Die();
        co_await WaitUntil{[this] { return Time::Now() - _donorDied >= 12; }};
        const int offered = drop ? drop->activeDrop.weaponId : -1;
        PickTheDonorsDrop();
        Ask(offered, Me().Id(), true);
        Say(Me().State<ITutorialPlayerState>().Dead.Get() ? "dead picked" : "alive");
    }

    /// Picks the donor's drop as the pick-up panel does, `first` and again `second` seconds after his death.
    Routine Collect(Vec3 offset, float first, float second) {
        co_await WalkUpToTheDonor(offset);
        for (const float after : {first, second}) {
            co_await WaitUntil{[this, after] { return Time::Now() - _donorDied >= after; }};
            const Handle<PlayerWeaponPicker> picker = Me().Object().GetComponentInChildren<PlayerWeaponPicker>();
            const Handle<PlayerWeaponDrop> drop = DonorsDrop();
            if (!picker || !drop ||
                std::ranges::find(picker->registredPlayerDrops(), drop) == picker->registredPlayerDrops().end()) {
                Say("not near");
                co_return;
            }
            picker->Pick(*drop);
            Say(after == first ? "collected" : "collected again");
        }
    }

    /// Asks to be in play whenever it joins; dies in the battle if it is, and else tries to play.
    Routine Rejoin() {
        co_await WaitSeconds{1}; // the state that the server gave it
        const auto& state = Me().State<ITutorialPlayerState>();
        if (!state.Dead.Get()) {
            co_await WaitUntil{[] { return RoundWatch::Mode() == RoundMode::Battle; }};
            co_await WaitSeconds{3};
            Die();
            Say("died");
            co_return;
        }
        Say("hidden");
        _input->Vertical = 1;
        _input->Fire = true;
        co_await WaitSeconds{3};
        _input->Vertical = 0;
        _input->Fire = false;
        Say("tried");
    }

    /// Each frame, the clip of every other player's pistol when it changes.
    Routine WatchClips() {
        std::map<net::NetworkId, int> clips;
        while (true) {
            for (const Handle<net::Entity>& entity : net::Network::Current().Entities()) {
                if (entity != _me && entity->GetTemplateId() == NetTemplates::TutorialPlayer) {
                    const int now = entity->State<ITutorialPlayerState>().SecondaryWeapon.AmmoInClip.Get();
                    if (const auto [at, added] = clips.try_emplace(entity->Id(), now); added || at->second != now) {
                        at->second = now;
                        Say(fmt::format("clip {} {}", entity->Id(), now));
                    }
                }
            }
            co_await NextFrame{};
        }
    }

    /// Walks by the map's paths until `arrived`, for at most `seconds`; `done` says whether it arrived.
    Routine WalkAlongTheWay(std::function<Vec3()> goal, std::function<bool()> arrived, float seconds, bool& done) {
        Me().GetComponent<PlayerInputController>()->SetYaw(0); // the input's axes are then the world's x and z
        const float end = Time::Now() + seconds;
        float nextPath = 0;
        NavPath path;
        while (Time::Now() < end && !arrived()) {
            const Vec3 at = Me().Object().Position();
            if (Time::Now() >= nextPath) {
                NavMesh::CalculatePath(at, goal(), path);
                nextPath = Time::Now() + 0.5f;
            }
            // The first corner ahead that is not yet reached; the path begins where it was worked out.
            Vec3 next = goal();
            for (std::size_t i = 1; i < path.Corners.size(); ++i) {
                const Vec3 corner = path.Corners[i];
                if (glm::length(Vec2(corner.x - at.x, corner.z - at.z)) > 0.8f) {
                    next = corner;
                    break;
                }
            }
            Vec3 way = next - at;
            way.y = 0;
            way = LengthSquared(way) > 0 ? Normalized(way) : Vec3();
            _input->Horizontal = way.x;
            _input->Vertical = way.z;
            co_await NextFrame{};
        }
        _input->Horizontal = 0;
        _input->Vertical = 0;
        done = arrived();
    }

    /// While the server has it planting or defusing, as `busy` says, fires in every command for `seconds`.
    Routine FireWhile(std::function<bool()> busy, float seconds) {
        co_await WaitUntil{busy};
        TriggerHappy& trigger = *Me().GetComponent<TriggerHappy>();
        trigger.Firing = true;
        co_await WaitSeconds{seconds};
        trigger.Firing = false;
    }

    Routine Plant() {
        StartRoutine(WatchClips());
        co_await WaitUntil{[] { return RoundWatch::Mode() == RoundMode::Battle; }};
        const auto& state = Me().State<ITutorialPlayerState>();
        Handle<Collider> zone;
        for (const Handle<PlantingZone>& site : Scenes::FindComponents<PlantingZone>()) {
            const Handle<Collider> volume = site->GetComponent<Collider>();
            if (volume && (!zone || glm::length(volume->WorldBounds().Center() - Me().Object().Position()) <
                                        glm::length(zone->WorldBounds().Center() - Me().Object().Position()))) {
                zone = volume;
            }
        }
        if (!zone || !state.HasBomb.Get()) {
            Say("no bomb or site");
            co_return;
        }
        const Vec3 center = zone->WorldBounds().Center();
        bool there = false;
        co_await WalkAlongTheWay([center] { return center; },
                                 [&] {
                                     const Vec3 at = Me().Object().Position();
                                     return zone->WorldBounds().Contains(at + Vec3(0, 0.5f, 0)) &&
                                            glm::length(Vec2(center.x - at.x, center.z - at.z)) < 3;
                                 },
                                 40, there);
        if (!there) {
            Say("not at the site");
            co_return;
        }
        co_await FireWhile([&] { return state.Planting.Get(); }, 2.2f);
        Say("planting");
        co_await WaitUntil{[] { return RoundWatch::Mode() == RoundMode::BombPlanted; }};
        Say("planted");
    }

    Routine Defuse() {
        StartRoutine(WatchClips());
        co_await WaitUntil{[] { return RoundWatch::Mode() == RoundMode::BombPlanted; }};
        Handle<net::Entity> bomb;
        for (const Handle<net::Entity>& entity : net::Network::Current().Entities()) {
            if (entity->GetTemplateId() == NetTemplates::BombTemplate) {
                bomb = entity;
            }
        }
        if (!bomb) {
            Say("no bomb");
            co_return;
        }
        const Vec3 at = bomb->Object().Position();
        bool there = false;
        co_await WalkAlongTheWay([at] { return at; },
                                 [&] {
                                     const Vec3 me = Me().Object().Position();
                                     return glm::length(Vec2(at.x - me.x, at.z - me.z)) < 1.5f;
                                 },
                                 40, there);
        if (!there) {
            Say("not at the bomb");
            co_return;
        }
        const auto& state = Me().State<ITutorialPlayerState>();
        co_await FireWhile([&] { return state.Defusing.Get(); }, 2.7f);
        Say("defusing");
        co_await WaitUntil{[] { return RoundWatch::Mode() != RoundMode::BombPlanted; }};
        Say("defused");
    }

    /// A press and release of the mouse on the middle of what the screens show at `path`, once a click would reach it.
    Routine Click(std::string path) {
        const auto clickable = [path] {
            const Handle<SceneObject> target = ShownObjects::Find(path);
            return target && ShownObjects::Obstacle(target).empty();
        };
        // A person sees a control for a frame at least before his finger is on it.
        do {
            co_await WaitUntil{clickable};
            co_await NextFrame{};
        } while (!clickable());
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
        StartWatching();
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

    /// A dialog over the side choice for 30 s; then the side choice's countdown, which stood meanwhile, chooses.
    Routine ChooseBehindADialog() {
        const Handle<Gui> screens = ContainerHolder::Container().Resolve<Gui>();
        co_await WaitUntil{[screens] { return static_cast<bool>(screens->Get<TeamSelectionScreen>()); }};
        const Handle<MessageBoxScreen> dialog = screens->Show<MessageBoxScreen>(GuiScreenType::Dialog);
        Say("dialog");
        co_await WaitSeconds{30};
        screens->Close(dialog->Object());
        Say("dialog closed");
        co_await WaitUntil{[&] { return static_cast<bool>(_me = ControlledPlayer(net::Network::Current())); }};
        Say(fmt::format("joined {}", Me().Id()));
        StartWatching();
    }

    Routine BuyAwayFromTheZones() {
        co_await WaitUntil{[] { return RoundWatch::Mode() == RoundMode::Battle; }};
        const float battle = Time::Now();
        co_await WalkOutOfTheZones();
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
        if (Role == "dialog") {
            co_await ChooseBehindADialog();
            co_return;
        }
        auto team = SetPlayerTeam::Create(net::GlobalTargets::OnlyServer);
        team.Team = Role == "honest" || Role == "defuser" ? 1 : 0;
        team.HideTillRespawn = false;
        team.Send();
        co_await WaitUntil{[&] { return static_cast<bool>(_me = ControlledPlayer(network)); }};
        Me().GetComponent<PlayerInputController>()->Input = _input;
        if (std::ranges::find(ManualShooters, Role) != ManualShooters.end()) {
            auto manual = SetPlayerShootingMode::Create(_me);
            manual.AutoShooting = false;
            manual.Send();
        }
        Say(fmt::format("joined {}", Me().Id()));
        if (Role == "owner") {
            StartWatching();
            co_await Own();
        } else if (Role == "outsider") {
            StartWatching();
            co_await BuyAwayFromTheZones();
        } else if (Role == "intruder") {
            co_await Intrude();
        } else if (Role == "donor") {
            StartWatching();
            co_await Donate();
        } else if (Role == "copier") {
            co_await Copy();
        } else if (Role == "collector") {
            co_await BuyAtTheStart("weapon_tansy");
            co_await Collect({-1, 0, 0}, 7, 15);
        } else if (Role == "rejoiner") {
            co_await Rejoin();
        } else if (Role == "planter") {
            StartWatching();
            co_await Plant();
        } else if (Role == "defuser") {
            StartWatching();
            co_await Defuse();
        } else if (Hostile) {
            co_await Misbehave();
        } else {
            StartWatching();
        }
        co_await WaitUntil{[] { return false; }};
    }

    std::shared_ptr<IInput> _input = std::make_shared<IInput>();
    Handle<net::Entity> _me;
    Vec2 _mouse;
    /// The first other attacker to die, and when this client saw it.
    Handle<net::Entity> _donor;
    float _donorDied = 0;
};

} // namespace
} // namespace kovar

int main(int count, char** arguments) {
    using namespace kovar;
    if (count != 3 && count != 4) {
        return 2;
    }
    Port = static_cast<std::uint16_t>(std::stoi(arguments[1]));
    Role = arguments[2];
    Hostile = Role == "hostile";
    Liar = Role == "liar";
    Marks = Role == "mark";
    Hides = Role == "hider";
    Backtracks = Role == "backtracker";
    Switches = Role == "switcher";
    SystemClock clock;
    Platform platform;
    platform.AssetsFolder = ShippedAssetsFolder();
    Engine engine(platform, clock, Hostile ? 12 : Role == "owner" ? 13 : Role == "intruder" ? 14 : 11);
    MatchFixture::SetUpEngine();
    // The intruder's profile holds its name; the player that it is handed then sends it.
    TestProfile profile;
    if (Role == "intruder") {
        profile.Run(S::PlayerIdentity_SetPlayerName{std::string(IntruderName)});
        ContainerHolder::Container().RegisterInstance<PlayerIdentity>(profile.Logic->GetModule<PlayerIdentity>());
    }
    if (Role == "buyer" || Role == "dialog") {
        HudOnClient::AddScreens();
    }
    RegisterMapScenes();
    net::Network& network = net::Network::Current();
    if (Liar || Marks || Hides || Backtracks || Switches) {
        network.AddGlobalBehaviour<TimingScript>();
    } else {
        network.AddGlobalBehaviour<Script>();
    }
    if (Liar || Backtracks || Switches || Role == "planter" || Role == "defuser") {
        const std::string_view player = NetTemplates::TutorialPlayer.Path;
        Resources::AddTemplate(std::string(player), [build = Resources::FindTemplate(player)](SceneObject& root) {
            build(root);
            if (Liar || Backtracks || Switches) {
                root.Add<FrameLiar>();
            } else {
                root.Add<TriggerHappy>();
            }
        });
    }
    if (count == 4) {
        network.MakeTransport = [seconds = std::stod(arguments[3])] { return std::make_unique<LoadingPhone>(seconds); };
    }
    network.StartClient(MatchSchema(), {.TimeoutSeconds = 30});
    return engine.Run();
}
