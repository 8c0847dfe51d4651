#pragma once

#include "support/http_server.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace kovar {

/// The orchestrator's sidecar on a loopback port of its own: the game-server record, its watch stream, and the calls
/// that a game server makes, counted by path.
class StandInSidecar {
public:
    explicit StandInSidecar(std::uint16_t port = 0);
    ~StandInSidecar();

    std::uint16_t Port() const { return _server->Port(); }
    std::string Url() const { return _server->Url(); }

    /// Changes the record; every open watch stream gets it.
    void SetLabels(std::vector<std::pair<std::string, std::string>> labels);
    void SetStatus(std::string address, int port);
    /// POST /ready answers 500 from now on.
    void FailReady();
    /// Ends every watch stream without a last chunk, as a dying sidecar does.
    void CutWatches();

    /// How often a path was called: "/ready", "/health", "/shutdown", "/gameserver", "/watch/gameserver".
    int Calls(const std::string& path) const;

private:
    struct State;
    std::shared_ptr<State> _state;
    std::unique_ptr<HttpServer> _server;
};

} // namespace kovar
