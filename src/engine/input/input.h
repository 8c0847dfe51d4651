#pragma once

#include "engine/core/event.h"
#include "engine/input/input_event.h"

#include <functional>
#include <span>

namespace kovar {

struct Touch {
    /// The lowest number that was free when the finger came down.
    int FingerId = 0;
    Vec2 Position;
    /// Pixels and seconds since the finger's last report.
    Vec2 DeltaPosition;
    float DeltaTime = 0;
    TouchPhase Phase = TouchPhase::Began;
};

/// One step of text editing: either a key, auto-repeat included, or typed text.
struct Keystroke {
    KeyCode Key = KeyCode::None;
    std::string Text;
};

/// The keys, the mouse and the fingers as of the start of this frame.
///
/// Nothing quick is lost: a release that comes in the same frame as its press waits for the next frame, so every press
/// is seen held for at least one. Losing the focus releases everything. On a mobile platform the left mouse button is
/// a finger, and the first finger is also the left button and the mouse position.
namespace Input {

/// A mouse axis is its travel in pixels times this.
inline constexpr float MouseAxisPerPixel = 0.1f;

bool IsHeld(KeyCode key);
bool WentDown(KeyCode key);
bool WentUp(KeyCode key);
/// Mouse buttons count.
bool AnyKeyHeld();
bool AnyKeyWentDown();
/// Hides this frame's press from whoever asks later.
void Consume(KeyCode key);

/// -1, 0 or 1 each: x ("Horizontal") from A, D and the side arrows, y ("Vertical") from S, W and the other two.
Vec2 KeyboardAxes();
/// "Mouse X" and "Mouse Y": this frame's travel, unsmoothed, y up.
Vec2 MouseAxes();
/// In pixels from the lower left. While the cursor is locked it is virtual, and moves on beyond the window's edges.
Vec2 MousePosition();
/// Notches in this frame.
Vec2 Wheel();

/// Oldest first. A finger that has lifted is still listed in that frame.
std::span<const Touch> Touches();

/// A locked cursor is hidden, stays in the window and sends no pointer events to the canvas.
bool IsCursorLocked();
void SetCursorLocked(bool locked);
bool IsCursorVisible();
void SetCursorVisible(bool visible);

/// While text is being entered, no key but Escape and the mouse buttons reads as held, so that typing does not play.
bool IsEnteringText();
void SetEnteringText(bool entering);
/// In this frame, in order.
std::span<const Keystroke> Keystrokes();
/// Either Control key, also while text is being entered.
bool IsControlHeld();

// For the window and for tests.

/// Takes effect in the next Input phase.
void Post(InputEvent event);
/// Whether posted events are still waiting for a frame.
bool HasPendingEvents();
/// Raised in the Input phase, just before the posted events are taken. The window posts its own from here, and applies
/// the cursor's state and IsEnteringText.
Event<>& Polling();
/// How the window offers the system's clipboard. Without one it is empty.
void SetClipboardReader(std::function<std::string()> read);
std::string ClipboardText();

} // namespace Input

} // namespace kovar
