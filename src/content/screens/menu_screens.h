#pragma once

namespace kovar {

class LoadingScreen;
class Scene;

/// The templates of the menu's screens.
void RegisterMenuScreens();

/// What covers the window from the first frame until the game has started.
LoadingScreen& AddPreloader(Scene& scene);

} // namespace kovar
