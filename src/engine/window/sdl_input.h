#pragma once

#include "engine/input/input_event.h"

#include <optional>

union SDL_Event;

namespace kovar {

/// Empty for an event that is not input. `pixelsPerUnit` takes the window's coordinates to the screen's.
std::optional<InputEvent> TranslateInput(const SDL_Event& event, Vec2 screenSize, Vec2 pixelsPerUnit);

} // namespace kovar
