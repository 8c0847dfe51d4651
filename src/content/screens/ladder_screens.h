#pragma once

#include <memory>

namespace kovar {

class SpriteAtlas;

/// The pictures of the players' avatars and flags, by the names that their rows give.
std::shared_ptr<SpriteAtlas> AvatarIcons();
std::shared_ptr<SpriteAtlas> FlagIcons();
/// The league groups' icons.
std::shared_ptr<SpriteAtlas> LeagueIcons();

/// The ladder, its prize dialogs, the shop and the profile dialogs, with the atlases of their pictures.
void RegisterLadderScreens();

} // namespace kovar
