#pragma once

#include "ui/framework/world/align_to_world_object.h"

namespace kovar {

class PlayerVisibilityTester;

/// A marker over a player that shows only while this peer's camera sees him. Off the screen, or behind the camera, a
/// seen player's marker has alpha 0 yet is still placed. A target without a player's access point keeps it hidden.
class EnemyAlignToWorldObject final : public AlignToWorldObject {
public:
    /// Set while the marked player is on the viewer's side: a team-mate's marker shows as a plain marker would,
    /// wherever he is.
    bool Teammate = false;

    /// The target player's visibility test; null while there is none.
    Handle<PlayerVisibilityTester> Tester();

protected:
    bool UpdateCanvasGroupAlpha(Vec2 positionInViewport) override;

private:
    void SafeStart() override { Tester(); }

    Handle<PlayerVisibilityTester> _playerVisibilityTester;
    /// The target whose tester was looked up.
    Handle<SceneObject> _testedTarget;
};

} // namespace kovar
