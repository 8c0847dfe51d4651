#pragma once

namespace kovar {

/// Developers' scenes, reached only with -scene: "weapon_gallery", "orbit_camera", "object_preview".
void RegisterDevScenes();
/// "PremiumShopExample": the tabbed shop window over the purchaser and the test store.
void RegisterPremiumShopExample();
/// "SuperSimpleExample": the chat and a local profile on their own, without the menu.
void RegisterSuperSimpleExample();
/// "character_customization": a character whose parts are switched by hand; "sound_test": a rifle's sounds on a loop.
void RegisterViewScenes();

} // namespace kovar
