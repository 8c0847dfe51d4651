#pragma once

#include "foundation/injection/dependency.h"
#include "metaclient/reachability/internet_reachability.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace kovar {

class Config;

/// Tests the connection again and again on the main thread, and lets other threads wait for a good result.
class InternetReachabilityVerifier : public Component, public IInternetReachability {
public:
    float CheckPeriod = 10;

    /// False until the first test has ended.
    bool HasInternet() const override;
    bool WaitInternet(int timeout) override;

protected:
    void Start() override;
    /// One test, which ends by calling Report.
    virtual Routine Probe() = 0;
    void Report(bool hasInternet);

private:
    std::thread::id _mainThread = std::this_thread::get_id();
    mutable std::mutex _mutex;
    std::condition_variable _changed;
    bool _internetState = false;
};

/// Asks the backend's host for its front page. Only an error counts against it; a slow answer does not.
class InternetReachabilityBackendTcpPing final : public InternetReachabilityVerifier, public Injectable {
public:
    float Timeout = 3;

    /// "http://user@host:80/path" gives "https://host".
    static std::string PingUri(std::string_view backendUrl);

private:
    void Wake() override { BuildUp(); }
    Routine Probe() override;

    Dependency<Config> _config{this};
};

/// Takes the device's word for it, and registers itself. For a scene to carry instead of InternetReachabilityInit.
class InternetReachabilityDI final : public InternetReachabilityVerifier {
    void Start() override;
    Routine Probe() override;
};

} // namespace kovar
