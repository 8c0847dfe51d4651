/*
 * Keeps the footsteps and shots that a trigger listener reports, and passes one of each to the
 * bot's state. Enter and exit events maintain the footstep list and the current shot, while the
 * per-frame update picks the front footstep and switches the listener's object on or off. Both
 * kinds share one distance comparer, set up in Wake.
 */
#include "match/bots/bot_hear.h"

#include "engine/core/stable_sort.h"
#include "engine/scene/time.h"
#include "match/bots/bot_state.h"
#include "match/gameplay/player/player_access_point.h"
#include "match/gameplay/player/player_entity.h"
#include "match/gameplay/round/trigger_listener.h"
#include "match/net/player_state.h"

#include <algorithm>

namespace kovar {

void BotHear::Start() {
    if (_triggerListener) {
        _triggerListener->onEnterTrigger.Subscribe(this, [this](TriggerDispatcher& each) { EnterTrigger(each); });
        _triggerListener->onExitTrigger.Subscribe(this, [this](TriggerDispatcher& each) { ExitTrigger(each); });
    }
}

bool BotHear::TargetPositionComparer::operator()(Vec3 a, Vec3 b) const {
    // Read on every comparison, so the order follows the bot as it moves; without an object,
    // distances count from the world origin.
    const Vec3 origin = from ? from->Position() : Vec3();
    return glm::length(a - origin) < glm::length(b - origin);
}

bool BotHear::TargetColliderComparer::operator()(const Handle<TriggerDispatcher>& a,
                                                 const Handle<TriggerDispatcher>& b) const {
    return byPosition(a->Object().Position(), b->Object().Position());
}

void BotHear::Wake() {
    _distanceComparer = {{&Object()}};
}

void BotHear::SortFootsteps() {
    // Empty handles must go before sorting, because the comparer dereferences both sides.
    std::erase_if(_enemyFootsteps, [](const Handle<TriggerDispatcher>& each) { return !each; });
    StableSortInPlace(std::span(_enemyFootsteps), _distanceComparer);
}

void BotHear::Update() {
    if (!_state || _state->IsDestroyed()) {
        return;
    }
    SceneObject* listener = _triggerListener ? &_triggerListener->Object() : nullptr;
    if (_state->Dead() || _state->isVisibleEnemy()) {
        if (listener && listener->IsActiveSelf()) {
            listener->SetActive(false);
        }
        SetCurrentFootsteps(nullptr);
        return;
    }
    if (listener && !listener->IsActiveSelf()) {
        listener->SetActive(true);
    }
    if (_enemyFootsteps.empty()) {
        SetCurrentFootsteps(nullptr);
    } else {
        // The countdown also runs while the list is empty, so it is often already at or below 0
        // when footsteps arrive.
        if (_sortUpdateTime <= 0) {
            _sortUpdateTime = 2;
            SortFootsteps();
        }
        // Sorting may have removed the last entry, hence the second empty check.
        SetCurrentFootsteps(_enemyFootsteps.empty() ? nullptr : _enemyFootsteps.front());
    }
    _sortUpdateTime -= Time::Delta();
}

void BotHear::OnDisable() {
    _enemyFootsteps.clear();
}

void BotHear::EnterTrigger(TriggerDispatcher& dispatcher) {
    if (!_state || _state->IsDestroyed()) {
        return;
    }
    if (dispatcher.subtag() == SubTag::Footsteps) {
        const Handle<SceneObject>& owner = dispatcher.owner();
        const Handle<PlayerAccessPoint> access = owner ? owner->Root().GetComponent<PlayerAccessPoint>() : nullptr;
        const Handle<PlayerEntity> player = access ? access->PlayerEntity : nullptr;
        // Attachment is tested before the networked state is read; teammates' footsteps are
        // dropped here.
        if (player && player->IsAttached() && player->State().Team.Get() != _state->State().Team.Get()) {
            _enemyFootsteps.emplace_back(dispatcher);
            SortFootsteps();
        }
    } else if (dispatcher.subtag() == SubTag::Shot) {
        const Handle<TriggerDispatcher> shot(dispatcher);
        // A new shot replaces the current one only if strictly nearer: with the current at 10, one
        // at 6 takes over and another at 10 does not. The empty check comes first, as the comparer
        // needs two valid handles.
        if (!_currentShot || (_currentShot.Get() != &dispatcher && _distanceComparer(shot, _currentShot))) {
            SetCurrentShot(shot);
        }
    }
}

void BotHear::ExitTrigger(TriggerDispatcher& dispatcher) {
    // Matches by object identity. Erasing keeps the remaining order, so no sort is needed, and the
    // state learns of the change at the next Update.
    const auto found = std::ranges::find(_enemyFootsteps, &dispatcher, &Handle<TriggerDispatcher>::Get);
    if (found != _enemyFootsteps.end()) {
        _enemyFootsteps.erase(found);
    } else if (_currentShot.Get() == &dispatcher) {
        SetCurrentShot(nullptr);
    }
}

void BotHear::SetCurrentFootsteps(const Handle<TriggerDispatcher>& footsteps) {
    _currentFootstepsEnemy = footsteps;
    if (_state) {
        // The conditional yields a temporary handle, which the const reference keeps alive to the
        // end of the block.
        const Handle<SceneObject>& owner = footsteps ? footsteps->owner() : Handle<SceneObject>();
        _state->SetHearEnemy(owner ? Handle<SceneObject>(owner->Root()) : nullptr);
    }
}

void BotHear::SetCurrentShot(const Handle<TriggerDispatcher>& shot) {
    _currentShot = shot;
    if (_state) {
        // Unlike footsteps, which report their owner's root, a shot reports the dispatcher's own
        // object.
        _state->SetHearShot(shot ? Handle<SceneObject>(shot->Object()) : nullptr);
    }
}

} // namespace kovar
