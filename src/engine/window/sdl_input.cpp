/*
 * Turns single SDL events into the engine's input events and keeps no state between calls. Keys go
 * through a table of scancode runs and mouse buttons through a switch. Positions of mouse and
 * fingers are scaled to the screen and flipped, as SDL measures y from the top and the result
 * measures it from the bottom.
 */
#include "engine/window/sdl_input.h"

#include <SDL2/SDL_events.h>

#include <array>

namespace kovar {
namespace {

/// Keys that follow one another on both sides.
struct KeyRun {
    SDL_Scancode First;
    KeyCode Key;
    int Count = 1;
};

// Scancodes name places on the keyboard, not printed letters, so bindings keep their position on
// any layout. A Count above 1 relies on both enumerations being consecutive over that stretch.
constexpr auto KeyRuns = std::to_array<KeyRun>({
    {SDL_SCANCODE_A, KeyCode::A, 26},
    {SDL_SCANCODE_1, KeyCode::Alpha1, 9},
    {SDL_SCANCODE_0, KeyCode::Alpha0},
    {SDL_SCANCODE_F1, KeyCode::F1, 12},
    {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
    {SDL_SCANCODE_AC_BACK, KeyCode::Escape},
    {SDL_SCANCODE_RETURN, KeyCode::Return},
    {SDL_SCANCODE_KP_ENTER, KeyCode::KeypadEnter},
    {SDL_SCANCODE_SPACE, KeyCode::Space},
    {SDL_SCANCODE_TAB, KeyCode::Tab},
    {SDL_SCANCODE_BACKSPACE, KeyCode::Backspace},
    {SDL_SCANCODE_DELETE, KeyCode::Delete},
    {SDL_SCANCODE_HOME, KeyCode::Home},
    {SDL_SCANCODE_END, KeyCode::End},
    {SDL_SCANCODE_PAGEUP, KeyCode::PageUp},
    {SDL_SCANCODE_PAGEDOWN, KeyCode::PageDown},
    {SDL_SCANCODE_GRAVE, KeyCode::BackQuote},
    {SDL_SCANCODE_MINUS, KeyCode::Minus},
    {SDL_SCANCODE_EQUALS, KeyCode::Equals},
    {SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
    {SDL_SCANCODE_RIGHT, KeyCode::RightArrow},
    {SDL_SCANCODE_UP, KeyCode::UpArrow},
    {SDL_SCANCODE_DOWN, KeyCode::DownArrow},
    {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift},
    {SDL_SCANCODE_RSHIFT, KeyCode::RightShift},
    {SDL_SCANCODE_LCTRL, KeyCode::LeftControl},
    {SDL_SCANCODE_RCTRL, KeyCode::RightControl},
    {SDL_SCANCODE_LALT, KeyCode::LeftAlt},
    {SDL_SCANCODE_RALT, KeyCode::RightAlt},
});

KeyCode KeyAt(SDL_Scancode place) {
    for (const KeyRun& run : KeyRuns) {
        // The third place after A has offset 3 and gives the KeyCode three after KeyCode::A. A
        // negative offset means that the place lies before the run.
        if (const int offset = place - run.First; offset >= 0 && offset < run.Count) {
            return static_cast<KeyCode>(static_cast<int>(run.Key) + offset);
        }
    }
    return KeyCode::Other;
}

KeyCode ButtonOf(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT: return KeyCode::MouseLeft;
    case SDL_BUTTON_RIGHT: return KeyCode::MouseRight;
    case SDL_BUTTON_MIDDLE: return KeyCode::MouseMiddle;
    default: return KeyCode::Other;
    }
}

} // namespace

std::optional<InputEvent> TranslateInput(const SDL_Event& event, Vec2 screenSize, Vec2 pixelsPerUnit) {
    const auto touch = [&](TouchPhase phase) -> std::optional<InputEvent> {
        // A touch pad reports fingers too, but they are at no place on the screen.
        if (event.tfinger.windowID == 0) {
            return std::nullopt;
        }
        // Finger positions are fractions of the window: (0.25, 0.25) on an 800 by 600 screen
        // becomes (200, 450).
        return TouchInput{event.tfinger.fingerId, phase, Vec2(event.tfinger.x, 1 - event.tfinger.y) * screenSize};
    };
    switch (event.type) {
    case SDL_KEYDOWN:
    // Repeats of a held key are not filtered and come out as further presses.
    case SDL_KEYUP: return KeyInput{KeyAt(event.key.keysym.scancode), event.type == SDL_KEYDOWN};
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return KeyInput{ButtonOf(event.button.button), event.type == SDL_MOUSEBUTTONDOWN};
    case SDL_MOUSEMOTION: {
        // The half moves the point to the middle of its unit. At 2 pixels per unit, (10, 20)
        // becomes (21, 41), and on a screen 600 high y ends as 559.
        const Vec2 fromTop = (Vec2(event.motion.x, event.motion.y) + 0.5f) * pixelsPerUnit;
        return MouseMoveInput{{fromTop.x, screenSize.y - fromTop.y}, Vec2(event.motion.xrel, -event.motion.yrel)};
    }
    case SDL_MOUSEWHEEL: return WheelInput{{event.wheel.preciseX, event.wheel.preciseY}};
    case SDL_TEXTINPUT: return TextInput{event.text.text};
    case SDL_FINGERDOWN: return touch(TouchPhase::Began);
    case SDL_FINGERMOTION: return touch(TouchPhase::Moved);
    case SDL_FINGERUP: return touch(TouchPhase::Ended);
    default: return std::nullopt;
    }
}

} // namespace kovar
