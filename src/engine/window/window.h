#pragma once

#include <stdexcept>
#include <string>

namespace kovar {

/// There is no display, or it has no OpenGL ES 3.0. The text says which.
class NoDisplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Gives the current engine a window of the Screen's size, which lasts as long as the engine. From then on every frame
/// takes its input from it and is drawn to it, and closing it quits. Alt+Enter switches to the full screen and back.
///
/// It draws off screen only if SDL_VIDEODRIVER asks for that. A process has one window at a time. Throws
/// NoDisplayError.
void OpenWindow(const std::string& title);

} // namespace kovar
