/*
 * Resolves a host name off the main thread. TestHost makes a persistent object for the one test,
 * Start hands getaddrinfo to a worker, and Update polls its future each frame. Once there is a
 * result, the object is destroyed and the callback gets true or false.
 */
#include "foundation/helpers/dns_resolver.h"

#include "engine/core/console.h"

#include <netdb.h>

namespace kovar {

void DnsResolverTest::TestHost(std::string hostName, std::function<void(bool)> onResult) {
    SceneObject& object = SceneObject::Create("DnsResolverTest");
    object.MakePersistent();
    auto& test = object.Add<DnsResolverTest>();
    test._uri = std::move(hostName);
    test._onResult = std::move(onResult);
}

void DnsResolverTest::Start() {
    // The worker has its own copy of the name, so it never touches the component.
    _lookup = std::async(std::launch::async, [host = _uri] {
        addrinfo* addresses = nullptr;
        const int error = getaddrinfo(host.c_str(), nullptr, nullptr, &addresses);
        // There is a list to free only after a success.
        if (error == 0) {
            freeaddrinfo(addresses);
        }
        return error;
    });
}

void DnsResolverTest::Update() {
    // A wait of zero seconds only polls, so the frame is not held up. After get() the future is no
    // longer valid, so a result is handled once.
    if (!_lookup.valid() || _lookup.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        return;
    }
    const int error = _lookup.get();
    if (error != 0) {
        Console::Error("Cannot resolve {}: {}", _uri, gai_strerror(error));
    }
    Destroy(Object());
    _onResult(error == 0);
}

} // namespace kovar
