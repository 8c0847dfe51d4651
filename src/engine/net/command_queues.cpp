#include "engine/net/command_queues.h"

#include "engine/net/field_codec.h"

#include <algorithm>
#include <utility>

namespace kovar::net {
namespace {

constexpr int CopiesInARow = 3;
constexpr int MaxCommandsPerPacket = 16;

constexpr int InitialCredit = 8;
constexpr int MaxCommandsPerTick = 8;
/// Commands run at most this much faster than real time while a client catches up, counted in fifths of a command:
/// seven fifths a tick, and a tick's worth to spare. However its commands arrive, a player moves no faster than
/// about one and a half times his speed over any half second.
constexpr int PaceFifthsPerTick = 7;
constexpr int MaxPaceFifths = 10;
/// How much further a command's clock may go than the server's own frames since the previous command, for the jitter
/// of the snapshots that the client saw; and after how many server frames a clock that fell behind its command's
/// frame may catch up one more.
constexpr int ClockSlackFrames = 4;
constexpr int ClockCatchUpFrames = 60;
/// The longest that a command waits for the server's frames to reach the end of what an earlier one started. The
/// jitter allowance above is the most that a clock can be ahead, so a command seldom needs it all.
constexpr int MaxBusyWaitFrames = ClockSlackFrames + 2;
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
    : _entity(entity), _grant(grant), _settings(settings), _credit(InitialCredit), _paceFifths(MaxPaceFifths) {}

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
    // A tick that stands for several may run as many commands; the spare does not grow beyond a tick's.
    _paceFifths = std::min(_paceFifths + PaceFifthsPerTick * elapsedTicks,
                           MaxPaceFifths + PaceFifthsPerTick * (elapsedTicks - 1));
    return std::min({Pace(ReadyCount()), _credit, _paceFifths / 5, MaxCommandsPerTick});
}

int ReceivedCommands::FrameFor(const Command& command, int serverFrame) const {
    const int oldest = std::max(_lastFrame, serverFrame - _settings.HistoryFrames + 1);
    return std::max(oldest, std::min(command.ServerFrame, serverFrame - 1));
}

ReceivedCommands::Clock ReceivedCommands::NextClock(int frame, int serverFrame) const {
    if (!_clock) {
        return {.Frame = frame, .ServerFrame = serverFrame, .Slack = ClockSlackFrames, .CatchUpFrames = 0};
    }
    const int elapsed = serverFrame - _clock->ServerFrame;
    const int catchUp = _clock->CatchUpFrames + elapsed;
    const int slack = _clock->Slack + elapsed + catchUp / ClockCatchUpFrames;
    const int advance = std::clamp(frame - _clock->Frame, 0, slack);
    return {.Frame = _clock->Frame + advance,
            .ServerFrame = serverFrame,
            .Slack = std::min(slack - advance, ClockSlackFrames),
            .CatchUpFrames = catchUp % ClockCatchUpFrames};
}

bool ReceivedCommands::MayTakeNext(int serverFrame) {
    // The allowance for jitter lets a clock run a few frames ahead of the server's. A shot or a reload that ends in
    // such frames would end early, so the command that would end it waits until the server's frames have caught up.
    if (serverFrame >= _busyUntil.ServerFrame) {
        return true;
    }
    const Command& next = *_waiting.find(_nextSequence)->second;
    if (NextClock(FrameFor(next, serverFrame), serverFrame).Frame < _busyUntil.ClockFrame) {
        return true;
    }
    if (!_waitingSince) {
        _waitingSince = serverFrame;
    }
    return serverFrame - *_waitingSince >= MaxBusyWaitFrames;
}

std::unique_ptr<Command> ReceivedCommands::TakeNext(int serverFrame) {
    std::unique_ptr<Command> command = std::move(_waiting.extract(_nextSequence++).mapped());
    --_credit;
    _paceFifths -= 5;
    _waitingSince.reset();
    _lastFrame = FrameFor(*command, serverFrame);
    command->ServerFrame = _lastFrame;
    _clock = NextClock(_lastFrame, serverFrame);
    command->ClockFrame = _clock->Frame;
    return command;
}

void ReceivedCommands::Ran(const Command& command) {
    // Only the command that started it sets the time: a later one that finds it still going must not move it on.
    if (command.BusyUntilFrame > command.ClockFrame && command.BusyUntilFrame != _busyUntil.ClockFrame) {
        _busyUntil = {.ClockFrame = command.BusyUntilFrame,
                      .ServerFrame = _clock->ServerFrame + (command.BusyUntilFrame - command.ClockFrame)};
    }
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
