/*
 * Keeps the backend's time by taking the timestamp of each completed response and adding the real
 * time passed since. Now reads that clock and notices when it has gone stale; SyncTime, run by the
 * queue's OnComplete, renews it and books the next request. The two share _isDesynced, which a
 * stale read or a pause sets and the next response clears.
 */
#include "metaclient/backend/shared_time.h"

#include "engine/core/console.h"
#include "engine/core/date_time.h"
#include "engine/scene/time.h"
#include "foundation/config/config.h"
#include "metaclient/backend/network_state.h"
#include "metaclient/backend/request_queue.h"
#include "metaclient/contract/request.h"

namespace kovar {
namespace {

constexpr float SyncPeriod = 60;
constexpr Ticks TimeSinceLastSyncThreshold = 30 * TicksPerMinute;

} // namespace

Ticks SharedTime::Now() {
    if (_lastSyncTimeStamp == 0) {
        return Time::UtcNow();
    }
    const Ticks elapsed = TicksSinceLastSync();
    // Ten minutes after a response the result is its timestamp plus ten minutes; at 31 minutes
    // online it drops back to the timestamp itself.
    if (elapsed <= TimeSinceLastSyncThreshold || _isSuspended || (_networkState && _networkState->OfflineMode())) {
        return _lastSyncTimeStamp + elapsed;
    }
    if (!std::exchange(_isDesynced, true)) {
        OnTimeDesync.Raise();
    }
    return _lastSyncTimeStamp;
}

Ticks SharedTime::TicksSinceLastSync() const {
    return _syncedAt ? TimeSpan::FromSeconds(Time::Real() - *_syncedAt).Length : 0;
}

void SharedTime::RequestSync() {
    if (_isSuspended || _syncInProgress || !_requestQueue || _config->UseLocalState) {
        return;
    }
    _syncInProgress = true;
    _requestQueue->SendRequest("SyncTime", {.SyncTime = S::SyncTime{}}, [self = Handle<SharedTime>(this)](auto&&...) {
        if (self) {
            self->OnSyncComplete();
        }
    });
}

void SharedTime::DebugPrint() const {
    const auto clockFace = [](Ticks ticks) { return DateTime::FromTicks(ticks).ToString("HH:mm:ss:"); };
    Console::Info("Time since last sync {}", TicksSinceLastSync());
    Console::Info("LocalTime: {}", clockFace(Time::UtcNow()));
    Console::Info("ServerTime: {}", clockFace(_lastSyncTimeStamp + TicksSinceLastSync()));
}

void SharedTime::Start() {
    BuildUp();
    if (_requestQueue) {
        _requestQueue->OnComplete.Subscribe(this, [this](const S::Response& response, auto&) { SyncTime(response); });
        RequestSync();
    }
}

void SharedTime::OnApplicationPause(bool paused) {
    if (paused) {
        OnTimeDesync.Raise();
        _isDesynced = true;
    } else {
        RequestSync();
    }
}

void SharedTime::SyncTime(const S::Response& response) {
    // A negative timestamp becomes 0, which Now takes for never synchronised and answers with the
    // device's clock.
    _lastSyncTimeStamp = std::clamp<Ticks>(response.Timestamp, 0, MaxDateTimeTicks);
    _syncedAt = Time::Real();
    StartRoutine([this]() -> Routine {
        // Each response books another request a minute later, which keeps the sync going; when
        // several fall due together, _syncInProgress lets one through.
        co_await WaitSeconds{SyncPeriod};
        RequestSync();
    });
    if (std::exchange(_isDesynced, false)) {
        OnTimeSync.Raise();
    }
}

} // namespace kovar
