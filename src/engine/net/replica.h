#pragma once

#include "engine/net/bit_stream.h"
#include "engine/net/command_queues.h"
#include "engine/net/entity.h"
#include "engine/net/entity_behaviour.h"
#include "engine/net/schema.h"

namespace kovar::net {

class Session;

/// The network's side of an Entity. Game code may end the entity from inside any call that reaches it, so a session
/// keeps a detached replica until its next frame.
class Replica final : public Tracked {
public:
    Replica(Session& session, NetworkId id, const Schema::EntityEntry& type);

    NetworkId Id() const { return _id; }
    TemplateId GetTemplateId() const { return _template; }
    Session& GetSession() const { return _session; }
    Entity& GetEntity() const { return *_entity; }
    EntityState& State() const { return *_state; }
    bool IsAttached() const { return _entity && _entity->IsAttached(); }

    // Life

    /// On a client, before Build: the state as the server had it at `frame`. False if it is malformed.
    bool ReadFirstState(ByteView properties, int frame, std::uint32_t grant);
    /// Makes the object and wakes it.
    void Build(const Template& build, const NetPose& pose);
    void Attach();
    void Detach();
    void Dispatch(const Schema::EventEntry& type, const NetworkEvent& event);

    // Control

    /// On the server. With neither, nobody controls it.
    void SetController(Connection* connection, bool thisPeer);
    /// On a client. A grant of 0 takes control away.
    void SetGrant(std::uint32_t grant);
    /// On the server: the grant by which `connection` controls it, or 0.
    std::uint32_t GrantOf(const Connection& connection) const;

    bool QueueInput(CommandInput& input);
    void ClearInputQueue() { _queued.clear(); }
    int Corrections() const { return _corrections; }
    /// Null unless this is the controlling client.
    PredictedCommands* Predicted() { return _predicted ? &*_predicted : nullptr; }
    /// Null unless this is the server and a client has control.
    ReceivedCommands* Received() { return _received ? &*_received : nullptr; }

    // A tick, in this order

    void EndSnapshot(int frame);
    void Simulate(int elapsedTicks);
    void RunCallbacks() { _state->RunCallbacks(); }
    void EndTick();

    // What the server replicates

    PropertyMask ChangedThisTick() const { return _changedThisTick; }
    PropertyMask EverChanged() const { return _everChanged; }
    PropertyMask Bulky() const { return _bulky; }
    PropertyMask SentTo(bool controller) const { return controller ? _toController : _toProxies; }
    /// Those of `properties` that have not changed since the end of `frame`.
    PropertyMask UnchangedSince(int frame, PropertyMask properties) const;
    struct Update {
        PropertyMask Chosen;
        /// Its id and properties, as the payload of an Update chunk.
        ByteView Payload;
    };
    /// What fits into one packet of `unsent` and then of `pending`, from `cursor` on, which it moves on if not all fit.
    /// Nothing changes while the server writes one `round` of packets, and most clients are owed the same properties,
    /// so a round mostly chooses and writes an update once for all of them.
    Update ChooseUpdate(PropertyMask unsent, PropertyMask pending, int& cursor, int frame, std::uint64_t round) const;

    // Drawing

    std::optional<NetPose> DrawnPose() const;
    void PlaceVisual() const;

private:
    struct QueuedCommand {
        std::unique_ptr<Command> Decoded;
        Bytes Input;
    };

    template <class Call>
    void TellBehaviours(Call call);
    /// The same, to those of the behaviours that may take a call made in every tick.
    template <class Call>
    void TellTakers(EntityBehaviourBase::TickCall kind, Call call);
    void SetHasControl(bool hasControl);
    void AnnounceControl(bool hasControl);

    void Execute(Command& command, bool resetState);
    void CorrectPrediction();
    void ExecuteQueued();
    void ExecuteReceived(int elapsedTicks);

    Session& _session;
    NetworkId _id;
    TemplateId _template;
    std::shared_ptr<EntityState> _state;
    Handle<Entity> _entity;
    std::vector<Handle<EntityBehaviourBase>> _behaviours;
    /// For each TickCall, the behaviours not yet seen to ignore it, in their order.
    std::array<std::vector<Handle<EntityBehaviourBase>>, static_cast<std::size_t>(EntityBehaviourBase::TickCall::Count)>
        _takers;
    TransformProperty* _transform = nullptr;
    std::vector<Property*> _captured;
    bool _isDetaching = false;

    std::uint32_t _grant = 0;
    /// Few at a time, in order: kept as a vector so that its memory stays.
    std::vector<QueuedCommand> _queued;
    /// A command that was run and not kept, whose memory the next one reuses.
    std::unique_ptr<Command> _spareCommand;
    /// Kept for its memory: the controller encodes an input in every tick.
    BitWriter _inputBytes;
    std::optional<PredictedCommands> _predicted;
    std::optional<ReceivedCommands> _received;
    int _corrections = 0;

    PropertyMask _toController = 0;
    PropertyMask _toProxies = 0;
    PropertyMask _bulky = 0;
    PropertyMask _changedThisTick = 0;
    PropertyMask _everChanged = 0;
    std::vector<int> _changedFrames;

    struct UpdateCache {
        std::uint64_t Round = 0;
        PropertyMask Unsent = 0;
        PropertyMask Pending = 0;
        int CursorBefore = 0;
        int CursorAfter = 0;
        PropertyMask Chosen = 0;
        BitWriter Payload;
    };
    mutable UpdateCache _update;
};

} // namespace kovar::net
