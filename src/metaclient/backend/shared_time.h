#pragma once

#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"
#include "metaclient/backend/time_provider.h"

namespace kovar {

class Config;
class NetworkState;
class RequestQueue;

namespace S {
struct Response;
}

/// The clock of the meta-game: the backend's time as of its last good answer, carried forward in real time, so that
/// setting the device's clock gains a player nothing. Without a backend it is the device's clock.
class SharedTime final : public Component, public Injectable, public ITimeProvider {
public:
    Event<> OnTimeDesync;
    Event<> OnTimeSync;

    /// After half an hour online without an answer it stands still at the last backend time.
    Ticks Now() override;
    bool IsSynced() const override { return !_isDesynced; }
    /// Whether it has ever been synchronised.
    bool Inited() const { return _syncedAt.has_value(); }
    Ticks LastSyncDateTime() const { return _lastSyncTimeStamp; }
    Ticks TicksSinceLastSync() const;

    /// While suspended it asks for nothing and never falls out of sync.
    void SetSuspend(bool isSuspended) { _isSuspended = isSuspended; }
    void RequestSync();
    void DebugPrint() const;

private:
    void Start() override;
    void OnApplicationPause(bool paused) override;

    void SyncTime(const S::Response& response);
    void OnSyncComplete() { _syncInProgress = false; }

    Dependency<NetworkState> _networkState{this};
    Dependency<RequestQueue> _requestQueue{this};
    Dependency<Config> _config{this};
    Ticks _lastSyncTimeStamp = 0;
    std::optional<double> _syncedAt;
    bool _isDesynced = true;
    bool _isSuspended = false;
    bool _syncInProgress = false;
};

} // namespace kovar
