#pragma once

#include "engine/core/event.h"
#include "engine/io/http.h"
#include "foundation/injection/dependency.h"
#include "foundation/updates/disposable_handler.h"
#include "metaclient/backend/definitions_updater.h"
#include "metaclient/backend/player_id_provider.h"
#include "metaclient/contract/request.h"

namespace kovar {

class IStorage;
class UpdateProvider;

/// Keys of the local store's signed strings.
namespace PreferenceKeys {
inline constexpr const char* PlayerIdKey = "PlayerId";
inline constexpr const char* PlayerShortIdKey = "ShortId";
} // namespace PreferenceKeys

/// One call to the backend.
struct RequestQueueItem {
    /// Hears of an OK answer only. It may run after whoever made it is gone, so let it capture handles.
    using Callback = std::function<void(const S::Response&, const S::DataCollection&)>;

    std::string Method;
    /// Empty for a call whose PostData is sent as it is.
    std::optional<S::Request> Header;
    NullableBytes Data;
    NullableBytes State;
    Callback OnComplete;

    /// The signed body of the current attempt.
    Bytes PostData;
    std::optional<HttpRequest> Loader;
    double LoadingBeginTimestamp = 0;
    double NextAttemptTimestamp = 0;
    std::optional<Ticks> SendTimstamp;
    int FailureCount = 0;
    /// An answer has been accepted, whatever its code.
    bool Finished = false;
};

/// The one road to the backend. Calls go one after another, and each is tried every second until it is answered.
class RequestQueue final : public Tracked, public Injectable, public IPlayerIdProvider, public IDisposable {
public:
    using Item = std::shared_ptr<RequestQueueItem>;

    static constexpr float ConnectionTimeout = 15;
    static constexpr int MaxAttempsToWarning = 3;
    static constexpr float RetryDelay = 1;

    RequestQueue();

    /// Newer definitions have been saved, too late to be used in this run.
    Event<const S::DefsData&> OnDefUpdate;
    /// An OK answer to any call, before the call's own callback.
    Event<const S::Response&, const S::DataCollection&> OnComplete;
    /// Any other answer, with the error's text. The call is not repeated.
    Event<const S::Response&, const std::string&> OnFailed;
    /// A call keeps failing: raised at its third failure and at each later one.
    Event<const std::string&> OnConnectionProblem;
    /// Instead of the above, if the game can go on offline and the backend is merely out of reach.
    Event<const std::string&> OnConnectionWarning;

    std::int64_t SessionId = 0;
    std::uint32_t SharedLogicCrc = 0;
    bool DisableWritePlayerIdFromResponse = false;

    /// Fills in who is calling. An `async` call does not wait for the others. Null in local-state mode.
    Item SendRequest(std::string method, S::Request header, RequestQueueItem::Callback onComplete,
                     NullableBytes data = {}, NullableBytes state = {}, bool async = false);
    void SendRequestSerialized(std::string method, Bytes postData, RequestQueueItem::Callback onComplete);
    /// Harmless from inside a handler, and for a call that has finished. An `async` call only starts over.
    void CancelRequest(const Item& item);

    /// Nothing is sent or received afterwards, until the game is restarted.
    void Freeze();
    bool IsFrozen() const { return _frozen; }
    void TryToConnectImmediately();
    int CurrentRequestFailureCount() const { return _requests.empty() ? 0 : _requests.front()->FailureCount; }
    static void ClearAllRequests();
    void Dispose() override;

    /// Empty, and 0, also while the local store cannot be read.
    Guid PlayerId() override;
    int ShortId() override;
    void SetPlayerId(Guid id) override;
    void SetShortId(int id);
    std::string DeviceId() override;
    static S::NetworkType NetworkType();

private:
    struct Ids {
        Guid Player;
        int Short = 0;
    };

    enum class Failure { OutOfReach, Critical };

    /// Throws if the store cannot be read.
    Ids& StoredIds();
    Ids KnownIds();

    void Tick();
    void Process(RequestQueueItem& item);
    void RunAttempt(RequestQueueItem& item);
    void FailAttempt(RequestQueueItem& item, Failure failure, const std::string& text);
    void ReadAnswer(RequestQueueItem& item, const HttpResponse& answer);
    void AdoptDefinitions(const S::Response& response);
    void Succeed(const RequestQueueItem& item, const S::Response& response, const S::DataCollection& envelope);
    void Fail(const S::Response& response);

    Dependency<Config> _config{this};
    Dependency<UpdateProvider> _updateProvider{this};
    Dependency<IStorage> _storage{this};
    DefinitionsUpdater _definitionsUpdater;
    std::optional<Ids> _ids;
    std::vector<Item> _requests;
    std::vector<Item> _asyncRequests;
    bool _frozen = false;
    bool _isFirstRequest = true;
};

} // namespace kovar
