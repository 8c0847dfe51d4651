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
    /// Of those, how many may come from one IP address: enough for a few players behind one router, too few for one
    /// host to fill the server.
    int MaxConnectionsPerAddress = 8;
    /// A connection that controls no entity this long after it was admitted is ended: it has not loaded the scene, or
    /// has not been given a player. Long enough for a slow load and for choosing a side.
    float JoinTimeoutSeconds = 60;
    /// Of silence, after which a connection or an attempt at one is given up.
    float TimeoutSeconds = 8;
    /// How far back hitboxes are remembered, and so how old a command's frame can be.
    int HistoryFrames = 90;
};

} // namespace kovar::net
