/*
 * Answers questions about the round from one replicated entity, which is looked up when first
 * needed and then cached per engine. Mode and SecondsInMode read their values through State, which
 * returns null when there is no such entity, and PlayerCanWalkAndShoot builds on Mode. Nothing but
 * the handle is stored, so each call sees the current state.
 */
#include "match/gameplay/player/round_watch.h"

#include "engine/net/entity.h"
#include "engine/net/network.h"
#include "engine/scene/per_engine.h"
#include "match/connection/network_utils.h"
#include "match/net/match_states.h"
#include "match/net/net_templates.h"

namespace kovar::RoundWatch {
namespace {

PerEngine<Handle<net::Entity>> controller;

/// Null while no round controller exists.
const IGameModeBombDefuse* State() {
    Handle<net::Entity>& found = *controller;
    net::Network& network = net::Network::Current();
    // A detached entity counts as gone, so the cache moves on to a new controller when the old one
    // is replaced.
    if (!found || !found->IsAttached()) {
        found = nullptr;
        if (!network.IsRunning()) {
            return nullptr;
        }
        for (const Handle<net::Entity>& entity : network.Entities()) {
            if (entity->GetTemplateId() == NetTemplates::GameModeBombDefuse) {
                found = entity;
                break;
            }
        }
        if (!found) {
            return nullptr;
        }
    }
    return &found->State<IGameModeBombDefuse>();
}

} // namespace

std::optional<RoundMode> Mode() {
    const IGameModeBombDefuse* state = State();
    if (!state) {
        return std::nullopt;
    }
    const int mode = state->Mode.Get();
    // Numbers above Results turn into None, so the cast cannot yield a phase past the last one.
    return mode <= static_cast<int>(RoundMode::Results) ? static_cast<RoundMode>(mode) : RoundMode::None;
}

float SecondsInMode() {
    const IGameModeBombDefuse* state = State();
    return state ? NetworkUtils::ServerTime() - state->Timestamp.Get() : 0;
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
