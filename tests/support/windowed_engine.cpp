/*
 * Opens an engine window off screen; the video driver is chosen first because SDL reads the
 * variable when its video starts.
 */
#include "support/windowed_engine.h"

#include "engine/render/screen.h"
#include "engine/window/window.h"

#include <cstdlib>

namespace kovar {

void DrawOffScreen() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
}

WindowedEngine::WindowedEngine(int width, int height) : TestEngine({.IsHeadless = false}) {
    DrawOffScreen();
    Screen::SetSize(width, height);
    Screen::SetDrawing(false);
    OpenWindow("Test");
}

} // namespace kovar
