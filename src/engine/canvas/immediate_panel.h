#pragma once

#include "engine/canvas/rect_transform.h"

namespace kovar {

/// Developers' controls that exist for as long as they are asked for. Keep one as a member, and in every Update:
///
///     _panel.Begin({10, 90}, {400, 300});
///     if (_panel.ExpandButton("Server")) { ... }
///
/// Controls are told apart by their order. A button's object is named after its text.
class ImmediatePanel {
public:
    ImmediatePanel() = default;
    ImmediatePanel(const ImmediatePanel&) = delete;
    ImmediatePanel& operator=(const ImmediatePanel&) = delete;

    /// In pixels, and unlike everywhere else from the upper left corner of the screen.
    void Begin(Vec2 upperLeft, Vec2 size, Orientation direction = Vertical);

    void Text(std::string_view text, float fontSize = 18);
    /// True once for each click.
    bool Button(std::string_view text);
    /// A button that takes all the room that it can get.
    bool ExpandButton(std::string_view text);
    /// Returns the text as the user has changed it.
    std::string TextField(std::string_view text);

private:
    class View;

    Handle<View> _view;
    Tracked _life;
};

} // namespace kovar
