#pragma once

#include "engine/scene/component.h"

namespace kovar {

/// The ears, usually on a camera. Of several, the one enabled last hears; with none, the ears stay where they were.
class AudioListener : public Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace kovar
