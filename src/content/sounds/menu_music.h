#pragma once

namespace kovar {

/// The main menu's calm loop, as the playlist "menu". Registering makes no samples: they are made off the main
/// thread once a sound device opens.
void RegisterMenuMusic();

} // namespace kovar
