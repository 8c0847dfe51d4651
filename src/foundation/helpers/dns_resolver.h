#pragma once

#include "engine/scene/component.h"

#include <future>

namespace kovar {

/// Finds out on a worker thread whether a host name resolves.
class DnsResolverTest final : public Component {
public:
    /// `onResult` is called on the main thread, in a later frame. A failure is also logged.
    static void TestHost(std::string hostName, std::function<void(bool)> onResult);

private:
    void Start() override;
    void Update() override;
    /// Waits for the worker.
    void OnDisable() override { _lookup = {}; }

    std::string _uri;
    std::function<void(bool)> _onResult;
    /// Gives 0, or the resolver's error.
    std::future<int> _lookup;
};

} // namespace kovar
