#include "content/match/view_parts.h"

#include "match/gameplay/player/player_access_point.h"
#include "match/gameplay/view/player_camera_controller.h"
#include "match/gameplay/view/player_cameras.h"

namespace kovar {

void AddViewParts(SceneObject& root, PlayerAccessPoint& access, bool isBot) {
    auto& data = root.Add<PlayerCameraData>();
    data._playerWeaponKit = access.PlayerWeaponKit;
    // A hosted bot is controlled where it is hosted, and must not take that peer's view.
    if (isBot) {
        return;
    }
    auto& cameras = root.Add<PlayerCameraController>();
    cameras._cameraTemplate = PlayerCameraController::BuildCameraTemplate;
    cameras._playerCameraData = data;
}

} // namespace kovar
