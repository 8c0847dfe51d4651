/*
 * Runs TCP timing on a worker thread and takes up the results on the engine's side, frame by
 * frame. TryPing enables Update and starts the thread with its own copy of the server list; the
 * thread merges its times into a State that both sides share, then sets Finished. Update polls
 * that flag, joins the thread, chooses the fastest server and disables itself until the next
 * TryPing. A mutex guards the table of times. The stats overlay is independent of all this and
 * redraws its panel on every update.
 */
#include "match/connection/network_diagnostics.h"

#include "engine/core/console.h"
#include "engine/io/json_record.h"
#include "engine/net/connection.h"
#include "engine/net/network.h"
#include "engine/scene/time.h"
#include "engine/sockets/tcp_stream.h"
#include "foundation/localization/localization.h"
#include "ui/framework/dialogs/generic_message_box_def.h"
#include "ui/framework/dialogs/generic_message_box_screen.h"

#include <chrono>
#include <climits>

namespace kovar {
namespace {

constexpr int GiveUpMilliseconds = 5000;

// Two descriptions are the same server when name, address and port all agree; the table of times
// is searched by this.
bool SameServer(const RelayServerDescription& a, const RelayServerDescription& b) {
    return a.Name == b.Name && a.Uri == b.Uri && a.Port == b.Port;
}

} // namespace

PingServers::~PingServers() {
    StopThread();
}

// Cancelling comes first: a measurement under way then returns early, and the joins need not wait
// for every remaining server. A std::thread destroyed while still joinable would terminate the
// process, so abandoned threads are joined as well.
void PingServers::StopThread() {
    _cancellation.Cancel();
    for (auto& thread : _abandoned) {
        thread->join();
    }
    _abandoned.clear();
    if (_thread) {
        _thread->join();
        _thread.reset();
    }
}

void PingServers::Start() {
    BuildUp();
    // The first configured server stands in as the choice until a measurement has finished.
    if (!_config->RelayServers.empty()) {
        _chosen = _config->RelayServers.front();
    }
    TryPing();
}

// Only successful connects enter the sum, while failed ones merely use up the five seconds:
// connects of 40, 50 and 61 ms give 151 / 3 = 50. The deadline is checked before each attempt, and
// passing it discards the times gathered so far.
int PingServers::TcpPingServer(const std::string& uri, const CancellationToken& cancel, int port) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    int sum = 0;
    for (int successes = 0; successes < 3;) {
        if (cancel.IsCancelled()) {
            return INT_MAX;
        }
        if (Clock::now() - start > std::chrono::milliseconds(GiveUpMilliseconds)) {
            return GiveUpMilliseconds;
        }
        const auto attempt = Clock::now();
        try {
            TcpStream::Connect(uri, static_cast<std::uint16_t>(port), cancel, 5)->Close();
            sum +=
                static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - attempt).count());
            ++successes;
        } catch (const SocketError& error) {
            // An unresolved name is recognised by the start of the error's text, so this must
            // match the wording of TcpStream. Other socket errors fall through to the pause and
            // are tried again.
            if (std::string_view(error.what()).starts_with("Cannot resolve")) {
                return INT_MAX;
            }
        } catch (const OperationCancelled&) {
            return INT_MAX;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return sum / 3;
}

void PingServers::TryPing() {
    if (_thread) {
        return;
    }
    // Update must be enabled again here, since it is what notices the end of the measurement and
    // it switches itself off afterwards.
    SetEnabled(true);
    _runningTime = 0;
    _state->Finished = false;
    _thread = std::make_unique<std::thread>(
        PingRelayServers, _state,
        std::vector<RelayServerDescription>(_config->RelayServers.begin(), _config->RelayServers.end()),
        _cancellation.Token());
}

void PingServers::PingRelayServers(const std::shared_ptr<State>& state,
                                   const std::vector<RelayServerDescription>& servers,
                                   const CancellationToken& cancel) {
    // Measuring fills a local list without the lock, so readers of the table are not held up by
    // slow connects.
    std::vector<std::pair<RelayServerDescription, int>> results;
    for (const RelayServerDescription& server : servers) {
        results.emplace_back(server, TcpPingServer(server.Uri, cancel));
    }
    const std::scoped_lock lock(state->Mutex);
    // Known servers are overwritten and new ones appended, so times from an earlier measurement
    // stay readable until the next one replaces them.
    for (auto& [server, time] : results) {
        const auto found =
            std::ranges::find_if(state->PingTime, [&](const auto& entry) { return SameServer(entry.first, server); });
        if (found != state->PingTime.end()) {
            found->second = time;
        } else {
            state->PingTime.emplace_back(server, time);
        }
    }
    state->Finished = true;
}

// Unresolved servers take part with the largest int: they lose to any measured time, but if all
// are unresolved the first of them is still returned.
std::optional<RelayServerDescription> PingServers::GetFastestServer() const {
    const std::scoped_lock lock(_state->Mutex);
    const auto fastest =
        std::ranges::min_element(_state->PingTime, {}, &std::pair<RelayServerDescription, int>::second);
    return fastest == _state->PingTime.end() ? std::nullopt : std::optional(fastest->first);
}

int PingServers::GetServerResponseTime(const RelayServerDescription& server) const {
    const std::scoped_lock lock(_state->Mutex);
    const auto found =
        std::ranges::find_if(_state->PingTime, [&](const auto& entry) { return SameServer(entry.first, server); });
    return found == _state->PingTime.end() ? UnmeasuredMilliseconds : found->second;
}

void PingServers::Update() {
    _runningTime += Time::Delta();
    if (_runningTime > TimeoutSeconds) {
        // The slow measurement may still finish; its results count all the same.
        SetEnabled(false);
        // The thread has to be moved out before TryPing, which returns at once while _thread is
        // set.
        _abandoned.push_back(std::move(_thread));
        TryPing();
        return;
    }
    if (_state->Finished.load()) {
        SetEnabled(false);
        if (_thread) {
            _thread->join();
            _thread.reset();
        }
        if (auto fastest = GetFastestServer()) {
            _chosen = std::move(fastest);
        }
        // GetFastestServer takes this same non-recursive mutex, so the lock may be taken only
        // after that call.
        const std::scoped_lock lock(_state->Mutex);
        OrderedMap<int> times;
        for (const auto& [server, time] : _state->PingTime) {
            times[server.Uri] = time;
        }
        Console::Info("{}", ToJson(times));
    }
}

void PingServers::ShowConnectionProblem() {
    GenericMessageBoxScreen::Show(
        {.Caption = _localization->Get("SystemConnectionProblemCaption"),
         .Description = _localization->Get("SystemConnectionProblemDescription") + "\nPinging the servers failed.",
         .ButtonALabel = _localization->Get("SystemConnectionProblemRetry"),
         .ButtonAAction = [this] { TryPing(); },
         .AutoHide = false,
         .ShowIdentity = true});
}

void NetworkStatsOverlay::Update() {
    auto& network = net::Network::Current();
    const Handle<net::Connection> server = network.IsClient() ? network.Server() : nullptr;
    if (!server) {
        return;
    }
    _panel.Begin({10, 10}, {300, 90});
    _panel.Text("Ping: " + std::to_string(server->PingNetwork()));
    _panel.Text("Bandwidth Out (kbps): " + std::to_string(server->BitsPerSecondOut() / 1000));
    _panel.Text("Bandwidth In (kbps): " + std::to_string(server->BitsPerSecondIn() / 1000));
}

} // namespace kovar
