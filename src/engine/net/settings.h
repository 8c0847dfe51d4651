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
    /// Of those that have no player yet, how many may come from one IP address: enough for a few players behind one
    /// router joining at the same moment, too few for one host to fill the server. Those with a player count only
    /// towards the server's limits, so that a whole class behind one address can play.
    int MaxConnectionsPerAddress = 8;
    /// A connection that has not reported the scene loaded this long after it was admitted is ended: long enough for
    /// a phone on a slow link.
    float LoadTimeoutSeconds = 180;
    /// A connection that controls no entity this long after it reported the scene loaded is ended: long enough for
    /// the side choice's countdown and a dialog over it.
    float JoinTimeoutSeconds = 60;
    /// Of silence, after which a connection or an attempt at one is given up.
    float TimeoutSeconds = 8;
    /// How far back hitboxes are remembered, and so how old a command's frame can be.
    int HistoryFrames = 90;
};

} // namespace kovar::net
