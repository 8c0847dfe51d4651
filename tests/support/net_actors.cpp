/*
 * Supplies the actors for network tests: a walker that numbers its commands and checks their
 * order, a gun on a fixed cycle, a drifting grenade, and a journal in each engine that records
 * what the network reports. SetUp registers the templates that build them, so it must run before a
 * peer makes entities. Controllers queue numbered inputs, ExecuteCommand moves the walker and does
 * the counting, and events heard by walkers or by the journal all end in the current engine's
 * journal.
 */
#include "support/net_actors.h"

#include "engine/net/connection.h"
#include "engine/net/hitbox.h"
#include "engine/net/network.h"
#include "engine/scene/per_engine.h"
#include "engine/scene/resources.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "match/net/entity_events.h"
#include "match/net/global_events.h"
#include "match/net/match_states.h"
#include "match/net/net_scenes.h"

#include <fmt/format.h>

namespace kovar {
namespace {

const PerEngine<Handle<NetJournal>> currentJournal;

class FlyingGrenade final : public net::EntityBehaviour<IGrenadeState> {
    void Attached() override { State().Transform.Bind(Object()); }
    void SimulateOwner() override { Object().SetPosition(Object().Position() + Axis::Forward * 0.5f); }
};

void BuildWalker(SceneObject& root) {
    root.Add<net::Entity>().Visual = root.AddChild("Visual");
    root.Add<NetWalker>();
    root.Add<net::HitboxBody>();
    auto& hitbox = root.Add<net::Hitbox>();
    hitbox.Shape = net::HitboxShape::Capsule;
    hitbox.Center = Axis::Up;
    hitbox.Radius = NetWalker::Radius;
}

} // namespace

void NetWalker::Circle(TutorialPlayerCommandInput& input) {
    // The clock is the angle, so one turn takes about 6.28 units of time. The input has length 1,
    // so at a speed of 6.5 the walker's circle has a radius of about 6.5.
    const float angle = Time::Now();
    input.Horizontal = std::cos(angle);
    input.Vertical = std::sin(angle);
    input.Pitch = 25 * input.Vertical;
    input.YawAngleOffset = input.Horizontal;
    input.CameraRotation = AngleAxis(angle * RadToDeg, Axis::Up);
}

void NetWalker::Attached() {
    State().Transform.Bind(Object());
    NetJournal::Current().Note(fmt::format("Attached {}{}", GetEntity().Id(), GetEntity().HasControl() ? " mine" : ""));
    for (const char* path : {"Dead", "Team", "PrimaryWeapon.ItemId"}) {
        State().AddCallback(path, this, [path] { NetJournal::Current().Note(path); });
    }
}

void NetWalker::Detached() {
    NetJournal::Current().Note(fmt::format("Detached {}", GetEntity().Id()));
}

void NetWalker::ControlGained() {
    NetJournal::Current().Note("ControlGained");
}

void NetWalker::ControlLost() {
    NetJournal::Current().Note("ControlLost");
}

void NetWalker::SimulateController() {
    // The index runs on from tick to tick and the remainder wraps it, so the pattern in Clumps
    // repeats for as long as the walker is controlled.
    const int count = Clumps.empty() ? CommandsPerTick : Clumps[_clump++ % Clumps.size()];
    for (int i = 0; i < count; ++i) {
        TutorialPlayerCommandInput input = TutorialPlayerCommand::Create();
        if (Steer) {
            Steer(input);
        }
        // Written after Steer, so that whatever Steer put in Yaw cannot break the numbering.
        // Queued grows only when the input is accepted, so a refused number is given to the next
        // input and leaves no gap.
        input.Yaw = static_cast<float>(Queued);
        Queued += GetEntity().QueueInput(input);
    }
}

void NetGun::Pull(TutorialPlayerCommand& command) {
    // A shot at clock 10 sets Ready to 16, so commands 11 to 15 do nothing and 16 may fire again.
    if (command.ClockFrame >= Ready) {
        Ready = command.ClockFrame + Cycle;
        Shots.push_back({command.ClockFrame, net::Network::Current().ServerFrame()});
    }
}

void NetWalker::ExecuteCommand(net::Command& anyCommand, bool resetState) {
    auto& command = anyCommand.As<TutorialPlayerCommand>();
    // A reset only returns the walker to the position stored in the command's result. It neither
    // simulates nor counts anything.
    if (resetState) {
        Object().SetPosition(command.Result.Position);
        return;
    }
    const TutorialPlayerCommandInput& input = command.Input;
    const Vec3 velocity = Vec3(input.Horizontal, 0, input.Vertical) * Speed;
    Object().SetPose(Object().Position() + velocity * net::Network::Current().FrameDeltaTime(), input.CameraRotation);
    command.Result.Position = Object().Position();
    command.Result.timeSinceJumpRequested = std::numeric_limits<float>::infinity();
    // A command that is executed again has to move the walker again, but must not be counted or
    // raise OnFirstExecution twice.
    if (!command.IsFirstExecution) {
        return;
    }

    // Commands that the server dropped from a backlog are skipped; none comes again or before an earlier one.
    const int number = static_cast<int>(input.Yaw);
    // Executed + Dropped is the number expected next. With 3 executed and none dropped, number 5
    // adds 2 to Dropped and makes Executed 4, so 6 is due; a 4 after that would count as out of
    // order. Both lines need Executed as it was before this command.
    OutOfOrder += number < Executed + Dropped;
    Dropped += std::max(0, number - Executed - Dropped);
    ++Executed;
    State().MoveX = input.Horizontal;
    State().MoveZ = input.Vertical;
    State().Pitch = input.Pitch;
    State().YawAngleOffset = input.YawAngleOffset;
    if (OnFirstExecution) {
        OnFirstExecution(command);
    }
}

void NetWalker::OnEvent(const DebugTeleport& event) {
    NetJournal::Current().Note(event);
}

void NetWalker::OnEvent(const SuicideEvent& event) {
    NetJournal::Current().Note(event);
}

void NetWalker::OnEvent(const SetPlayerShootingMode& event) {
    NetJournal::Current().Note(event);
}

void NetWalker::OnEvent(const LogRewardEvent& event) {
    NetJournal::Current().Note(event);
}

void NetWalker::OnEvent(const DefusingFinished& event) {
    NetJournal::Current().Note(event);
}

void NetJournal::SetUp() {
    using namespace NetTemplates;
    for (const net::TemplateId id : {TutorialPlayer, BotPlayer}) {
        Resources::AddTemplate(id.Path, BuildWalker);
    }
    for (const net::TemplateId id : {NetTemplates::Grenade, FlashGrenade}) {
        Resources::AddTemplate(id.Path, [](SceneObject& root) { root.Add<FlyingGrenade>(); });
    }
    for (const net::TemplateId id : {BombTemplate, NetTemplates::PickableBomb, GameModeBombDefuse}) {
        Resources::AddTemplate(id.Path, [](SceneObject&) {});
    }
    Scenes::Register(std::string(NetScenes::TestShooting), [](Scene&) {});

    SceneObject& object = SceneObject::Create("Journal");
    // Tests load scenes after this set-up, and the journal has to go on listening through them.
    object.MakePersistent();
    *currentJournal = object.Add<NetJournal>();
}

NetJournal& NetJournal::Current() {
    return **currentJournal;
}

void NetJournal::Note(std::string line) {
    if (IsNoting) {
        _lines.push_back(std::move(line));
    }
}

// Heard is raised even when IsNoting is false, so a long run can follow events without storing
// lines.
void NetJournal::Note(const net::NetworkEvent& event) {
    Note(event.ToString() + (event.TargetEntity() ? " on entity" : "") + (event.FromSelf() ? " from self" : ""));
    Heard.Raise(event);
}

void NetJournal::Connected(net::Connection& connection) {
    Note("Connected");
    if (GivesPlayers) {
        net::Network::Current().Instantiate(NetTemplates::TutorialPlayer).AssignControl(connection);
    }
}

void NetJournal::Disconnected(net::Connection& connection) {
    Note("Disconnected");
    for (const Handle<net::Entity>& entity : net::Network::Current().Entities()) {
        // Other clients' walkers stay, as only entities controlled by the leaving connection go.
        if (GivesPlayers && entity->IsController(&connection)) {
            net::Network::Current().Destroy(entity);
        }
    }
}

void NetJournal::OnEvent(const KillLogEvent& event) {
    Note(event);
}

void NetJournal::OnEvent(const JoinPlayerLog& event) {
    Note(event);
}

void NetJournal::OnEvent(const BuyWeapon& event) {
    Note(event);
}

void NetJournal::OnEvent(const RespawnSignal& event) {
    Note(event);
}

void NetJournal::OnEvent(const DefusingFinished& event) {
    Note(event);
}

Handle<NetWalker> ControlledWalker() {
    for (const Handle<net::Entity>& entity : net::Network::Current().Entities()) {
        if (entity->HasControl()) {
            return entity->GetComponent<NetWalker>();
        }
    }
    return nullptr;
}

} // namespace kovar
