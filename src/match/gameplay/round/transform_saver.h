#pragma once

#include "engine/scene/component.h"

#include <vector>

namespace kovar {

/// Remembers the local poses that its object and all below it have when it wakes. It leaves out what physics moves,
/// and any object named "Root".
class TransformSaver final : public Component {
public:
    void Restore() const;

private:
    struct SavedPose {
        Handle<SceneObject> Object;
        Vec3 Position;
        Quat Rotation;
    };

    void Wake() override;

    std::vector<SavedPose> _poses;
};

} // namespace kovar
