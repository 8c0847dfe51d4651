/*
 * Connects a bot's input values to the player's controller and keeps the memory that the bot's
 * parts share. The accessors read the networked state through _entity, or look up components and
 * cache their handles. Update refreshes what is derived from frame to frame: the last sighting,
 * the stuck flag and the damage flag.
 */
#include "match/bots/bot_state.h"

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/net/network.h"
#include "engine/scene/time.h"
#include "match/bots/bot_input.h"
#include "match/gameplay/player/player_access_point.h"
#include "match/gameplay/player/player_entity.h"
#include "match/gameplay/player/player_input_controller.h"
#include "match/gameplay/round/game_mode_bomb_defuse_controller.h"
#include "match/gameplay/round/player_planting_bomb.h"
#include "match/net/net_templates.h"

namespace kovar {

void BotInput::Wake() {
    // A script that got there first keeps the player.
    if (_playerInputController && !_playerInputController->Input) {
        // The pointer is shared, so what the bot's parts write through BotState::Input() is what
        // the controller holds.
        _playerInputController->Input = Values;
        _playerInputController->PitchFromAutoAimFor = Values.get();
    }
}

// Compares pointers, not stick values: another source with equal sticks still counts as a
// takeover.
bool BotInput::Drives() const {
    return _playerInputController && _playerInputController->Input == Values;
}

// Needs a live _entity; IsDestroyed() is the test to make first, as Update does.
ITutorialPlayerState& BotState::State() const {
    return _entity->State();
}

PlayerTeam BotState::Team() const {
    return static_cast<PlayerTeam>(State().Team.Get());
}

bool BotState::HasBomb() const {
    return State().HasBomb.Get();
}

int BotState::Health() const {
    return State().Health.Get();
}

bool BotState::Crouch() const {
    return State().Crouch.Get();
}

bool BotState::Planting() const {
    return State().Planting.Get();
}

bool BotState::Dead() const {
    return State().Dead.Get();
}

bool BotState::IsDestroyed() const {
    return !_entity || _entity->IsDestroyed;
}

IInput& BotState::Input() const {
    return *_input->Values;
}

PlayerInputController* BotState::Controller() const {
    if (!_controller) {
        _controller = Object().Root().GetComponent<PlayerInputController>();
    }
    return _controller.Get();
}

bool BotState::InPlace() const {
    return _input && _input->InPlace();
}

bool BotState::isInPlantZone() const {
    if (!_playerPlantingBomb) {
        const Handle<PlayerAccessPoint> access = GetComponent<PlayerAccessPoint>();
        if (access) {
            const_cast<BotState*>(this)->_playerPlantingBomb = access->PlayerPlantingBomb;
        }
    }
    return _playerPlantingBomb && _playerPlantingBomb->InPlace();
}

bool BotState::isVisibleEnemy() const {
    return visibleEnemy && !visibleEnemy->IsDestroyed;
}

// Searches the entities again on each call while the handle is empty, so a controller that appears
// later is still found.
GameModeBombDefuseController* BotState::gameMode() {
    if (!_gameModeBombDefuseController) {
        for (const Handle<net::Entity>& entity : net::Network::Current().Entities()) {
            if (entity->GetTemplateId() == NetTemplates::GameModeBombDefuse) {
                _gameModeBombDefuseController = entity->GetComponent<GameModeBombDefuseController>();
            }
        }
    }
    return _gameModeBombDefuseController.Get();
}

void BotState::Respawn(Vec3 position) {
    spawnPosition = position;
    // Raised after the position is stored, so a listener that reads spawnPosition finds the new
    // one.
    onRespawn.Raise(position);
    _prevHealth = 100;
}

void BotState::Update() {
    if (IsDestroyed()) {
        Object().SetActive(false);
        return;
    }
    if (isVisibleEnemy()) {
        const Vec3 position = visibleEnemy->Object().Position();
        // Must be taken before lastVisibleEnemyPos is overwritten. An enemy going from (3, 0, 0)
        // to (3, 0, 0.5) gives the direction (0, 0, 1).
        const Vec3 moved = position - lastVisibleEnemyPos;
        lastVisibleEnemyDir = glm::length(moved) > 0 ? Normalized(moved) : Vec3();
        lastVisibleEnemyPos = position;
        lastVisibleEnemy = visibleEnemy;
    }
    const Vec3 position = Position();
    // Only a bot with a path can be stuck. _prevPos stays put while the time adds up, so slow
    // creeping is measured from one spot and ends the count at 0.001. With the default delay of 2
    // and frames of 0.5, the fourth still frame sets the flag. The infinite start value makes the
    // first frame count as movement.
    if (agent && agent->HasPath() && glm::length(position - _prevPos) < 0.001f) {
        _currentStuckDelay += Time::Delta();
        if (_currentStuckDelay >= _maxStuckDelay) {
            isStuck = true;
        }
    } else {
        _currentStuckDelay = 0;
        isStuck = false;
        _prevPos = position;
    }
    const int health = Health();
    // True for one frame per drop: 100 to 70 sets it, and 70 to 70 clears it on the next.
    isTakeDamage = health < _prevHealth;
    _prevHealth = health;
}

} // namespace kovar
