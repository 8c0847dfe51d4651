/*
 * Keeps one reading of the network's frame and time per engine and renews it when the rendered
 * frame number changes. Both getters refresh first, so whichever is called first in a frame fixes
 * the values for both.
 */
#include "match/connection/network_utils.h"

#include "engine/net/network.h"
#include "engine/scene/per_engine.h"
#include "engine/scene/time.h"

namespace kovar::NetworkUtils {
namespace {

struct Cache {
    // -1 marks that nothing has been read yet.
    std::int64_t LastUpdateIndex = -1;
    int CachedServerFrame = 0;
    float CachedServerTime = 0;
};

PerEngine<Cache> cache;

void TryUpdateCache() {
    Cache& cached = *cache;
    const std::int64_t frame = Time::FrameCount();
    if (cached.LastUpdateIndex == frame) {
        return;
    }
    const net::Network& network = net::Network::Current();
    cached.CachedServerFrame = network.ServerFrame();
    cached.CachedServerTime = network.ServerTime();
    cached.LastUpdateIndex = frame;
}

} // namespace

int ServerFrame() {
    TryUpdateCache();
    return cache->CachedServerFrame;
}

float ServerTime() {
    TryUpdateCache();
    return cache->CachedServerTime;
}

} // namespace kovar::NetworkUtils
