/*
 * Sets an enemy marker's alpha from the target's visibility tester, which is found through the
 * access point on the target's root and cached for that target.
 */
#include "ui/match/enemy_marker.h"

#include "engine/canvas/canvas_group.h"
#include "match/gameplay/player/player_access_point.h"
#include "match/gameplay/view/player_visibility_tester.h"

namespace kovar {

Handle<PlayerVisibilityTester> EnemyAlignToWorldObject::Tester() {
    // The target can be handed over after start-up: look again whenever it changes.
    if (_testedTarget.Get() != Target.Get()) {
        // Remembered even when the lookup below finds nothing, so a target without an access point
        // is not searched again on each call.
        _testedTarget = Target;
        const Handle<PlayerAccessPoint> access =
            Target ? Target->Root().GetComponent<PlayerAccessPoint>() : Handle<PlayerAccessPoint>();
        _playerVisibilityTester = access ? access->PlayerVisibilityTester : Handle<PlayerVisibilityTester>();
    }
    return _playerVisibilityTester;
}

bool EnemyAlignToWorldObject::UpdateCanvasGroupAlpha(Vec2 positionInViewport) {
    if (Teammate) {
        return AlignToWorldObject::UpdateCanvasGroupAlpha(positionInViewport);
    }
    const Handle<PlayerVisibilityTester> tester = Tester();
    const bool canvasVisible = tester && tester->Visible;
    if (Group) {
        Group->Alpha = canvasVisible && IsOnScreen(positionInViewport) ? 1 : 0;
    }
    // The screen test is left out of the result: a seen player outside the screen gives alpha 0
    // but true.
    return canvasVisible;
}

} // namespace kovar
