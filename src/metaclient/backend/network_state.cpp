/*
 * Merges three signals into one online or offline answer: a flag driven by the request queue's
 * events, the local-state setting and the device's own reachability. Events are raised only when
 * the flag changes, not for each failure or answer. Losing the network is also noticed by polling,
 * but only a completed request sets the flag back.
 */
#include "metaclient/backend/network_state.h"

#include "engine/core/console.h"
#include "engine/scene/platform.h"
#include "engine/scene/time.h"
#include "foundation/config/config.h"
#include "metaclient/backend/request_queue.h"

namespace kovar {
namespace {

// Seconds between two looks at the device in Update.
constexpr float WaitTime = 2;

void LogInEditor(std::string_view text) {
    if (Platform::Current().IsEditor) {
        Console::Write(LogType::Info, text);
    }
}

} // namespace

bool NetworkState::OfflineMode() {
    return !_requestQueueOK || _config->UseLocalState || NetworkReachability() == Device::Reachability::NotReachable;
}

Device::Reachability NetworkState::NetworkReachability() {
    // The value is kept until LateUpdate clears it, so callers within one frame agree with each
    // other.
    if (!_networkReachability) {
        _networkReachability = GetNetworkReachability();
    }
    return *_networkReachability;
}

void NetworkState::OnConnectionProblem() {
    // The exchange lets only the change from good to bad through. The flag starts as false, so
    // failures before the first good answer raise nothing.
    if (std::exchange(_requestQueueOK, false)) {
        LogInEditor("OnConnectionProblem");
        OnOffline.Raise();
    }
}

void NetworkState::OnConnectionRestored() {
    if (!std::exchange(_requestQueueOK, true)) {
        LogInEditor("OnConnectionRestored");
        OnTimeToReplaceStateOnServer.Raise();
    }
}

void NetworkState::Start() {
    BuildUp();
    if (_requestQueue) {
        _requestQueue->OnConnectionProblem.Subscribe(this, &NetworkState::OnConnectionProblem);
        // A warning counts as offline here just as a problem does.
        _requestQueue->OnConnectionWarning.Subscribe(this, &NetworkState::OnConnectionProblem);
        _requestQueue->OnComplete.Subscribe(this, &NetworkState::OnConnectionRestored);
    }
}

void NetworkState::Update() {
    _currTime += Time::Delta();
    if (_currTime < WaitTime) {
        return;
    }
    // Starts again from zero, so any time beyond the two seconds is dropped.
    _currTime = 0;
    if (_requestQueueOK && NetworkReachability() == Device::Reachability::NotReachable) {
        OnConnectionProblem();
    }
}

void NetworkState::OnApplicationPause(bool paused) {
    if (!paused && !OfflineMode()) {
        OnTimeToSaveStateOnServer.Raise();
    }
}

} // namespace kovar
