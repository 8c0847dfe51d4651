#pragma once

// The two ends of the stream of one entity's commands, from its controlling client to the server.

#include "engine/net/command.h"
#include "engine/net/link.h"

#include <optional>

namespace kovar::net {

/// On the client: the commands that it has executed and the server has not answered yet.
class PredictedCommands {
public:
    PredictedCommands(NetworkId entity, std::uint32_t grant) : _entity(entity), _grant(grant) {}

    int Count() const { return static_cast<int>(_entries.size()); }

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

/// On the server: the commands that have arrived and not run yet.
class ReceivedCommands {
public:
    ReceivedCommands(NetworkId entity, std::uint32_t grant, const Settings& settings);

    /// Ignores a repeat, and what is further ahead than an honest client can be.
    void Add(const CommandChunk& chunk, std::unique_ptr<Command> command);

    /// How many to run in this tick, which stands for `elapsedTicks` of real time.
    int Allowance(int elapsedTicks);
    /// False while the next command would reach the frame at which what an earlier one started is over sooner than
    /// the server's own frames do: it waits for them, a few frames at most.
    bool MayTakeNext(int serverFrame);
    /// Its frame is one that the client can have seen, given that the server is now working on `serverFrame`; its
    /// clock frame runs no faster than the server's frames.
    std::unique_ptr<Command> TakeNext(int serverFrame);
    /// For every command taken, once it has run.
    void Ran(const Command& command);
    /// For the command taken last, once it has run.
    void Answer(Command& command);
    /// The Result chunk of the newest answer; empty before the first.
    ByteView LatestAnswer() const { return _latestAnswer; }
    /// The sequence of the command taken last, and of the newest that has arrived; 0 before the first.
    std::uint32_t LastTaken() const { return _nextSequence - 1; }
    std::uint32_t NewestArrived() const { return _waiting.empty() ? LastTaken() : _waiting.rbegin()->first; }

private:
    /// The clock frame of the command taken last, and what it leaves for the next.
    struct Clock {
        int Frame;
        /// The server's frame when it was taken.
        int ServerFrame;
        int Slack;
        int CatchUpFrames;
    };
    /// Where what a command started is over: by the clock, and by the server's own frames.
    struct BusyUntil {
        int ClockFrame = 0;
        int ServerFrame = 0;
    };

    int ReadyCount() const;
    int Pace(int ready);
    int FrameFor(const Command& command, int serverFrame) const;
    Clock NextClock(int frame, int serverFrame) const;

    NetworkId _entity;
    std::uint32_t _grant;
    Settings _settings;
    std::map<std::uint32_t, std::unique_ptr<Command>> _waiting;
    std::uint32_t _nextSequence = 1;
    int _lastFrame = 0;
    int _credit;
    int _paceFifths;
    int _ticksWithSpare = 0;
    std::optional<Clock> _clock;
    BusyUntil _busyUntil;
    std::optional<int> _waitingSince;
    BitWriter _result;
    BitWriter _answer;
    ByteView _latestAnswer;
};

} // namespace kovar::net
