#pragma once

// The two ends of the stream of one entity's commands, from its controlling client to the server.

#include "engine/net/command.h"
#include "engine/net/link.h"

namespace kovar::net {

/// On the client: the commands that it has executed and the server has not answered yet.
class PredictedCommands {
public:
    PredictedCommands(NetworkId entity, std::uint32_t grant) : _entity(entity), _grant(grant) {}

    int Count() const { return static_cast<int>(_entries.size()); }
    /// The sequence, and so the count, of the next command added.
    std::uint32_t NextSequence() const { return _firstSequence + static_cast<std::uint32_t>(_entries.size()); }

    /// `input` is the command's input as it travels.
    void Add(std::unique_ptr<Command> command, ByteView input);
    /// Each command goes out in several packets in a row, and then now and again until one of them is acknowledged.
    void Write(Link& link, int tick);
    void MarkDelivered(const Receipt& receipt);

    /// Keeps the newest answer for TakeMisprediction.
    void NoteResult(const CommandChunk& result);
    /// Forgets the answered commands. If the last of them was mispredicted, returns it with the server's result.
    std::unique_ptr<Command> TakeMisprediction();
    /// Oldest first.
    std::vector<Command*> Unanswered() const;

private:
    struct Entry {
        std::unique_ptr<Command> Executed;
        Bytes Payload;
        int Copies = 0;
        int DueTick = 0;
        bool IsDelivered = false;
    };

    Entry* Find(std::uint32_t sequence);

    NetworkId _entity;
    std::uint32_t _grant;
    std::deque<Entry> _entries;
    std::uint32_t _firstSequence = 1;
    std::uint32_t _answered = 0;
    Bytes _answer;
};

/// On the server: the commands that have arrived and not run yet. A command's place in the stream is his count: one
/// command is one frame of his, on his client and here alike, and everything that his commands start is timed in it.
class ReceivedCommands {
public:
    ReceivedCommands(NetworkId entity, std::uint32_t grant, const Settings& settings);

    /// Ignores a repeat, and what is further ahead than an honest client can be.
    void Add(const CommandChunk& chunk, std::unique_ptr<Command> command);

    /// How many to run at most in this tick, which stands for `elapsedTicks` of real time; a snapshot takes
    /// `roundTripFrames` to the client and back. Drops, unrun, the oldest of a backlog longer than the link's loss
    /// and jitter explain, so that the newest run soon after a stall or an outage.
    int Allowance(int elapsedTicks, int roundTripFrames);
    /// Null while the next command would take his count further ahead of real time than a few frames of jitter. Its
    /// clock frame is its count; its frame, which winds the hitboxes back, is one that the client can have seen, given
    /// that the server is now working on `serverFrame`.
    std::unique_ptr<Command> TakeNext(int serverFrame);
    /// For the command taken last, once it has run.
    void Answer(Command& command);
    /// The Result chunk of the newest answer; empty before the first.
    ByteView LatestAnswer() const { return _latestAnswer; }
    /// The sequence of the command taken last, and of the newest that has arrived; 0 before the first.
    std::uint32_t LastTaken() const { return _nextSequence - 1; }
    std::uint32_t NewestArrived() const { return _waiting.empty() ? LastTaken() : _waiting.rbegin()->first; }

private:
    int ReadyCount() const;
    int Pace(int ready);
    int FrameFor(const Command& command, int serverFrame) const;
    /// How far his count would be ahead of real time once the command of `sequence` has run; never less than 0.
    int LeadAfter(std::uint32_t sequence) const;

    NetworkId _entity;
    std::uint32_t _grant;
    Settings _settings;
    std::map<std::uint32_t, std::unique_ptr<Command>> _waiting;
    std::uint32_t _nextSequence = 1;
    std::uint32_t _newestSequence = 0;
    int _lastFrame = 0;
    int _ticks = 0;
    int _roundTripFrames = 0;
    int _ticksWithSpare = 0;
    /// The command that ran last: its count, the tick when it ran, and its count's lead on real time.
    std::uint32_t _ranSequence = 0;
    int _ranTick = 0;
    int _lead = 0;
    BitWriter _result;
    BitWriter _answer;
    ByteView _latestAnswer;
};

} // namespace kovar::net
