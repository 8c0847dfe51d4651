/*
 * Keeps one flag that says whether there is a connection, refreshed by a routine on the main
 * thread and read by other threads under a mutex. Start runs Probe in a loop, Probe ends in
 * Report, and Report wakes whoever sleeps in WaitInternet. The two kinds of probe differ in asking
 * the backend's host or the device.
 */
#include "metaclient/reachability/reachability_probes.h"

#include "engine/core/console.h"
#include "engine/io/http.h"
#include "engine/scene/time.h"
#include "engine/services/device.h"
#include "foundation/config/config.h"
#include "foundation/injection/container.h"

namespace kovar {

bool InternetReachabilityVerifier::HasInternet() const {
    const std::scoped_lock lock(_mutex);
    return _internetState;
}

bool InternetReachabilityVerifier::WaitInternet(int timeout) {
    // The probes run on this thread, so blocking it would hold up the very Report that is waited
    // for.
    if (std::this_thread::get_id() == _mainThread) {
        Console::Error("Can't wait on main thread");
        return false;
    }
    std::unique_lock lock(_mutex);
    // Returns at once if the flag is already set; a wake-up with a false result goes back to sleep
    // for the time left.
    return _changed.wait_for(lock, std::chrono::milliseconds(timeout), [this] { return _internetState; });
}

void InternetReachabilityVerifier::Start() {
    StartRoutine([this]() -> Routine {
        while (true) {
            co_await Probe();
            // Counted from the end of a probe: one that takes 3 seconds puts 13 between starts at
            // a period of 10.
            co_await WaitRealSeconds{CheckPeriod};
        }
    });
}

void InternetReachabilityVerifier::Report(bool hasInternet) {
    const std::scoped_lock lock(_mutex);
    _internetState = hasInternet;
    _changed.notify_all();
}

std::string InternetReachabilityBackendTcpPing::PingUri(std::string_view backendUrl) {
    const auto after = [](std::string_view text, std::string_view mark) {
        const size_t at = text.find(mark);
        return at == text.npos ? text : text.substr(at + mark.size());
    };
    const std::string_view address = after(backendUrl, "://");
    const std::string_view authority = after(address.substr(0, address.find_first_of("/?#")), "@");
    // For "[::1]:8080" the search for the port's colon starts at the closing bracket, index 4, and
    // finds index 5, leaving "[::1]".
    const size_t hostEnd = authority.starts_with('[') ? authority.find(']') : 0; // an IPv6 address has colons
    return "https://" + std::string(authority.substr(0, authority.find(':', hostEnd)));
}

Routine InternetReachabilityBackendTcpPing::Probe() {
    const double deadline = Time::Real() + Timeout;
    const HttpRequest request({.Url = PingUri(_config->DynamicURL)});
    co_await WaitUntil{[&] { return request.IsDone() || Time::Real() >= deadline; }};
    const HttpState state = request.State();
    Report(state == HttpState::Processing || state == HttpState::Finished);
}

void InternetReachabilityDI::Start() {
    ContainerHolder::Container().RegisterInstance<IInternetReachability>(this);
    InternetReachabilityVerifier::Start();
}

Routine InternetReachabilityDI::Probe() {
    Report(Device::NetworkReachability() != Device::Reachability::NotReachable);
    // Makes this a coroutine, as there is nothing to wait for.
    co_return;
}

} // namespace kovar
