#include "engine/net/command_queues.h"

#include "engine/net/field_codec.h"

#include <algorithm>
#include <utility>

namespace kovar::net {
namespace {

constexpr int CopiesInARow = 3;
constexpr int MaxCommandsPerPacket = 16;
constexpr std::size_t NewestFirst = 8;

constexpr int MaxCommandsPerTick = 8;
/// How far a player's count may run ahead of real time: a few frames, for commands that jitter brought late
/// and then together. A command that would take it further waits; however his commands arrive, he moves no faster.
constexpr int LeadFrames = 4;
/// Commands may wait, counted from the next to the newest that arrived, for as long as a lost one takes to come again
/// twice (a client resends four times a round trip) and a fifth of a second more. Beyond that the oldest are dropped,
/// so that those left run at once.
constexpr int MaxWaitingBeyondResends = 6;
/// How much older than the round trip, in frames, a command's frame may be: the proxies are drawn a frame behind the
/// newest snapshot, and a fifth of a second is left for jitter.
constexpr int RewindMarginFrames = 1 + 6;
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
    // The newest first, so that after an outage the server has them at once; then the oldest.
    const std::size_t newest = _entries.size() - std::min<std::size_t>(_entries.size(), NewestFirst);
    int written = 0;
    const auto write = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to && written < MaxCommandsPerPacket; ++i) {
            Entry& entry = _entries[i];
            if (entry.IsDelivered || entry.DueTick > tick) {
                continue;
            }
            const Receipt receipt{_entity,
                                  std::uint64_t{_grant} << 32 | (_firstSequence + static_cast<std::uint32_t>(i))};
            if (!link.Add(ChunkKind::Command, entry.Payload, receipt)) {
                return false;
            }
            entry.DueTick = tick + (++entry.Copies < CopiesInARow ? 1 : link.ResendTicks());
            ++written;
        }
        return true;
    };
    if (write(newest, _entries.size())) {
        write(0, newest);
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
    : _entity(entity), _grant(grant), _settings(settings) {}

void ReceivedCommands::Add(const CommandChunk& chunk, std::unique_ptr<Command> command) {
    if (chunk.Grant == _grant && std::cmp_less(chunk.Sequence - _nextSequence, _settings.CommandQueueSize)) {
        command->ServerFrame = chunk.Frame;
        _waiting.try_emplace(chunk.Sequence, std::move(command));
        _newestSequence = std::max(_newestSequence, chunk.Sequence);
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

int ReceivedCommands::Allowance(int elapsedTicks, int roundTripFrames) {
    _ticks += elapsedTicks;
    _roundTripFrames = roundTripFrames;
    // A backlog is not replayed: the player would live in the past on every other screen. His client is corrected by
    // the answer to the newest, as after any misprediction.
    const int resend = std::max(3, (roundTripFrames + 3) / 4);
    const int maxWaiting = LeadFrames + MaxWaitingBeyondResends + 2 * resend;
    if (!_waiting.empty() && static_cast<int>(_newestSequence - _nextSequence) >= maxWaiting) {
        _nextSequence = _newestSequence - LeadFrames;
        _waiting.erase(_waiting.begin(), _waiting.lower_bound(_nextSequence));
    }
    return std::min(Pace(ReadyCount()), MaxCommandsPerTick);
}

int ReceivedCommands::LeadAfter(std::uint32_t sequence) const {
    // Frames that his commands skip count too, so that neither a gap nor a dropped backlog runs him ahead.
    return std::max(0, _lead + static_cast<int>(sequence - _ranSequence) - (_ticks - _ranTick));
}

int ReceivedCommands::FrameFor(const Command& command, int serverFrame) const {
    const int oldest = std::max(
        _lastFrame, serverFrame - std::min(_roundTripFrames + RewindMarginFrames, _settings.HistoryFrames - 1));
    return std::max(oldest, std::min(command.ServerFrame, serverFrame - 1));
}

std::unique_ptr<Command> ReceivedCommands::TakeNext(int serverFrame) {
    const auto next = _waiting.find(_nextSequence);
    if (next == _waiting.end() || LeadAfter(_nextSequence) > LeadFrames) {
        return nullptr;
    }
    std::unique_ptr<Command> command = std::move(_waiting.extract(next).mapped());
    _lead = LeadAfter(_nextSequence);
    _ranSequence = _nextSequence++;
    _ranTick = _ticks;
    _lastFrame = FrameFor(*command, serverFrame);
    command->ServerFrame = _lastFrame;
    command->ClockFrame = static_cast<int>(_ranSequence);
    return command;
}

void ReceivedCommands::Answer(Command& command) {
    // Both writers keep their memory from one command to the next.
    _result.Clear();
    WriteFields(_result, command.ResultFields());
    _answer.Clear();
    CommandChunk{.Entity = _entity,
                 .Grant = _grant,
                 .Sequence = _ranSequence,
                 .Type = command.GetType().Id,
                 .Frame = command.ServerFrame,
                 .Fields = _result.Finish()}
        .Encode(_answer);
    _latestAnswer = _answer.Finish();
}

} // namespace kovar::net
