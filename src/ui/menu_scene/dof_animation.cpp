/*
 * Copies two animated floats into a depth of field effect on each late update, looking the effect
 * up again while its handle is empty.
 */
#include "ui/menu_scene/dof_animation.h"

#include "engine/render/image_effects.h"

namespace kovar {

void DofAnimation::LateUpdate() {
    if (!dofSetting) {
        dofSetting = (volume ? *volume : Object()).GetComponent<DepthOfField>();
    }
    if (dofSetting) {
        dofSetting->FocusDistance = _focusDist;
        dofSetting->Aperture = _aperture;
    }
}

} // namespace kovar
