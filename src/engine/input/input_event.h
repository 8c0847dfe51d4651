#pragma once

// What a window or a test reports. Positions are in screen pixels from the lower left corner, and y points up.

#include "engine/core/math.h"
#include "engine/input/key_code.h"

#include <string>
#include <variant>

namespace kovar {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// A key or a mouse button. A press of a key that is already held is its auto-repeat.
struct KeyInput {
    KeyCode Key = KeyCode::None;
    bool IsDown = true;
};

struct MouseMoveInput {
    /// Ignored while the cursor is locked.
    Vec2 Position;
    Vec2 Delta;
};

struct WheelInput {
    /// In notches; positive y is away from the user.
    Vec2 Delta;
};

struct TouchInput {
    /// Anything that tells this finger from the others that are down.
    std::int64_t Finger = 0;
    TouchPhase Phase = TouchPhase::Began;
    Vec2 Position;
};

struct TextInput {
    /// UTF-8.
    std::string Text;
};

using InputEvent = std::variant<KeyInput, MouseMoveInput, WheelInput, TouchInput, TextInput>;

} // namespace kovar
