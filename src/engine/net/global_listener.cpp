/*
 * Appends a listener to the current network's list on enabling and erases it on disabling.
 */
#include "engine/net/global_listener.h"

#include "engine/net/network.h"

namespace kovar::net {

void GlobalListener::OnEnable() {
    Network::Current()._listeners.emplace_back(this);
}

void GlobalListener::OnDisable() {
    std::erase(Network::Current()._listeners, this);
}

} // namespace kovar::net
