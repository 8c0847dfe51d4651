#pragma once

#include "engine/net/ids.h"

/// The kinds of networked entity. Content registers a template under each one's Path.
namespace kovar::NetTemplates {

/// The planted bomb.
inline constexpr net::TemplateId BombTemplate{1, "Entities/BombTemplate"};
inline constexpr net::TemplateId FlashGrenade{2, "Entities/FlashGrenade"};
/// The round controller.
inline constexpr net::TemplateId GameModeBombDefuse{3, "Entities/GameModeBombDefuse"};
inline constexpr net::TemplateId Grenade{4, "Entities/Grenade"};
/// The dropped bomb.
inline constexpr net::TemplateId PickableBomb{5, "Entities/PickableBomb"};
inline constexpr net::TemplateId BotPlayer{6, "Entities/BotPlayer"};
/// A human player.
inline constexpr net::TemplateId TutorialPlayer{7, "Entities/TutorialPlayer"};

} // namespace kovar::NetTemplates
