#pragma once

namespace kovar::net {

/// A server refuses a client whose FramesPerSecond or CommandQueueSize differs from its own.
struct Settings {
    int FramesPerSecond = 30;
    /// How many commands of an entity may wait for the server's answer.
    int CommandQueueSize = 120;
    /// A client sends a packet every so many ticks.
    int ClientSendRate = 1;
    int MaxConnections = 32;
    /// Of silence, after which a connection or an attempt at one is given up.
    float TimeoutSeconds = 8;
    /// How far back hitboxes are remembered, and so how old a command's frame can be.
    int HistoryFrames = 90;
};

} // namespace kovar::net
