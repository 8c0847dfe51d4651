#pragma once

// Two diagnostics. PingServers measures, on a thread of its own, how long a TCP connection to each configured relay
// server takes (port 80, the mean of three connects; 5000 ms when three do not succeed within 5 s; the largest int
// when the name does not resolve) and picks the fastest. NetworkStatsOverlay shows a connected client its ping and
// bandwidth.

#include "engine/canvas/immediate_panel.h"
#include "engine/scene/component.h"
#include "engine/sockets/cancellation.h"
#include "foundation/config/config.h"
#include "foundation/injection/dependency.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace kovar {

class ILocalization;

class PingServers final : public Component, public Injectable {
public:
    static constexpr int TimeoutSeconds = 10;
    /// What a server that was never measured counts as.
    static constexpr int UnmeasuredMilliseconds = 1000;

    ~PingServers() override;

    /// Starts a measurement unless one runs.
    void TryPing();
    /// The smallest time, the earliest among equals; none before any result.
    std::optional<RelayServerDescription> GetFastestServer() const;
    int GetServerResponseTime(const RelayServerDescription& server) const;
    /// The chosen server's time.
    int CurrentPing() const { return _chosen ? GetServerResponseTime(*_chosen) : UnmeasuredMilliseconds; }
    bool IsResultsReady() const { return _state->Finished.load(); }
    const std::optional<RelayServerDescription>& Chosen() const { return _chosen; }
    /// The standard dialog, whose button measures again.
    void ShowConnectionProblem();

    /// Milliseconds, as described above. Blocking; `cancel` ends it early with the largest int.
    static int TcpPingServer(const std::string& uri, const CancellationToken& cancel, int port = 80);

private:
    struct State {
        mutable std::mutex Mutex;
        std::vector<std::pair<RelayServerDescription, int>> PingTime;
        std::atomic<bool> Finished = false;
    };

    void Start() override;
    void Update() override;
    void StopThread();
    /// The measuring thread's work: every server in turn, then the results into the table at once.
    static void PingRelayServers(const std::shared_ptr<State>& state,
                                 const std::vector<RelayServerDescription>& servers, const CancellationToken& cancel);

    Dependency<Config> _config{this};
    Dependency<ILocalization> _localization{this};
    std::shared_ptr<State> _state = std::make_shared<State>();
    std::optional<RelayServerDescription> _chosen;
    float _runningTime = 0;
    std::unique_ptr<std::thread> _thread;
    std::vector<std::unique_ptr<std::thread>> _abandoned;
    CancellationSource _cancellation;
};

class NetworkStatsOverlay final : public Component {
private:
    void Update() override;

    ImmediatePanel _panel;
};

} // namespace kovar
