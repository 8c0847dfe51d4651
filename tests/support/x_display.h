#pragma once

#include "engine/core/math.h"
#include "support/child_process.h"
#include "support/folders.h"

namespace kovar {

/// An X server of its own (Xvfb, on a display number that it picks itself) for real game windows, driven with
/// xdotool as a player's mouse and keyboard would. Without a window manager a window opens centred, so a game window
/// of the screen's size covers it exactly and window pixels are screen pixels, counted from the top left.
class XDisplay {
public:
    explicit XDisplay(int width = 1280, int height = 720);

    /// ":N"; empty if the server did not come up.
    const std::string& Name() const { return _name; }
    /// What a program needs to open its window here.
    ChildProcess::Variables Environment() const { return {{"DISPLAY", _name}, {"SDL_VIDEODRIVER", "x11"}}; }

    /// Left click at a point in screen pixels from the top left.
    bool Click(Vec2 point);
    /// Moves the pointer there without a click.
    bool MoveTo(Vec2 point);
    /// Presses and releases a key by its X name: "Escape", "Return".
    bool Key(const std::string& name);
    /// Types the text into whatever has the keyboard.
    bool Type(const std::string& text);
    /// The whole screen, as a PNG.
    bool Screenshot(const std::filesystem::path& png);
    /// The colours of the square of screen pixels with its centre at the point, as RGB bytes; empty if unread.
    std::string Pixels(Vec2 centre, int halfSide = 4);

private:
    bool Run(const std::string& program, std::vector<std::string> arguments);

    ChildProcess _server;
    std::string _name;
    TemporaryFolder _pictures;
};

} // namespace kovar
