/*
 * Carries one networked entity from its first state to its detachment and does its share of a
 * tick. Build makes the scene object and collects its behaviours, Attach and Detach bracket its
 * active life, and Simulate picks the work by who controls the entity. A controlling client
 * predicts its commands and replays them after a correction, while the server executes those that
 * a client sent and answers the last. EndTick gathers what changed, for ChooseUpdate to turn into
 * payloads. Calls into game code may end the entity or move control, so several loops check
 * attachment or the grant again.
 */
#include "engine/net/replica.h"

#include "engine/core/console.h"
#include "engine/net/entity_behaviour.h"
#include "engine/net/field_codec.h"
#include "engine/net/global_listener.h"
#include "engine/net/network_error.h"
#include "engine/net/property_mask.h"
#include "engine/net/session.h"
#include "engine/net/state_codec.h"
#include "engine/net/wire_values.h"

#include <cmath>

namespace kovar::net {

Replica::Replica(Session& session, NetworkId id, const Schema::EntityEntry& type)
    : _session(session), _id(id), _template(type.Template), _state(type.MakeState()),
      _changedFrames(_state->Properties().size()) {
    _state->_isOwner = session.IsServer();
    for (int index = 0; Property * property : _state->Properties()) {
        const PropertyMask bit = MaskOf(index++);
        // The controller is sent just what goes to Everyone, and proxies whatever does not go to
        // Nobody, so the controller's mask is a subset of the proxies'.
        _toController |= property->Options().To == SendTo::Everyone ? bit : 0;
        _toProxies |= property->Options().To != SendTo::Nobody ? bit : 0;
        _bulky |= property->IsBulky() ? bit : 0;
        if (!_transform) {
            _transform = dynamic_cast<TransformProperty*>(property);
        }
        if (property->Captures()) {
            _captured.push_back(property);
        }
    }
}

template <class Call>
void Replica::TellBehaviours(Call call) {
    for (const Handle<EntityBehaviourBase>& behaviour : _behaviours) {
        // Asked again before each call, since the behaviour called last may have detached the
        // entity.
        if (!IsAttached()) {
            return;
        }
        if (EntityBehaviourBase* living = behaviour.Get()) {
            Guarded([&] { std::invoke(call, *living); });
        }
    }
}

template <class Call>
void Replica::TellTakers(EntityBehaviourBase::TickCall kind, Call call) {
    std::vector<Handle<EntityBehaviourBase>>& takers = _takers[static_cast<std::size_t>(kind)];
    // Idle takers are noted during the loop and erased after it, because erasing here would upset
    // the iteration. _takers is filled only in Build, so a behaviour once dropped is not called
    // for that kind again.
    bool hasIdle = false;
    for (const Handle<EntityBehaviourBase>& behaviour : takers) {
        if (!IsAttached()) {
            return;
        }
        if (EntityBehaviourBase* living = behaviour.Get()) {
            Guarded([&] { std::invoke(call, *living); });
            hasIdle |= living->Ignores(kind);
        } else {
            hasIdle = true;
        }
    }
    if (hasIdle) {
        std::erase_if(takers, [kind](const Handle<EntityBehaviourBase>& each) { return !each || each->Ignores(kind); });
    }
}

bool Replica::ReadFirstState(ByteView properties, int frame, std::uint32_t grant) {
    // The whole payload is checked before anything is changed, so a malformed one leaves grant and
    // state as they were.
    const std::optional<PropertyMask> changed = CheckProperties(properties, *_state, PropertyCount::InMessage);
    if (!changed) {
        return false;
    }
    // This comes before the read because it makes the transform forget its timeline. Nobody hears
    // of the control yet: there is no entity, and Attach announces it later.
    SetGrant(grant);
    ReadProperties(properties, *_state, PropertyCount::InMessage, frame);
    _state->_unannounced |= *changed; // also those that are back at their default
    return true;
}

void Replica::Build(const Template& build, const NetPose& pose) {
    // The entity receives its id, template and state inside the callback, not after Instantiate
    // returns. A template that brings its own Entity keeps it.
    const auto withEntity = [&](SceneObject& root) {
        build(root);
        _entity = root.GetComponent<Entity>();
        if (!_entity) {
            _entity = root.Add<Entity>();
        }
        _entity->_id = _id;
        _entity->_template = _template;
        _entity->_state = _state;
    };
    const SceneObject& root = Instantiate(withEntity, pose.Position, pose.Rotation);
    _behaviours = root.GetComponentsInChildren<EntityBehaviourBase>(Search::IncludeInactive);
    _takers.fill(_behaviours);
}

void Replica::Attach() {
    Entity& entity = GetEntity();
    entity._replica = this;
    entity._isAttached = true;
    // Read before the behaviours are told: if one of them takes control in Attached, SetHasControl
    // announces that itself, and a later reading would announce it twice.
    const bool arrivedWithControl = entity.HasControl();
    TellBehaviours(&EntityBehaviourBase::Attached);
    if (IsAttached()) {
        _session.Tell([&](GlobalListener& listener) { listener.EntityAttached(entity); });
    }
    if (arrivedWithControl) {
        AnnounceControl(true);
    }
}

void Replica::Detach() {
    // The exchange stops a second Detach made by a callback below, while the entity still counts
    // as attached.
    if (!IsAttached() || std::exchange(_isDetaching, true)) {
        return;
    }
    Entity& entity = GetEntity();
    // Loss of control and the detachment are told first, while the entity still has its replica
    // and IsAttached is true; the links are cut afterwards.
    SetHasControl(false);
    TellBehaviours(&EntityBehaviourBase::Detached);
    _session.Tell([&](GlobalListener& listener) { listener.EntityDetached(entity); });

    entity._isAttached = false;
    entity._controller = nullptr;
    entity._replica = nullptr;
    _state->RemoveAllCallbacks();
    _state->_unannounced = 0;
    // The session keeps the replica until its next frame, so a method of it that is still running
    // further up the stack can return.
    _session.Retire(*this);
    Destroy(entity.Object());
}

void Replica::Dispatch(const Schema::EventEntry& type, const NetworkEvent& event) {
    TellBehaviours([&](EntityBehaviourBase& behaviour) { type.Dispatch(event, behaviour); });
}

void Replica::SetController(Connection* connection, bool thisPeer) {
    Entity& entity = GetEntity();
    if (entity._controller == connection && entity.HasControl() == thisPeer) {
        return;
    }
    // Any real change takes a new number, even one to nobody. If a client holds grant 3, loses
    // control and gets it back, it then holds 5, and its new queue starts empty. ExecuteReceived
    // also notices a change of control by this number.
    ++_grant;
    entity._controller = connection;
    _received.reset();
    if (connection) {
        _received.emplace(_id, _grant, _session.GetSettings());
    }
    SetHasControl(thisPeer);
}

void Replica::SetGrant(std::uint32_t grant) {
    _grant = grant;
    // Inputs and predictions belong to the old grant and go with it; a grant of 0 leaves no
    // prediction at all.
    _queued.clear();
    _predicted.reset();
    if (grant != 0) {
        _predicted.emplace(_id, grant);
    }
    if (_transform) {
        _transform->ForgetTimeline();
    }
    SetHasControl(grant != 0);
}

std::uint32_t Replica::GrantOf(const Connection& connection) const {
    return GetEntity().IsController(&connection) ? _grant : 0;
}

void Replica::SetHasControl(bool hasControl) {
    // Passing control from one remote client to another keeps this flag false on the server, so
    // nothing is announced there.
    if (std::exchange(_state->_hasControl, hasControl) != hasControl) {
        _queued.clear();
        AnnounceControl(hasControl);
    }
}

void Replica::AnnounceControl(bool hasControl) {
    TellBehaviours(hasControl ? &EntityBehaviourBase::ControlGained : &EntityBehaviourBase::ControlLost);
    if (IsAttached()) {
        const auto call = hasControl ? &GlobalListener::ControlOfEntityGained : &GlobalListener::ControlOfEntityLost;
        _session.Tell([&](GlobalListener& listener) { (listener.*call)(GetEntity()); });
    }
}

bool Replica::QueueInput(CommandInput& input) {
    // Commands not yet run and those still held by the prediction share one limit. With a
    // CommandQueueSize of 10, 3 queued and 7 predicted commands make the next input fail.
    const int waiting = static_cast<int>(_queued.size()) + (_predicted ? _predicted->Count() : 0);
    if (!_state->HasControl() || waiting >= _session.GetSettings().CommandQueueSize) {
        return false;
    }
    QueuedCommand queued{.Decoded = _session.GetSchema().MakeCommand(input.CommandTypeId(), std::move(_spareCommand))};
    if (!queued.Decoded) {
        throw NetworkError(fmt::format("The command {} is not in the schema", input.CommandTypeId()));
    }
    // The very bytes that the server will read. Encoding the decoded values again could round them down once more.
    _inputBytes.Clear();
    WriteFields(_inputBytes, input);
    const ByteView bytes = _inputBytes.Finish();
    DecodeFields(bytes, queued.Decoded->InputFields());
    if (_predicted) {
        queued.Input.assign(bytes.begin(), bytes.end()); // a predicting client sends them on; a server keeps none
    }
    // With a NextSequence of 40 and two commands already queued, a client's command gets
    // ClockFrame 42, as the two ahead of it come first.
    queued.Decoded->ServerFrame = _session.ShownFrame();
    // A client's commands are timed by their count, which the server knows as exactly; its own by its frames.
    queued.Decoded->ClockFrame =
        _predicted ? static_cast<int>(_predicted->NextSequence() + _queued.size()) : queued.Decoded->ServerFrame;
    _queued.push_back(std::move(queued));
    return true;
}

void Replica::EndSnapshot(int frame) {
    for (Property* property : _state->Properties()) {
        property->EndSnapshot(frame);
    }
}

void Replica::Simulate(int elapsedTicks) {
    // The owner's turn comes first, so a change of control made in it already decides which branch
    // below runs. A server's entity without a controller does nothing more.
    if (_state->IsOwner()) {
        TellTakers(EntityBehaviourBase::TickCall::SimulateOwner, &EntityBehaviourBase::SimulateOwner);
    }
    if (_state->HasControl()) {
        // Old predictions are put right before new input is gathered, so SimulateController sees
        // the corrected state.
        CorrectPrediction();
        TellTakers(EntityBehaviourBase::TickCall::SimulateController, &EntityBehaviourBase::SimulateController);
        ExecuteQueued();
    } else if (_received) {
        ExecuteReceived(elapsedTicks);
    } else if (!_state->IsOwner()) {
        const double frame = _session.DisplayedFrame();
        for (Property* property : _state->Properties()) {
            property->Present(frame);
        }
    }
}

void Replica::Execute(Command& command, bool resetState) {
    TellTakers(EntityBehaviourBase::TickCall::ExecuteCommand,
               [&](EntityBehaviourBase& behaviour) { behaviour.ExecuteCommand(command, resetState); });
    command.IsFirstExecution = false;
}

void Replica::CorrectPrediction() {
    const std::unique_ptr<Command> answered = _predicted ? _predicted->TakeMisprediction() : nullptr;
    if (!answered) {
        return;
    }
    ++_corrections;
    const SceneObject& object = GetEntity().Object();
    const Vec3 before = object.LocalPosition();
    // The answered command resets the state to the server's result, and the unanswered ones are
    // run again on top. If command 5 was wrong and 6 and 7 are unanswered, this runs 5 with the
    // reset, then 6 and 7 without it.
    Execute(*answered, true);
    for (Command* command : _predicted->Unanswered()) {
        command->ClearResult();
        Execute(*command, false);
    }
    if (_transform) {
        // The transform is given the whole jump: a replay that ends at x = 10.5 instead of 10
        // passes 0.5 along x.
        _transform->HideCorrection(object.LocalPosition() - before, answered->GetType().SmoothFrames);
    }
}

void Replica::ExecuteQueued() {
    // The count is fixed beforehand, so inputs queued by these commands wait for the next tick.
    // The queue can also shrink meanwhile, as a change of control clears it.
    for (size_t done = 0, count = _queued.size(); done < count && !_queued.empty(); ++done) {
        // Taken out before it runs, because executing it may clear the queue.
        QueuedCommand queued = std::move(_queued.front());
        _queued.erase(_queued.begin());
        if (done > 0) {
            RunCallbacks();
        }
        Execute(*queued.Decoded, false);
        if (_predicted) {
            _predicted->Add(std::move(queued.Decoded), queued.Input);
        } else {
            _spareCommand = std::move(queued.Decoded);
        }
    }
}

void Replica::ExecuteReceived(int elapsedTicks) {
    // A command or a callback may hand control to somebody else, and with it replace the queue.
    const std::uint32_t grant = _grant;
    const Handle<Connection>& controller = GetEntity().Controller();
    // The ping becomes frames, rounded up below: 0.11 s at 60 frames per second is 6.6, so 7.
    const float roundTrip =
        (controller ? controller->PingNetwork() : 0) * static_cast<float>(_session.GetSettings().FramesPerSecond);
    const int count = _received->Allowance(elapsedTicks, static_cast<int>(std::ceil(roundTrip)));
    std::unique_ptr<Command> last;
    for (int done = 0; done < count && _grant == grant; ++done) {
        std::unique_ptr<Command> next = _received->TakeNext(_session.Frame());
        if (!next) {
            break;
        }
        last = std::move(next);
        if (done > 0) {
            RunCallbacks(); // the controller ran these commands in different ticks, with the callbacks in between
        }
        Execute(*last, false);
    }
    // One answer, for the last command run, covers the batch. After a change of grant _received
    // may be empty or belong to another controller, so the grant is tested first.
    if (last && _grant == grant) {
        _received->Answer(*last);
    }
}

void Replica::EndTick() {
    if (_state->IsOwner() || _state->HasControl()) {
        // Capturing and animating come before the unsent mask is taken, so a change that either
        // marks there still counts for this tick.
        for (Property* property : _captured) {
            property->Capture(_session.Tick());
        }
    }
    _state->Animate(1 / static_cast<float>(_session.GetSettings().FramesPerSecond));

    _changedThisTick = std::exchange(_state->_unsent, 0);
    _everChanged |= _changedThisTick;
    ForEachIndex(_changedThisTick, [&](int index) { _changedFrames[index] = _session.Frame(); });
}

PropertyMask Replica::UnchangedSince(int frame, PropertyMask properties) const {
    PropertyMask unchanged = 0;
    // A change in `frame` itself counts as included: a property last changed in frame 10 is
    // unchanged since 10, but not since 9.
    ForEachIndex(properties, [&](int index) { unchanged |= _changedFrames[index] <= frame ? MaskOf(index) : 0; });
    return unchanged;
}

Replica::Update Replica::ChooseUpdate(PropertyMask unsent, PropertyMask pending, int& cursor, int frame,
                                      std::uint64_t round) const {
    // There are two levels of reuse. The same round, masks and cursor give the stored result
    // outright; other inputs choose again, but keep the written payload if the same properties
    // come out in the same round. The payload returned is a view into this cache, good until the
    // next rewrite.
    UpdateCache& cache = _update;
    if (cache.Round != round || cache.Unsent != unsent || cache.Pending != pending || cache.CursorBefore != cursor) {
        cache.Unsent = unsent;
        cache.Pending = pending;
        cache.CursorBefore = cursor;
        UpdateChooser chooser(*_state, cursor);
        chooser.Offer(unsent);
        // What is already offered as unsent is left out: unsent 0010 and pending 0110 offer 0010
        // first, then 0100.
        chooser.Offer(pending & ~unsent);
        cache.CursorAfter = cursor;
        // Must be worked out before Round and Chosen are overwritten below.
        const bool isStale = cache.Round != round || cache.Chosen != chooser.Chosen();
        cache.Round = round;
        cache.Chosen = chooser.Chosen();
        if (isStale) {
            cache.Payload.Clear();
            WriteId(cache.Payload, _id);
            WriteProperties(cache.Payload, *_state, cache.Chosen, PropertyCount::InUpdate, frame);
        }
    }
    // On a cache hit the chooser did not run, so the caller's cursor is moved here.
    cursor = cache.CursorAfter;
    return {cache.Chosen, cache.Payload.Finish()};
}

std::optional<NetPose> Replica::DrawnPose() const {
    return _transform ? _transform->Drawn(_session.DisplayedTick(), _session.DisplayedFrame()) : std::nullopt;
}

void Replica::PlaceVisual() const {
    if (SceneObject* visual = GetEntity().Visual.Get()) {
        if (const std::optional<NetPose> pose = DrawnPose()) {
            visual->SetPose(pose->Position, pose->Rotation);
        }
    }
}

} // namespace kovar::net
