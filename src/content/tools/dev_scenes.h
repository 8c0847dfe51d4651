#pragma once

namespace kovar {

/// Developers' scenes, reached only with -scene: "weapon_gallery".
void RegisterDevScenes();

} // namespace kovar
