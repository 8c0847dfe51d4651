/*
 * Drives the sidecar's requests from Update, with one member or list for each kind. Connect
 * repeats short attempts until one succeeds or the time is up, and success starts the health
 * pings. The watch collects received text in _watchBuffer, and ReadWatch turns each full line into
 * a GameServer for _onUpdate. Ready calls wait in _calls for their answer, while OnApplicationQuit
 * alone looks at the shutdown request. BaseUrl has to be set before the first request, which Wake
 * sees to if it is empty.
 */
#include "engine/services/agones_sdk.h"

#include "engine/core/console.h"
#include "engine/io/json_node.h"
#include "engine/io/json_record.h"
#include "engine/scene/time.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace kovar {
namespace {

constexpr float RetrySeconds = 0.5f;
constexpr std::size_t MaxWatchLine = 1 << 20;

int PortNumber(const JsonNode& node) {
    // 64-bit integers come as strings, and a port is small enough for either form.
    try {
        // stoi throws on empty text, on text that does not start with a number and on values
        // beyond int. All become the SerializationError that ReadWatch catches.
        return std::stoi(node.Text);
    } catch (const std::exception&) {
        throw SerializationError("A port is not a number: " + node.Text);
    }
}

} // namespace

void AgonesSdk::Wake() {
    if (BaseUrl.empty()) {
        const char* port = std::getenv("AGONES_SDK_HTTP_PORT");
        // A variable that is set but empty counts as unset.
        BaseUrl = std::string("http://localhost:") + (port && *port ? port : "9358");
    }
}

AgonesSdk::GameServer AgonesSdk::ParseGameServer(std::string_view json) {
    return ReadGameServer(JsonNode::Parse(json));
}

AgonesSdk::GameServer AgonesSdk::ReadGameServer(const JsonNode& record) {
    if (record.Kind != JsonNode::Kinds::Object) {
        throw SerializationError("A game-server record is an object");
    }
    GameServer server;
    server.Text = JsonText(record);
    for (const JsonNode& label : record["object_meta"]["labels"].Children) {
        server.Labels.emplace_back(label.Name, label.Text);
    }
    const JsonNode& status = record["status"];
    server.State = status["state"].Text;
    server.Address = status["address"].Text;
    for (const JsonNode& port : status["ports"].Children) {
        server.Ports.push_back({port["name"].Text, PortNumber(port["port"])});
    }
    return server;
}

std::unique_ptr<HttpRequest> AgonesSdk::Post(std::string_view path) const {
    return std::make_unique<HttpRequest>(HttpOptions{.Url = BaseUrl + std::string(path),
                                                     .Method = HttpMethod::Post,
                                                     .Headers = {{"Content-Type", "application/json"}},
                                                     .Body = "{}",
                                                     .TimeoutSeconds = 10,
                                                     .ConnectTimeoutSeconds = 2});
}

void AgonesSdk::Connect(Result done) {
    _connectDone = std::move(done);
    _connectStarted = Time::Real();
    StartConnectAttempt();
}

void AgonesSdk::StartConnectAttempt() {
    _connectAttempt = std::make_unique<HttpRequest>(
        HttpOptions{.Url = BaseUrl + "/gameserver", .TimeoutSeconds = 2, .ConnectTimeoutSeconds = 1});
}

void AgonesSdk::WatchGameServer(std::function<void(const GameServer&)> onUpdate) {
    _onUpdate = std::move(onUpdate);
    StartWatch();
}

void AgonesSdk::StartWatch() {
    // Half a line left from a stream that was cut would otherwise be joined to the first line of
    // the new one.
    _watchBuffer.clear();
    _watch = std::make_unique<HttpRequest>(
        HttpOptions{.Url = BaseUrl + "/watch/gameserver", .TimeoutSeconds = 0, .ConnectTimeoutSeconds = 2});
}

void AgonesSdk::Ready(Result done) {
    _calls.push_back({Post("/ready"), std::move(done)});
}

