#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

#include <glm/matrix.hpp>

#include <utility>

namespace kovar {

void SceneObject::SetLocalPosition(Vec3 position) {
    if (std::exchange(_local.Position, position) != position) {
        InvalidatePose();
    }
}

void SceneObject::SetLocalRotation(Quat rotation) {
    // A unit quaternion is kept bit for bit, so that a pose read back and set again is the same pose.
    if (!(std::abs(glm::dot(rotation, rotation) - 1) < 1e-5f)) {
        rotation = Normalized(rotation);
    }
    if (std::exchange(_local.Rotation, rotation) != rotation) {
        InvalidatePose();
    }
}

void SceneObject::SetLocalScale(Vec3 scale) {
    if (std::exchange(_local.Scale, scale) != scale) {
        InvalidatePose();
    }
}

Quat SceneObject::Rotation() const {
    LocalToWorld();
    return _worldRotation;
}

Vec3 SceneObject::Scale() const {
    return _parent ? _parent->Scale() * _local.Scale : _local.Scale;
}

void SceneObject::SetPosition(Vec3 position) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

void SceneObject::SetRotation(Quat rotation) {
    SetLocalRotation(_parent ? glm::conjugate(_parent->Rotation()) * rotation : rotation);
}

void SceneObject::SetPose(Vec3 position, Quat rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

void SceneObject::LookAt(Vec3 target, Vec3 up) {
    SetRotation(LookRotation(target - Position(), up));
}

const Mat4& SceneObject::LocalToWorld() const {
    if (_poseIsStale) {
        _localToWorld = Compose(_local.Position, _local.Rotation, _local.Scale);
        _worldRotation = _local.Rotation;
        if (_parent) {
            _localToWorld = _parent->LocalToWorld() * _localToWorld;
            _worldRotation = _parent->_worldRotation * _worldRotation;
        }
        _poseIsStale = false;
        ++_poseVersion;
    }
    return _localToWorld;
}

Vec3 SceneObject::InverseTransformPoint(Vec3 world) const {
    const glm::mat3 axes(LocalToWorld());
    // An object scaled to nothing has no inverse; all of space is then its origin.
    return glm::determinant(axes) == 0 ? Vec3(0) : glm::inverse(axes) * (world - Position());
}

std::uint32_t SceneObject::PoseVersion() const {
    LocalToWorld();
    return _poseVersion;
}

void SceneObject::InvalidatePose() {
    // Below a stale object everything is stale already.
    if (!std::exchange(_poseIsStale, true)) {
        if (_moveListenersStale) {
            // Every component hears of it until it says it does not listen; from then on only the listeners do.
            _moveListeners.clear();
            for (const std::unique_ptr<Component>& component : _components) {
                if (component->_hearsMoves) {
                    component->OnMoved();
                }
                if (component->_hearsMoves) {
                    _moveListeners.push_back(component.get());
                }
            }
            _moveListenersStale = false;
        } else {
            for (Component* listener : _moveListeners) {
                listener->OnMoved();
            }
        }
        for (SceneObject* child : _children) {
            child->InvalidatePose();
        }
    }
}

} // namespace kovar
