/*
 * Keeps the enabled maps in the order they came up, so disabling the newest makes the one enabled
 * before it current again.
 */
#include "match/bots/map_info.h"

#include "engine/scene/per_engine.h"

#include <algorithm>

namespace kovar {
namespace {

PerEngine<std::vector<MapInfo*>> Loaded;

} // namespace

Handle<MapInfo> MapInfo::Current() {
    return Loaded->empty() ? nullptr : Handle<MapInfo>(*Loaded->back());
}

void MapInfo::OnEnable() {
    Loaded->push_back(this);
}

void MapInfo::OnDisable() {
    std::erase(*Loaded, this);
}

} // namespace kovar
