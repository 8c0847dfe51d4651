#pragma once

#include "support/test_engine.h"

namespace kovar {

/// Makes windows of this process draw off screen, unless the environment already names a video driver. Child
/// processes inherit that, so give one that is meant for an X server SDL_VIDEODRIVER=x11.
void DrawOffScreen();

/// An empty engine with an off-screen window. Its frames run undrawn, which is quick, until Screen::SetDrawing says
/// otherwise; Screen::Capture draws either way.
class WindowedEngine : public TestEngine {
public:
    explicit WindowedEngine(int width = 1280, int height = 720);
};

} // namespace kovar
