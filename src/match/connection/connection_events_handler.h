#pragma once

// Turns a failure to start or to reach a match into the "UnableToConnect" dialog, but only in the main menu: during a
// match the failure is only logged.

#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"

#include <string>

namespace kovar {

class ILocalization;
namespace NetTransport {
struct Failure;
}

class ConnectionEventsHandler final : public Component, public Injectable {
public:
    void NetStartFailed() { ProcessError("Network subsystem failed to start"); }
    void ConnectFailed() { ProcessError("Connection failed"); }
    void ConnectRefused() { ProcessError("Connection refused"); }
    /// Shows the failure's source: the balancer's error code, or what the socket said.
    void FailedToConnectToLoadbalancing(const NetTransport::Failure& failure);
    void ProcessError(const std::string& message);

    /// Whether the match is over and its reward screen leads out: the top screen is exactly a RewardScreen. Then a
    /// lost connection, such as the server's own end-of-match disconnection, shows nothing.
    static bool RewardScreenLeadsOut();

private:
    void Wake() override { BuildUp(); }

    Dependency<ILocalization> _localization{this};
};

} // namespace kovar
