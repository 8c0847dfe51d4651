/*
 * Sends calls to the backend and repeats each until an acceptable answer arrives. SendRequest only
 * puts an item in a list; Tick, run by the update provider, moves the first ordinary item and all
 * the async ones on by one step. A step starts an attempt, waits for it, reads its answer or
 * records a failure and sets the time of the next try. An accepted answer may bring new
 * definitions, and then goes to the OK handlers or to OnFailed. Player ids are read from the store
 * on first use and cached.
 */
#include "metaclient/backend/request_queue.h"

#include "engine/core/console.h"
#include "engine/core/strings.h"
#include "engine/io/files.h"
#include "engine/io/message_pack.h"
#include "engine/scene/platform.h"
#include "engine/scene/time.h"
#include "engine/services/device.h"
#include "foundation/config/config.h"
#include "foundation/updates/update_provider.h"
#include "metaclient/contract/message_coder.h"
#include "metaclient/storage/storage.h"

namespace kovar {
namespace {

// Reads the whole log, adds one body and writes it all back, so the cost grows with the file. An
// error is only a warning, and the call itself still goes out.
void AppendToRequestLog(const Bytes& body) {
    const std::filesystem::path path = Platform::Current().DataFolder / "requests.bin";
    try {
        S::BenchmarkRequest log;
        if (std::filesystem::exists(path)) {
            log = FromMessagePack<S::BenchmarkRequest>(AsBytes(Files::Read(path)));
        }
        log.SerializedRequest.value().push_back(body);
        Files::WriteAtomically(path, AsText(ToMessagePack(log)));
    } catch (const std::exception& error) {
        Console::Warning("Can't write {}: {}", path.string(), error.what());
    }
}

} // namespace

RequestQueue::RequestQueue() {
    // Comes before BuildUp so that the store is ready when the dependencies are resolved. The
    // member _definitionsUpdater was constructed before this body and has already tried the saved
    // definitions.
    StorageInitializer::TryInitStorage();
    BuildUp();
    _updateProvider->OnUpdate.Subscribe(this, &RequestQueue::Tick);
    SharedLogicCrc = _config->SharedConfig.value_or(SharedConfig()).SharedLogicCrc;
}

RequestQueue::Item RequestQueue::SendRequest(std::string method, S::Request header,
                                             RequestQueueItem::Callback onComplete, NullableBytes data,
                                             NullableBytes state, bool async) {
    if (_config->UseLocalState) {
        Console::Warning("Send request is not allowed in offline mode");
        // No item is queued, so `onComplete` will not run. Callers have to be ready for the null.
        return nullptr;
    }
    // These four values are fixed when the call is queued. The player id and the session are
    // filled in by RunAttempt, since an earlier call's answer may still change them.
    header.DeviceUniqueId = DeviceId();
    header.NetworkId = NetworkType();
    // The cast keeps the bits, so a checksum above the int range goes out as a negative number:
    // 0xFFFFFFFF becomes -1.
    header.SharedLogicVersion = static_cast<int>(SharedLogicCrc);
    header.DefsVersion = _definitionsUpdater.DefinitionsVersion;
    return (async ? _asyncRequests : _requests)
        .emplace_back(std::make_shared<RequestQueueItem>(RequestQueueItem{
            std::move(method), std::move(header), std::move(data), std::move(state), std::move(onComplete)}));
}

void RequestQueue::SendRequestSerialized(std::string method, Bytes postData, RequestQueueItem::Callback onComplete) {
    // With no Header set, RunAttempt neither rebuilds nor signs the body, so `postData` must be
    // complete. The caller gets no item back and so has nothing to cancel with.
    _requests.push_back(std::make_shared<RequestQueueItem>(RequestQueueItem{
        .Method = std::move(method), .OnComplete = std::move(onComplete), .PostData = std::move(postData)}));
}

void RequestQueue::CancelRequest(const Item& item) {
    // Drops the transfer under way. `item` must not be null, which is what SendRequest returns in
    // local-state mode.
    item->Loader.reset();
    std::erase(_requests, Item(item)); // a copy, since `item` may be the list's own
}

void RequestQueue::Freeze() {
    // The flag stops a Tick that is already going through its items, and Dispose keeps further
    // ones from coming.
    _frozen = true;
    Dispose();
}

void RequestQueue::TryToConnectImmediately() {
    if (!_requests.empty()) {
        _requests.front()->NextAttemptTimestamp = Time::Real() + RetryDelay;
    }
}

void RequestQueue::ClearAllRequests() {
    Console::Error("That method is obsolete");
}

void RequestQueue::Dispose() {
    if (_updateProvider) {
        _updateProvider->OnUpdate.Unsubscribe(this);
    }
}

Guid RequestQueue::PlayerId() {
    return KnownIds().Player;
}

int RequestQueue::ShortId() {
    return KnownIds().Short;
}

void RequestQueue::SetPlayerId(Guid id) {
    // The cache changes before the store does. If the write throws, the new id still holds for the
    // rest of this run.
    StoredIds().Player = id;
    _storage->SetString(PreferenceKeys::PlayerIdKey, id.ToString());
}

void RequestQueue::SetShortId(int id) {
    StoredIds().Short = id;
    _storage->SetString(PreferenceKeys::PlayerShortIdKey, std::to_string(id));
}

std::string RequestQueue::DeviceId() {
    const Platform& platform = Platform::Current();
    // In the editor the assets folder is part of the id, so two project folders on one machine
    // count as two devices.
    return (platform.IsEditor ? platform.AssetsFolder.string() : "") + Device::UniqueId();
}

S::NetworkType RequestQueue::NetworkType() {
    switch (Device::OperatingSystem) {
    case Device::System::Android: return S::NetworkType::ANDROID_NETWORK;
    case Device::System::Ios: return S::NetworkType::IOS_NETWORK;
    default: return S::NetworkType::UNDEFINED_NETWORK;
    }
}

RequestQueue::Ids& RequestQueue::StoredIds() {
    // The cache is filled only when both reads succeed. After a throw it stays empty, and the next
    // call tries the store again. A missing or malformed string is no error: it gives an empty id,
    // or 0.
    if (!_ids) {
        if (!_storage) {
            throw StorageError("There is no local store");
        }
        _ids = Ids{Guid::Parse(_storage->GetString(PreferenceKeys::PlayerIdKey, "")).value_or(Guid()),
                   Strings::ParseInt(_storage->GetString(PreferenceKeys::PlayerShortIdKey, "")).value_or(0)};
    }
    return *_ids;
}

RequestQueue::Ids RequestQueue::KnownIds() {
    try {
        // Returns a copy, so callers cannot change the cache by accident. RunAttempt calls
        // StoredIds directly because it must tell an unreadable store from a missing id.
        return StoredIds();
    } catch (const StorageError&) {
        return {};
    }
}

void RequestQueue::Tick() {
    // Handlers send and cancel calls, the one being processed included, so this works on a list of its own.
    std::vector<Item> due = _asyncRequests;
    // Only the front item takes part, which is what keeps ordinary calls in order: the second is
    // not started while the first is in the list.
    if (!_requests.empty()) {
        due.push_back(_requests.front());
    }
    for (const Item& item : due) {
        if (_frozen) {
            Console::Warning("Request queue was frozen");
            return;
        }
        // A handler of an earlier item in this loop may have cancelled this one. It is then in
        // neither list, though `due` still keeps it alive.
        const bool isCancelled = std::ranges::count(_requests, item) + std::ranges::count(_asyncRequests, item) == 0;
        if (!isCancelled) {
            Process(*item);
        }
        if (item->Finished) {
            // Removed by identity, not from the front, since handlers may have changed the list
            // meanwhile. The next ordinary call was not in `due`, so it starts on the following
            // tick.
            std::erase(_requests, item);
            std::erase(_asyncRequests, item);
        }
    }
}

void RequestQueue::Process(RequestQueueItem& item) {
    // Still waiting after a failure. The time starts at 0, so a new item goes straight on to its
    // first attempt.
    if (item.NextAttemptTimestamp > Time::Real()) {
        return;
    }
    const auto failWith = [&](Failure failure, std::string_view reason) {
        // The text is built before FailAttempt raises the count, so the first failure is logged as
        // attempt 0.
        FailAttempt(item, failure, fmt::format("Can't process request: {} Attemp: {}", reason, item.FailureCount));
    };
    if (!item.Loader) {
        try {
            RunAttempt(item);
        } catch (const std::exception& error) {
            // Covers what RunAttempt throws, such as StorageError for an unreadable store. The
            // call is tried again like any other failure.
            failWith(Failure::Critical, error.what());
        }
    } else if (item.Loader->State() == HttpState::Finished) { // before the time-out: the game may have been asleep
        // The loader is moved out first, so the answer stays valid while it is read even if a
        // handler cancels this call and resets item.Loader.
        const std::optional<HttpRequest> loader = std::exchange(item.Loader, std::nullopt);
        ReadAnswer(item, loader->Response());
    } else if (Time::Real() - item.LoadingBeginTimestamp > ConnectionTimeout) {
        failWith(Failure::OutOfReach, "Connection timeout.");
    } else if (item.Loader->IsDone() && item.Loader->State() != HttpState::Finished) {
        failWith(Failure::OutOfReach, item.Loader->Error());
    }
}

void RequestQueue::RunAttempt(RequestQueueItem& item) {
    // Set on the first attempt only; retries keep that time.
    if (!item.SendTimstamp) {
        item.SendTimstamp = Time::UtcNow();
    }
    // Built anew for each attempt, so a call that was queued before the player had an id carries
    // the one received since, and the current session. The header is packed by itself, placed in
    // the envelope as bytes, and the packed envelope is then signed.
    if (item.Header) {
        // Not PlayerId(): calling without an id that is merely unreadable would get the player a new profile.
        item.Header->UserId = StoredIds().Player.ToBytes();
        item.Header->SessionId = SessionId;
        const S::DataCollection envelope{
            .Request = ToMessagePack(*item.Header), .Data = item.Data, .State = item.State};
        item.PostData = MessageCoder(_config->AuthKey).AddSignature(ToMessagePack(envelope));
    }
    // Comes after signing, so the log holds the very bytes that are sent, once for each attempt.
    if (_config->DebugWriteRequestsOnDisk) {
        AppendToRequestLog(item.PostData);
    }
    // The body is copied, because a call without a Header needs its PostData again for a retry.
    item.Loader.emplace(HttpOptions{.Url = _config->DynamicURL + "/" + item.Method,
                                    .Method = HttpMethod::Post,
                                    .Body = std::string(AsText(item.PostData))});
    item.LoadingBeginTimestamp = Time::Real();
}

void RequestQueue::FailAttempt(RequestQueueItem& item, Failure failure, const std::string& text) {
    Console::Write(failure == Failure::Critical ? LogType::Error : LogType::Info, text);
    // Without a loader, Process starts a new attempt once the delay is over. The item stays in its
    // list, so an ordinary call that keeps failing holds back those behind it.
    item.Loader.reset();
    item.NextAttemptTimestamp = Time::Real() + RetryDelay;
    // The count is not reset between attempts. With nothing but time-outs, attempts begin at about
    // 0, 16 and 32 seconds, and the third failure, the first to raise an event, comes at about 47.
    if (++item.FailureCount >= MaxAttempsToWarning) {
        const bool canGoOn = _config->EnableOfflineSharedLogic && failure == Failure::OutOfReach;
        (canGoOn ? OnConnectionWarning : OnConnectionProblem).RaiseGuarded(text);
    }
}

void RequestQueue::ReadAnswer(RequestQueueItem& item, const HttpResponse& answer) {
    // A status other than 200, a body that cannot be decoded and a bad signature all lead to
    // another attempt. Any other answer ends the call, even if its code reports an error.
    if (answer.Status != 200) {
        constexpr size_t longestExcerpt = 200;
        FailAttempt(item, Failure::Critical,
                    fmt::format("Server return wrong response code: {} with message: {}", answer.Status,
                                answer.Body.substr(0, longestExcerpt)));
        return;
    }
    S::DataCollection envelope;
    S::Response response;
    try {
        envelope = FromMessagePack<S::DataCollection>(AsBytes(answer.Body));
        const auto header = FromMessagePack<std::optional<S::Response>>(envelope.Response.value_or(Bytes()));
        // An answer that decodes but holds no response is treated like broken data and retried.
        if (!header) {
            throw SerializationError("The answer has no response");
        }
        response = *header;
    } catch (const SerializationError& error) {
        FailAttempt(item, Failure::Critical,
                    fmt::format("Can't process request - broken data: {} Attemp: {}", error.what(), item.FailureCount));
        return;
    }
    if (response.ResponseCode == S::ResponseCode::BAD_SIGNATURE) {
        FailAttempt(item, Failure::Critical,
                    fmt::format("Can't process request - bad signature. Attemp: {}", item.FailureCount));
        return;
    }

    // Set before any handler runs, so Tick removes the call whatever the handlers do.
    item.Finished = true;
    // Done for error answers too, and before the handlers, so those of the first answer already
    // see the new definitions.
    AdoptDefinitions(response);
    if (response.ResponseCode == S::ResponseCode::OK) {
        Succeed(item, response, envelope);
    } else {
        Fail(response);
    }
}

void RequestQueue::AdoptDefinitions(const S::Response& response) {
    // The first accepted answer uses up the flag, even if it brings no definitions. Only that
    // answer can change definitions during the run. Say the client has 12: a first answer with 13
    // is saved and applied. A later one with 14 is saved and announced, but the calls that follow
    // still claim 13.
    const bool isFirstRequest = std::exchange(_isFirstRequest, false);
    if (!response.DefsData || !_definitionsUpdater.IsDefsNewer(*response.DefsData)) {
        return;
    }
    DefinitionsUpdater::SaveDefinitions(*response.DefsData);
    if (isFirstRequest) {
        _definitionsUpdater.TryUpdateDefinitions(*response.DefsData);
    } else {
        OnDefUpdate.RaiseGuarded(*response.DefsData);
    }
}

void RequestQueue::Succeed(const RequestQueueItem& item, const S::Response& response,
                           const S::DataCollection& envelope) {
    // The next attempt of any call with a Header sends this session, including calls queued
    // earlier.
    SessionId = response.SessionId;
    // Missing or malformed bytes give an empty id, which leaves the stored one as it is.
    const Guid playerId = Guid::FromBytes(response.PlayerId.value_or(Bytes())).value_or(Guid());
    if (!playerId.IsEmpty() && !DisableWritePlayerIdFromResponse) {
        // Guarded, so a store that fails does not keep the answer from the handlers below.
        Guarded([&] { SetPlayerId(playerId); });
    }
    if (response.ShortId > 0) {
        Guarded([&] { SetShortId(response.ShortId); });
        Console::Info("SHORT ID: {}", response.ShortId);
    }
    // One try block covers both, so if a subscriber's exception gets out of Raise, the call's own
    // callback is skipped. The call counts as finished all the same.
    try {
        OnComplete.Raise(response, envelope);
        if (item.OnComplete) {
            item.OnComplete(response, envelope);
        }
    } catch (const std::exception& error) {
        Console::Error(
            "Error in processing request '{}' - exception in OnComplete(...) event, check subscribers code {}",
            item.Method, error.what());
    }
}

void RequestQueue::Fail(const S::Response& response) {
    // A wrong serial number gets this fixed text; other codes are reported with their name and the
    // server's trace.
    std::string error = "Can't process request: wrong request serial number";
    std::string details;
    if (response.ResponseCode != S::ResponseCode::WRONG_REQUEST_SERIAL_NUMBER) {
        error = fmt::format("Can't process request - bad server response code: {} {}", EnumName(response.ResponseCode),
                            response.ServerStackTrace.value_or(""));
        details = response.DebugInfo.value_or("");
    }
    // DebugInfo goes to the log only. Listeners of OnFailed get the shorter text, and can read the
    // rest from the response. The call's own callback is not told.
    Console::Error("{}{}", error, details);
    OnFailed.RaiseGuarded(response, error);
}

} // namespace kovar
