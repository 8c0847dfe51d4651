#include "engine/net/command_queues.h"

#include "engine/net/field_codec.h"

namespace kovar::net {
namespace {

constexpr int CopiesInARow = 3;
constexpr int MaxCommandsPerPacket = 16;

constexpr int InitialCredit = 8;
constexpr int MaxCommandsPerTick = 8;
/// Commands that may wait as a cushion against loss and jitter, and for how long one may go unneeded.
constexpr int MaxSpare = 3;
constexpr int SpareLifetimeTicks = 150;

} // namespace

void PredictedCommands::Add(std::unique_ptr<Command> command, ByteView input) {
    const CommandChunk chunk{.Entity = _entity,
                             .Grant = _grant,
                             .Sequence = _firstSequence + Count(),
                             .Type = command->GetType().Id,
                             .Frame = command->ServerFrame,
                             .Fields = input};
    _entries.push_back({std::move(command), chunk.Encode()});
}

void PredictedCommands::Write(Link& link, int tick) {
    int written = 0;
    for (std::uint32_t i = 0; i < _entries.size() && written < MaxCommandsPerPacket; ++i) {
        Entry& entry = _entries[i];
        if (entry.IsDelivered || entry.DueTick > tick) {
            continue;
        }
        const Receipt receipt{_entity, std::uint64_t{_grant} << 32 | (_firstSequence + i)};
        if (!link.Add(ChunkKind::Command, entry.Payload, receipt)) {
            return;
        }
        entry.DueTick = tick + (++entry.Copies < CopiesInARow ? 1 : link.ResendTicks());
        ++written;
    }
}

PredictedCommands::Entry* PredictedCommands::Find(std::uint32_t sequence) {
    const std::uint32_t index = sequence - _firstSequence;
    return index < _entries.size() ? &_entries[index] : nullptr;
}

void PredictedCommands::MarkDelivered(const Receipt& receipt) {
    if (Entry* entry = Find(static_cast<std::uint32_t>(receipt.What)); entry && receipt.What >> 32 == _grant) {
        entry->IsDelivered = true;
    }
}

void PredictedCommands::NoteResult(const CommandChunk& result) {
    const Entry* entry = Find(result.Sequence);
    if (entry && result.Grant == _grant && result.Sequence > _answered &&
        result.Type == entry->Executed->GetType().Id) {
        _answered = result.Sequence;
        _answer.assign(result.Fields.begin(), result.Fields.end());
    }
}

std::unique_ptr<Command> PredictedCommands::TakeMisprediction() {
    std::unique_ptr<Command> last;
    for (; _firstSequence <= _answered; ++_firstSequence) {
        last = std::move(_entries.front().Executed);
        _entries.pop_front();
    }
    // Peers compute the same floats, so a right prediction is right to the last bit.
    if (!last || EncodeFields(last->ResultFields()) == _answer) {
        return nullptr;
    }
    DecodeFields(_answer, last->ResultFields());
    return last;
}

std::vector<Command*> PredictedCommands::Unanswered() const {
    std::vector<Command*> commands;
    commands.reserve(_entries.size());
    for (const Entry& entry : _entries) {
        commands.push_back(entry.Executed.get());
    }
    return commands;
}

ReceivedCommands::ReceivedCommands(NetworkId entity, std::uint32_t grant, const Settings& settings)
    : _entity(entity), _grant(grant), _settings(settings), _credit(InitialCredit) {}

void ReceivedCommands::Add(const CommandChunk& chunk, std::unique_ptr<Command> command) {
    if (chunk.Grant == _grant && std::cmp_less(chunk.Sequence - _nextSequence, _settings.CommandQueueSize)) {
        command->ServerFrame = chunk.Frame;
        _waiting.try_emplace(chunk.Sequence, std::move(command));
    }
}

int ReceivedCommands::ReadyCount() const {
    int count = 0;
    for (auto it = _waiting.begin(); it != _waiting.end() && it->first == _nextSequence + count; ++it) {
        ++count;
    }
    return count;
}

int ReceivedCommands::Pace(int ready) {
    // Running whatever has arrived would make a player with a lossy link stutter for everybody else.
    _ticksWithSpare = ready > 1 ? _ticksWithSpare + 1 : 0;
    if (_ticksWithSpare > SpareLifetimeTicks) {
        _ticksWithSpare = 0;
        return std::max(2, ready - MaxSpare);
    }
    return std::max(std::min(ready, 1), ready - MaxSpare);
}

int ReceivedCommands::Allowance(int elapsedTicks) {
    _credit = std::min(_credit + elapsedTicks, _settings.CommandQueueSize);
    return std::min({Pace(ReadyCount()), _credit, MaxCommandsPerTick});
}

std::unique_ptr<Command> ReceivedCommands::TakeNext(int serverFrame) {
    std::unique_ptr<Command> command = std::move(_waiting.extract(_nextSequence++).mapped());
    --_credit;
    const int oldest = std::max(_lastFrame, serverFrame - _settings.HistoryFrames + 1);
    _lastFrame = std::max(oldest, std::min(command->ServerFrame, serverFrame - 1));
    command->ServerFrame = _lastFrame;
    return command;
}

void ReceivedCommands::Answer(Command& command) {
    // Both writers keep their memory from one command to the next.
    _result.Clear();
    WriteFields(_result, command.ResultFields());
    _answer.Clear();
    CommandChunk{.Entity = _entity,
                 .Grant = _grant,
                 .Sequence = _nextSequence - 1,
                 .Type = command.GetType().Id,
                 .Frame = command.ServerFrame,
                 .Fields = _result.Finish()}
        .Encode(_answer);
    _latestAnswer = _answer.Finish();
}

} // namespace kovar::net
