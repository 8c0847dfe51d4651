#pragma once

#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"
#include "metaclient/contract/request.h"

namespace kovar {

class Config;
class RequestQueue;

/// A developer's load test of a backend: replays recorded calls as a new player, pass after pass, and logs the time.
/// It uses the running game's queue and gives up the stored player id, so run it with a data folder of its own.
class RequestQueueBenchmark final : public Component, public Injectable {
public:
    /// As `DebugWriteRequestsOnDisk` records them.
    S::BenchmarkRequest AllRequests;
    int Passes = 10;

private:
    void Start() override;
    Routine Run();
    Routine RunPass();

    Dependency<RequestQueue> _requestQueue{this};
    Dependency<Config> _config{this};
    std::size_t _totalRequestCount = 0;
};

} // namespace kovar
