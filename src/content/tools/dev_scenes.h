#pragma once

namespace kovar {

/// Developers' scenes, reached only with -scene: "weapon_gallery", "orbit_camera", "object_preview".
void RegisterDevScenes();

} // namespace kovar
