/*
 * Derives a stable id for the machine and checks its network interfaces, using system files and
 * calls.
 */
#include "engine/services/device.h"

#include "engine/core/scope_exit.h"
#include "engine/core/strings.h"
#include "engine/io/hashes.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <unistd.h>

#include <fstream>

namespace kovar::Device {

std::string UniqueId() {
    std::string machine;
    // Without a readable machine id the host id takes its place.
    if (!(std::ifstream("/etc/machine-id") >> machine)) {
        machine = std::to_string(gethostid());
    }
    return Strings::ToHex(Hashes::Md5(AsBytes("kovar:" + machine)));
}

Reachability NetworkReachability() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) {
        return Reachability::NotReachable;
    }
    const ScopeExit release([interfaces] { freeifaddrs(interfaces); });
    for (const ifaddrs* interface = interfaces; interface; interface = interface->ifa_next) {
        // One comparison for both flags: the interface has to be running and not loopback.
        // Loopback has both bits set and fails.
        if ((interface->ifa_flags & (IFF_RUNNING | IFF_LOOPBACK)) == IFF_RUNNING) {
            return Reachability::ViaLocalAreaNetwork;
        }
    }
    return Reachability::NotReachable;
}

} // namespace kovar::Device