void AgonesSdk::Shutdown() {
    _shutdown = Post("/shutdown");
}

void AgonesSdk::Update() {
    const double now = Time::Real();

    if (_connectAttempt && _connectAttempt->IsDone()) {
        const bool reached = _connectAttempt->State() == HttpState::Finished && _connectAttempt->Response().IsSuccess();
        _connectAttempt.reset();
        // The limit is checked only when an attempt ends. With 10 s allowed and 2 s per attempt,
        // one begun at 9.8 s can delay the answer to about 11.8 s.
        if (reached || now - _connectStarted >= ConnectSeconds) {
            _connected = reached;
            // Makes the first ping due in this same Update.
            _nextHealth = now;
            // The member is cleared before the call, so that the callback may call Connect again;
            // a reset afterwards would wipe out the new callback.
            auto done = std::move(*_connectDone);
            _connectDone.reset();
            done(reached);
        } else {
            _nextConnectAttempt = now + RetrySeconds;
        }
    }
    // _connectDone holds a value only while the outcome is open, so this ends with success or with
    // the time limit.
    if (_connectDone && !_connectAttempt && now >= _nextConnectAttempt) {
        StartConnectAttempt();
    }

    // A new ping waits for the last one to end, so they never overlap. One without an answer can
    // hold back the next until its 10 s timeout.
    if (_connected && now >= _nextHealth && (!_health || _health->IsDone())) {
        _health = Post("/health");
        _nextHealth = now + HealthPeriodSeconds;
    }

    if (_watch) {
        // Read before the IsDone check, since the reset drops whatever the request still holds.
        ReadWatch();
        if (_watch->IsDone()) {
            // A dying sidecar cuts the stream; look again a little later.
            _watch.reset();
            _nextWatch = now + RetrySeconds;
        }
    } else if (_onUpdate && now >= _nextWatch) {
        StartWatch();
    }

    for (std::size_t i = 0; i < _calls.size();) {
        // The index moves on only past calls still under way; after an erase the next call is
        // already at i.
        if (!_calls[i].Request->IsDone()) {
            ++i;
            continue;
        }
        // The call leaves the list before its callback runs, because the callback may call Ready
        // and so make _calls reallocate.
        Call call = std::move(_calls[i]);
        _calls.erase(_calls.begin() + static_cast<std::ptrdiff_t>(i));
        call.Done(call.Request->State() == HttpState::Finished && call.Request->Response().IsSuccess());
    }
}

void AgonesSdk::ReadWatch() {
    _watchBuffer += _watch->TakeReceived();
    // Text may arrive cut anywhere. Of one full line and the start of a second, the first is
    // handled now and the rest waits for a later frame.
    for (auto end = _watchBuffer.find('\n'); end != std::string::npos; end = _watchBuffer.find('\n')) {
        const std::string line = _watchBuffer.substr(0, end);
        // Removed before parsing, so that an unreadable line is not met again.
        _watchBuffer.erase(0, end + 1);
        if (line.find_first_not_of(" \r\t") == std::string::npos) {
            continue;
        }
        try {
            // The stream wraps each record in "result"; ParseGameServer takes the bare record.
            const GameServer server = ReadGameServer(JsonNode::Parse(line)["result"]);
            _onUpdate(server);
        } catch (const SerializationError& error) {
            Console::Warning("An unreadable game-server record was ignored: {}", error.what());
        }
    }
    // Only an unfinished line is left here. The limit, 1048576 bytes, keeps a stream without line
    // ends from filling the memory.
    if (_watchBuffer.size() > MaxWatchLine) {
        Console::Warning("A game-server record over {} bytes was ignored", MaxWatchLine);
        _watchBuffer.clear();
    }
}

void AgonesSdk::OnApplicationQuit() {
    if (!_shutdown) {
        return;
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(int(ShutdownWaitSeconds * 1000));
    // The request goes on in the background, so sleeping is enough. Looking every 5 ms lets an
    // early answer end the wait well before the full second.
    while (!_shutdown->IsDone() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

} // namespace kovar
