/*
 * Collects posted device events in a queue and, in the input phase of a frame, turns them into the
 * state that Input's static methods read. An event that clashes with one already taken stays
 * queued for the next frame, so that quick taps are not lost. On mobile, mouse and touch feed each
 * other: the left button becomes a touch, and the touch with id 0 moves the mouse and presses its
 * button. BeginFrame alone drains the queue, so a posted event has no effect before it runs.
 */
#include "engine/input/input.h"

#include "engine/scene/engine.h"
#include "engine/scene/time.h"

#include <algorithm>
#include <bitset>
#include <deque>
#include <limits>

namespace kovar {

namespace {

using KeySet = std::bitset<static_cast<size_t>(KeyCode::Count)>;

// Stands for the mouse among the fingers, so that a pressed left button can run through the touch
// code.
constexpr std::int64_t MouseFinger = std::numeric_limits<std::int64_t>::min();

size_t Index(KeyCode key) {
    return static_cast<size_t>(key);
}

bool HasLifted(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

class InputState : public Tracked {
public:
    InputState() {
        Engine::Current().On(FramePhase::Input).Subscribe(this, &InputState::BeginFrame);
        // Only noted here; BeginFrame acts on it, so that keys do not change in the middle of a
        // frame.
        Engine::Current().FocusChanged.Subscribe(this, [this](bool focused) { _lostFocus |= !focused; });
    }

    bool Reads(const KeySet& keys, KeyCode key) const {
        // While text is entered, other keys read as not pressed, though the sets still record
        // them.
        return keys[Index(key)] && (!EnteringText || key == KeyCode::Escape || IsMouseButton(key));
    }

    std::deque<InputEvent> Pending;
    Event<> Polling;
    std::function<std::string()> ReadClipboard;

    KeySet Held;
    KeySet Down;
    KeySet Up;
    Vec2 MousePosition;
    Vec2 MouseTravel;
    Vec2 Wheel;
    std::vector<Touch> Touches;
    std::vector<Keystroke> Keystrokes;
    bool CursorLocked = false;
    bool CursorVisible = true;
    bool EnteringText = false;

private:
    void BeginFrame() {
        // Before the queue is read, so that events posted by a subscriber can count in this frame.
        Polling.RaiseGuarded();
        Down.reset();
        Up.reset();
        MouseTravel = Wheel = {};
        Keystrokes.clear();
        AgeTouches();
        // While the cursor is locked, mouse travel shifts MousePosition alone; unlocking brings
        // back the last real place.
        if (!CursorLocked) {
            MousePosition = _realMousePosition;
        }
        // An event that would hide an earlier one of this frame waits, and so do those after it, to keep the order.
        while (!Pending.empty() && std::visit([this](const auto& event) { return Take(event); }, Pending.front())) {
            Pending.pop_front();
        }
        if (std::exchange(_lostFocus, false)) {
            ReleaseEverything();
        }
    }

    void AgeTouches() {
        // Backwards, so that erasing does not shift touches still to be visited. A lifted touch
        // stays readable until the next frame gets here, and both lists lose the same index to
        // stay in step.
        for (size_t i = Touches.size(); i-- > 0;) {
            Touch& touch = Touches[i];
            if (HasLifted(touch.Phase)) {
                Touches.erase(Touches.begin() + static_cast<std::ptrdiff_t>(i));
                _fingers.erase(_fingers.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            touch.Phase = TouchPhase::Stationary;
            touch.DeltaPosition = {};
            touch.DeltaTime = Time::UnscaledDelta();
        }
    }

    void ReleaseEverything() {
        Pending.clear();
        // Held keys are reported as released, and touches as cancelled until AgeTouches drops them
        // in the next frame.
        Up |= Held;
        Held.reset();
        for (Touch& touch : Touches) {
            touch.Phase = TouchPhase::Canceled;
        }
    }

    bool Take(const KeyInput& event) {
        if (event.Key == KeyCode::None || event.Key >= KeyCode::Count) {
            return true;
        }
        if (event.Key == KeyCode::MouseLeft && Platform::Current().IsMobile) {
            return Take(TouchInput{MouseFinger, event.IsDown ? TouchPhase::Began : TouchPhase::Ended, MousePosition});
        }
        // False leaves the event in the queue. A press and release posted together thus show as
        // Down in one frame and Up in the next; another press waits for the frame after.
        if (event.IsDown ? Up[Index(event.Key)] : Down[Index(event.Key)] || IsModifierInUse(event.Key)) {
            return false;
        }
        SetKey(event.Key, event.IsDown);
        if (event.IsDown && !IsMouseButton(event.Key)) {
            // Also for a key that is already held, so a repeated press types again although Down
            // is not set again.
            Keystrokes.push_back({event.Key, {}});
        }
        return true;
    }

    bool IsModifierInUse(KeyCode key) const {
        // Keeps a modifier held while this frame's keystrokes are read: for Ctrl down, C down,
        // Ctrl up in one queue, the last waits. Relies on the modifiers being contiguous in
        // KeyCode.
        return key >= KeyCode::LeftShift && key <= KeyCode::RightAlt && !Keystrokes.empty();
    }

    void SetKey(KeyCode key, bool isDown) {
        if (Held[Index(key)] != isDown) {
            Held[Index(key)] = isDown;
            (isDown ? Down : Up).set(Index(key));
        }
    }

    bool Take(const MouseMoveInput& event) {
        if (CursorLocked) {
            MousePosition += event.Delta;
        } else {
            // A click belongs where it was made.
            const size_t left = Index(KeyCode::MouseLeft);
            // Nothing has changed yet when this refuses, so the delta is not counted twice on the
            // retry.
            if (Down[left] || Up[left] || !Take(TouchInput{MouseFinger, TouchPhase::Moved, event.Position})) {
                return false;
            }
            MousePosition = _realMousePosition = event.Position;
        }
        MouseTravel += event.Delta;
        return true;
    }

    bool Take(const WheelInput& event) {
        Wheel += event.Delta;
        return true;
    }

    bool Take(const TextInput& event) {
        Keystrokes.push_back({KeyCode::None, event.Text});
        return true;
    }

    bool Take(const TouchInput& event) {
        const auto index = static_cast<size_t>(std::ranges::find(_fingers, event.Finger) - _fingers.begin());
        // A move or lift of an unknown finger is dropped, as are mouse moves while no mouse touch
        // exists.
        if (index == _fingers.size()) {
            if (event.Phase == TouchPhase::Began) {
                _fingers.push_back(event.Finger);
                Touches.push_back({FreeFingerId(), event.Position, {}, 0, TouchPhase::Began});
                MirrorAsMouse(Touches.back());
            }
            return true;
        }
        Touch& touch = Touches[index];
        const bool lifts = HasLifted(event.Phase);
        // Began, Moved and Ended each get a frame: posted together, with a change of place, they
        // take three. Moves within one frame merge into one delta.
        if (touch.Phase == TouchPhase::Began || HasLifted(touch.Phase) || (lifts && touch.Phase == TouchPhase::Moved)) {
            return false;
        }
        if (lifts || event.Position != touch.Position) {
            touch.Phase = lifts ? event.Phase : TouchPhase::Moved;
            touch.DeltaPosition += event.Position - touch.Position;
            touch.Position = event.Position;
            MirrorAsMouse(touch);
        }
        return true;
    }

    int FreeFingerId() const {
        int id = 0;
        // Ids are reused, lowest first: with 0 and 2 taken, the next is 1.
        while (std::ranges::find(Touches, id, &Touch::FingerId) != Touches.end()) {
            ++id;
        }
        return id;
    }

    void MirrorAsMouse(const Touch& touch) {
        if (touch.FingerId == 0 && Platform::Current().IsMobile) {
            MousePosition = _realMousePosition = touch.Position;
            SetKey(KeyCode::MouseLeft, !HasLifted(touch.Phase));
        }
    }

    std::vector<std::int64_t> _fingers; // the device's name for each of Touches
    Vec2 _realMousePosition;
    bool _lostFocus = false;
};

InputState& State() {
    return EngineService<InputState>();
}

float KeyAxis(KeyCode less, KeyCode otherLess, KeyCode more, KeyCode otherMore) {
    // Opposite keys cancel to 0, and both keys of one side still count as 1.
    return static_cast<float>(Input::IsHeld(more) || Input::IsHeld(otherMore)) -
           static_cast<float>(Input::IsHeld(less) || Input::IsHeld(otherLess));
}

} // namespace

bool Input::IsHeld(KeyCode key) {
    return State().Reads(State().Held, key);
}

bool Input::WentDown(KeyCode key) {
    return State().Reads(State().Down, key);
}

bool Input::WentUp(KeyCode key) {
    return State().Reads(State().Up, key);
}

bool Input::AnyKeyHeld() {
    return State().Held.any();
}

bool Input::AnyKeyWentDown() {
    return State().Down.any();
}

void Input::Consume(KeyCode key) {
    // Only the press is hidden; IsHeld still reports the key.
    State().Down.reset(Index(key));
}

Vec2 Input::KeyboardAxes() {
    return {KeyAxis(KeyCode::A, KeyCode::LeftArrow, KeyCode::D, KeyCode::RightArrow),
            KeyAxis(KeyCode::S, KeyCode::DownArrow, KeyCode::W, KeyCode::UpArrow)};
}

Vec2 Input::MouseAxes() {
    return State().MouseTravel * MouseAxisPerPixel;
}

Vec2 Input::MousePosition() {
    return State().MousePosition;
}

Vec2 Input::Wheel() {
    return State().Wheel;
}

std::span<const Touch> Input::Touches() {
    return State().Touches;
}

bool Input::IsCursorLocked() {
    return State().CursorLocked;
}

void Input::SetCursorLocked(bool locked) {
    State().CursorLocked = locked;
}

bool Input::IsCursorVisible() {
    return State().CursorVisible;
}

void Input::SetCursorVisible(bool visible) {
    State().CursorVisible = visible;
}

bool Input::IsEnteringText() {
    return State().EnteringText;
}

void Input::SetEnteringText(bool entering) {
    State().EnteringText = entering;
}

std::span<const Keystroke> Input::Keystrokes() {
    return State().Keystrokes;
}

bool Input::IsControlHeld() {
    // Read straight from Held, so it also works while text is entered.
    return State().Held[Index(KeyCode::LeftControl)] || State().Held[Index(KeyCode::RightControl)];
}

void Input::Post(InputEvent event) {
    State().Pending.push_back(std::move(event));
}

bool Input::HasPendingEvents() {
    return !State().Pending.empty();
}

Event<>& Input::Polling() {
    return State().Polling;
}

void Input::SetClipboardReader(std::function<std::string()> read) {
    State().ReadClipboard = std::move(read);
}

std::string Input::ClipboardText() {
    // Empty as long as no reader is set.
    return State().ReadClipboard ? State().ReadClipboard() : std::string();
}

} // namespace kovar
