#pragma once

#include "engine/scene/component.h"
#include "engine/services/device.h"
#include "foundation/injection/dependency.h"

namespace kovar {

class Config;
class RequestQueue;

/// Whether the backend can be reached, as far as the device and the request queue can tell.
class NetworkState final : public Component, public Injectable {
public:
    /// The request queue has recovered.
    Event<> OnTimeToReplaceStateOnServer;
    /// The application has resumed while online.
    Event<> OnTimeToSaveStateOnServer;
    Event<> OnOffline;

    /// True until the first good answer, and always in local-state mode.
    bool OfflineMode();
    /// Asks the device at most once a frame.
    Device::Reachability NetworkReachability();
    static Device::Reachability GetNetworkReachability() { return Device::NetworkReachability(); }

    void OnConnectionProblem();
    void OnConnectionRestored();

private:
    void Start() override;
    void Update() override;
    void LateUpdate() override { _networkReachability.reset(); }
    void OnApplicationPause(bool paused) override;

    Dependency<Config> _config{this};
    Dependency<RequestQueue> _requestQueue{this};
    std::optional<Device::Reachability> _networkReachability;
    float _currTime = 0;
    bool _requestQueueOK = false;
};

} // namespace kovar
