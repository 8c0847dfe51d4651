#pragma once

#include "engine/scene/component.h"

namespace kovar {

class BotAI;
class BotState;
class PlayerAutoVerticalAim;

/// What a developer inspects on a bot, side by side: its auto-aim, its memory and its decisions. It draws nothing.
class BotDebug final : public Component {
public:
    Handle<PlayerAutoVerticalAim> _playerAutoVerticalAim;
    Handle<BotState> _botState;
    Handle<BotAI> _botAi;
};

} // namespace kovar
