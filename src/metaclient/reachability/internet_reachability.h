#pragma once

#include "engine/scene/component.h"

namespace kovar {

class IInternetReachability {
public:
    virtual ~IInternetReachability() = default;

    virtual bool HasInternet() const = 0;
    /// For other threads: blocks until there is internet, or for `timeout` milliseconds.
    virtual bool WaitInternet(int timeout) = 0;
};

class InternetReachabilityStub final : public IInternetReachability {
public:
    bool HasInternet() const override { return true; }
    bool WaitInternet(int /*timeout*/) override { return true; }
};

/// Registers IInternetReachability when it starts. Some scene must carry one, since the chat waits for that.
class InternetReachabilityInit final : public Component {
public:
    /// The stub also serves when the configuration has no backend to probe.
    bool UseStub = false;

private:
    void Start() override;
};

} // namespace kovar
