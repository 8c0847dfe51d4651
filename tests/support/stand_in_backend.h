#pragma once

#include "engine/core/handle.h"
#include "metaclient/contract/envelope.h"
#include "metaclient/contract/request.h"
#include "sharedlogic/definitions/definitions.h"
#include "support/http_server.h"

#include <map>
#include <mutex>

namespace kovar {

class TestEngine;

/// The meta-game backend as the client expects it, on loopback: it checks signatures and sessions, replays batches on
/// the shared logic and compares hashes. Its players outlast Stop and Start.
///
/// Calls are answered on the test's thread, in the frames of each engine that is given to ServeIn.
class StandInBackend : public Tracked {
public:
    struct Call {
        std::string Method;
        S::Request Header;
        S::DataCollection Envelope;
    };

    struct Answer {
        S::Response Response;
        NullableBytes Data;
        /// Sent in place of the above.
        std::optional<HttpResponse> Raw;
    };

    StandInBackend();
    ~StandInBackend();

    void Start();
    /// Connections are refused until Start. Calls that have come are answered first.
    void Stop();
    void ServeIn(TestEngine& engine);
    /// A client configuration that leads here. `more` is further JSON members, each with a comma before it.
    std::string ClientConfig(bool offlineEnabled, std::string_view more = {}) const;

    /// Runs instead of the backend's own work while it is set; true if it has dealt with the call.
    std::function<bool(const Call&, Answer&)> Intercept;
    /// Runs after the backend's own work, and may spoil the answer.
    std::function<void(const Call&, Answer&)> Tamper;

    /// Every call whose signature was good, oldest first.
    std::vector<Call> Calls;
    /// The serial numbers of the commands that have really run, in order.
    std::vector<int> CommandsRun;
    /// Serialised, by player.
    std::map<Guid, Bytes> Profiles;
    /// The games-service accounts that are bound, and to whom.
    std::map<std::string, Guid> Accounts;

    int CountOf(std::string_view method) const;
    int HashOf(Guid player);

private:
    struct Exchange;

    void Shut(bool finishCalls);
    std::optional<HttpResponse> Await(const HttpServer::Request& request);
    void ServeWaiting();
    HttpResponse Serve(const HttpServer::Request& request);
    void Dispatch(const Call& call, Answer& answer);
    void LogIn(Guid player, Answer& answer);
    void RunBatch(Guid player, const Call& call, Answer& answer);
    void BindAccount(Guid player, const S::SetFacebookIdRequest& request, Answer& answer);
    void FindProfile(const S::GetProfileByFacebookIdRequest& request, Answer& answer);

    std::uint16_t _port;
    std::string _authKey;
    std::shared_ptr<Definitions> _definitions;
    std::map<Guid, std::int64_t> _sessions;
    std::mutex _mutex;
    std::vector<std::shared_ptr<Exchange>> _waiting;
    bool _isStopping = false;
    std::optional<HttpServer> _server;
};

} // namespace kovar
