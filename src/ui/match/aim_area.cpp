/*
 * Sums the drags of one finger during a frame, which LateUpdate turns into a smoothed delta before
 * it empties the sum. Apart from that, the times of short presses are kept to recognise a double
 * tap.
 */
#include "ui/match/aim_area.h"

#include "engine/render/screen.h"
#include "engine/scene/time.h"

namespace kovar {

bool AimArea::DoubleClick() const {
    return Time::Now() - doubleClickTimestamp < DoubleTapJumpSeconds;
}

void AimArea::OnPointerDown(const PointerEvent& event) {
    _pointer = event.PointerId;
}

void AimArea::OnPointerUp(const PointerEvent& event) {
    // The finger that went down last is the one that aims; lifting an earlier one does not end its
    // drag.
    if (event.PointerId == _pointer) {
        _pointer = -1000;
    }
}

void AimArea::OnPointerClick(const PointerEvent& event) {
    if (glm::distance(event.Position, event.PressPosition) > TapPixels) {
        return;
    }
    const float now = Time::Now();
    clicks.Add(now);
    // Taps at 10.0 and 10.4 s count as double, and DoubleClick then holds until 10.6 s.
    if (clicks.IsFull() && clicks[1] - clicks[0] < DoubleTapSeconds) {
        doubleClickTimestamp = now;
    }
}

void AimArea::OnDrag(const PointerEvent& eventData) {
    if (eventData.PointerId == _pointer) {
        AddDrag(eventData.Delta);
    }
}

void AimArea::AddDrag(Vec2 delta) {
    const Vec2 screen = Screen::Size();
    // On a 1280x720 screen, a drag of 10 pixels counts as 15.
    _frameDrag += delta * Vec2(1920.0f / screen.x, 1080.0f / screen.y);
    _lastDragEventFrame = Time::FrameCount();
}

// From rest, two frames with a drag of 10 give 5 and then 7.5; a frame without drag gives 0 at
// once.
void AimArea::LateUpdate() {
    // Read in the next frame's Update, after this frame's drags.
    _moveDelta = _lastDragEventFrame == Time::FrameCount() ? (_moveDelta + _frameDrag) * 0.5f : Vec2();
    _frameDrag = {};
}

void AimArea::OnDisable() {
    _moveDelta = {};
    _frameDrag = {};
    _lastDragEventFrame = -1;
    _pointer = -1000;
}

void AdditionalAimRect::OnDrag(const PointerEvent& eventData) {
    if (mainArea && mainArea->IsActiveAndEnabled()) {
        mainArea->AddDrag(eventData.Delta);
    }
}

} // namespace kovar
