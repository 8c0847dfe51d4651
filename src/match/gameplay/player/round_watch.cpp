#include "match/gameplay/player/round_watch.h"

#include "engine/net/entity.h"
#include "engine/net/network.h"
#include "engine/scene/per_engine.h"
#include "match/net/match_states.h"
#include "match/net/net_templates.h"

namespace kovar::RoundWatch {
namespace {

PerEngine<Handle<net::Entity>> controller;

} // namespace

std::optional<RoundMode> Mode() {
    Handle<net::Entity>& found = *controller;
    net::Network& network = net::Network::Current();
    if (!found || !found->IsAttached()) {
        found = nullptr;
        if (!network.IsRunning()) {
            return std::nullopt;
        }
        for (const Handle<net::Entity>& entity : network.Entities()) {
            if (entity->GetTemplateId() == NetTemplates::GameModeBombDefuse) {
                found = entity;
                break;
            }
        }
        if (!found) {
            return std::nullopt;
        }
    }
    const int mode = found->State<IGameModeBombDefuse>().Mode.Get();
    return mode <= static_cast<int>(RoundMode::Results) ? static_cast<RoundMode>(mode) : RoundMode::None;
}

bool PlayerCanWalkAndShoot() {
    switch (Mode().value_or(RoundMode::None)) {
    case RoundMode::WarmingUp:
    case RoundMode::Battle:
    case RoundMode::BombPlanted:
    case RoundMode::AfterBattlePause: return true;
    default: return false;
    }
}

} // namespace kovar::RoundWatch
