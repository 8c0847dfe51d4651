/*
 * Answers the client's HTTP calls from within the test engine's frames. The server hands each
 * request to Await, which queues it and blocks on a future until ServeWaiting, run in the Input
 * phase, or Shut fulfils the promise. Serve checks the signature, decodes the envelope, lets
 * Intercept or Dispatch fill in an Answer, and packs it. The queue and the stopping flag pass
 * between threads, so both are guarded by _mutex.
 */
#include "support/stand_in_backend.h"

#include "engine/io/files.h"
#include "engine/io/json_record.h"
#include "engine/io/message_pack.h"
#include "engine/scene/time.h"
#include "metaclient/contract/message_coder.h"
#include "sharedlogic/core/default_state_factory.h"
#include "sharedlogic/shared_logic_core.h"
#include "support/free_port.h"
#include "support/shipped_definitions.h"
#include "support/test_engine.h"

#include <httplib.h>

#include <future>

namespace kovar {

using enum S::ResponseCode;

// A request that waits for its answer. An empty optional releases the waiting call without one.
struct StandInBackend::Exchange {
    HttpServer::Request Request;
    std::promise<std::optional<HttpResponse>> Response;
};

// The port is chosen once here and not in Start, so a configuration made by ClientConfig still
// leads here after Stop and Start.
StandInBackend::StandInBackend()
    : _port(FreePort()), _authKey(JsonNode::Parse(Files::Read(ShippedAssetsFolder() / "config.json"))["AuthKey"].Text),
      _definitions(ShippedDefinitions()) {
    Start();
}

StandInBackend::~StandInBackend() {
    Shut(false); // the engines that it served may be gone
}

void StandInBackend::Start() {
    // Cleared before the server exists, or Await would turn its first calls away.
    _isStopping = false;
    // One call a connection, so that Stop need not wait for an idle one to time out.
    _server.emplace([this](const HttpServer::Request& request) { return Await(request); }, _port,
                    [](httplib::Server& server) { server.set_keep_alive_max_count(1); });
}

void StandInBackend::Stop() {
    Shut(true);
}

// The order matters: the flag keeps new calls out of the queue, the loop releases those that wait,
// and only then does the server go. Were it destroyed first, it would wait for calls that are
// still blocked in Await. The lock is released before that, because a call just entering Await
// needs it to see the flag.
void StandInBackend::Shut(bool finishCalls) {
    {
        const std::scoped_lock lock(_mutex);
        _isStopping = true;
        // The queue is emptied as it is taken, so no promise is fulfilled twice, which would
        // throw.
        for (const auto& exchange : std::exchange(_waiting, {})) {
            exchange->Response.set_value(finishCalls ? std::optional(Serve(exchange->Request)) : std::nullopt);
        }
    }
    _server.reset();
}

void StandInBackend::ServeIn(TestEngine& engine) {
    // Calls are answered only as frames run, so a test must keep running frames while it waits for
    // an answer.
    engine.On(FramePhase::Input).Subscribe(this, &StandInBackend::ServeWaiting);
}

std::string StandInBackend::ClientConfig(bool offlineEnabled, std::string_view more) const {
    // Doubled braces are literal ones to fmt. With `more` as `, "A": 1` the text ends in `, "A":
    // 1}`.
    return fmt::format(
        R"({{"UseLocalState": false, "EnableOfflineSharedLogic": {}, "DynamicURL": "http://127.0.0.1:{}"{}}})",
        offlineEnabled, _port, more);
}

int StandInBackend::CountOf(std::string_view method) const {
    return static_cast<int>(std::ranges::count(Calls, method, &Call::Method));
}

// Hashes the stored bytes after decoding them anew. Throws std::out_of_range for a player without
// a profile.
int StandInBackend::HashOf(Guid player) {
    return SharedLogicCore(FromMessagePack<std::shared_ptr<S::UserProfile>>(Profiles.at(player)), *_definitions)
        .GetStateControlHash();
}

std::optional<HttpResponse> StandInBackend::Await(const HttpServer::Request& request) {
    std::future<std::optional<HttpResponse>> response;
    {
        const std::scoped_lock lock(_mutex);
        // Tested under the same lock that guards the queue, so nothing can join it after Shut has
        // emptied it.
        if (_isStopping) {
            return std::nullopt;
        }
        response = _waiting.emplace_back(std::make_shared<Exchange>(request))->Response.get_future();
    }
    // Waits without the lock, which ServeWaiting needs in order to answer.
    return response.get();
}

void StandInBackend::ServeWaiting() {
    const std::scoped_lock lock(_mutex);
    for (const auto& exchange : std::exchange(_waiting, {})) {
        exchange->Response.set_value(Serve(exchange->Request));
    }
}

HttpResponse StandInBackend::Serve(const HttpServer::Request& request) {
    // Starts as a success; later steps overwrite the code when they refuse the call.
    Answer answer{.Response = {.ResponseCode = OK, .Timestamp = Time::UtcNow()}};
    if (MessageCoder(_authKey).CheckSignature(AsBytes(request.Body))) {
        const auto envelope = FromMessagePack<S::DataCollection>(MessageCoder::GetData(AsBytes(request.Body)));
        // Drops the leading slash: "/SyncTime" becomes "SyncTime".
        const Call call{request.Target.substr(1), FromMessagePack<S::Request>(envelope.Request.value()), envelope};
        // Recorded before Intercept runs, so calls that it takes over are counted too.
        Calls.push_back(call);
        answer.Response.SessionId = call.Header.SessionId;
        // When Intercept returns true, Dispatch is skipped, but Tamper still runs.
        if (!Intercept || !Intercept(call, answer)) {
            Dispatch(call, answer);
        }
        if (Tamper) {
            Tamper(call, answer);
        }
    } else {
        answer.Response.ResponseCode = BAD_SIGNATURE;
    }
    // The response is packed on its own and then placed in the envelope as bytes, the same two
    // layers that a request has. A refusal also goes out with HTTP status 200, its code inside the
    // body.
    const Bytes body =
        ToMessagePack(S::DataCollection{.Response = ToMessagePack(answer.Response), .Data = answer.Data});
    return answer.Raw.value_or(HttpResponse{200, {}, std::string(AsText(body))});
}

// Login and time come before the session check, since a new client has no session yet. Each call
// needs both its method name and the matching part of the header; with a valid session, a name
// without its part ends as INCOMPLETE_REQUEST.
void StandInBackend::Dispatch(const Call& call, Answer& answer) {
    const Guid player = Guid::FromBytes(call.Header.UserId.value()).value();
    if (call.Method == "InitRequest" && call.Header.InitRequest) {
        LogIn(player.IsEmpty() ? Guid::New() : player, answer);
    } else if (call.Method == "SyncTime" && call.Header.SyncTime) {
        // Every answer carries the time.
    } else if (!_sessions.contains(player) || _sessions[player] != call.Header.SessionId) {
        // Every login raises the player's session number, so after a second login calls from
        // session 1 are refused and those from session 2 pass.
        answer.Response.ResponseCode = WRONG_SESSION;
    } else if (call.Method == "ProcessCommandsBatchRequest" && call.Header.ProcessCommandsBatchRequest) {
        RunBatch(player, call, answer);
    } else if (call.Method == "SetFacebookId" && call.Header.SetFacebookIdRequest) {
        BindAccount(player, *call.Header.SetFacebookIdRequest, answer);
    } else if (call.Method == "GetProfileByFacebookId" && call.Header.GetProfileByFacebookIdRequest) {
        FindProfile(*call.Header.GetProfileByFacebookIdRequest, answer);
    } else {
        answer.Response.ResponseCode = INCOMPLETE_REQUEST;
    }
    // RunBatch stores nothing when it fails, so this is the profile as it was before the refused
    // call.
    if (answer.Response.ResponseCode != OK && Profiles.contains(player)) {
        answer.Response.ActualUserProfile = Profiles[player];
    }
}

void StandInBackend::LogIn(Guid player, Answer& answer) {
    // Leaves an existing profile as it is; the default state is only for a player not seen before.
    Profiles.try_emplace(player, ToMessagePack(DefaultStateFactory().MakeDefaultState(player)));
    answer.Data = Profiles[player];
    answer.Response.PlayerId = player.ToBytes();
    answer.Response.ShortId = 1000 + static_cast<int>(Profiles.size());
    answer.Response.SessionId = ++_sessions[player];
    answer.Response.Token = Md5::MD5byteArray(player.ToBytes());
}

// Runs the batch on a copy decoded from the stored profile. The early returns leave Profiles and
// CommandsRun untouched, so a batch counts as a whole or not at all.
void StandInBackend::RunBatch(Guid player, const Call& call, Answer& answer) {
    const auto batch = FromMessagePack<CommandBatch>(call.Envelope.Data.value());
    SharedLogicCore logic(FromMessagePack<std::shared_ptr<S::UserProfile>>(Profiles[player]), *_definitions);
    const int serialBefore = logic.CommandSerialNumber();
    try {
        logic.ApplyCommands(batch.commandsList);
    } catch (const SharedLogicException& error) {
        const bool isGap = error.ExceptionType == SharedLogicExceptionType::LOST_COMMANDS;
        // Every other kind of SharedLogicException is reported as a wrong order.
        answer.Response.ResponseCode = isGap ? LOST_COMMANDS : WRONG_COMMAND_ORDER;
        return;
    } catch (const std::exception& error) {
        answer.Response.ResponseCode = UNKNOWN_SHARED_LOGIC_EXCEPTION;
        answer.Response.ServerStackTrace = error.what();
        return;
    }
    // Compared once, after the whole batch. On a mismatch the server's state goes back as JSON, to
    // be compared with the client's.
    if (logic.GetStateControlHash() != call.Header.ProcessCommandsBatchRequest->hashCode) {
        answer.Response.ResponseCode = HASH_CHECK_FAILED;
        answer.Response.DebugInfo = ToJson(S::HashMismatchInfo{.Server = logic.StateInJson()});
        return;
    }
    // If the serial number went from 7 to 10, this records 8, 9 and 10.
    for (int serial = serialBefore + 1; serial <= logic.CommandSerialNumber(); ++serial) {
        CommandsRun.push_back(serial);
    }
    Profiles[player] = logic.SerializedState();
}

void StandInBackend::BindAccount(Guid player, const S::SetFacebookIdRequest& request, Answer& answer) {
    // An unknown account is added here with an empty owner, which counts as unbound. If the
    // account belongs to A and B asks without Forced, A stays the owner and B gets Success false
    // with A's id; with Forced, B takes it over.
    Guid& owner = Accounts[request.FacebookId.value()];
    if (owner.IsEmpty() || request.Forced) {
        owner = player;
    }
    answer.Data = ToMessagePack(S::SetFacebookIdResponse{.Success = owner == player, .NewPlayerId = owner.ToBytes()});
}

void StandInBackend::FindProfile(const S::GetProfileByFacebookIdRequest& request, Answer& answer) {
    using Code = S::GetProfileByFacebookIdCode;
    S::GetProfileByFacebookIdResponse found{.FacebookId = request.FacebookId};
    // Uses find, so that looking up an account does not create it. The outcome goes into
    // ResultCode, while the response code stays OK.
    if (const auto account = Accounts.find(request.FacebookId.value()); account == Accounts.end()) {
        found.ResultCode = Code::FACEBOOK_ID_NOT_FOUND;
    } else if (!Profiles.contains(account->second)) {
        found.ResultCode = Code::USER_PROGRESS_NOT_FOUND;
    } else {
        found.Profile = Profiles[account->second];
    }
    answer.Data = ToMessagePack(found);
}

} // namespace kovar
