#pragma once

#include "engine/scene/component.h"

namespace kovar {

class Camera;

/// Scales a unit square so that it fills a camera's view at its distance.
class CameraSizedPlane : public Component {
public:
    /// Without one by the time it starts, it takes its parent's.
    void SetCamera(Handle<Camera> cam) { _camera = std::move(cam); }

protected:
    void Start() override;
    void Update() override;

private:
    Handle<Camera> _camera;
};

/// Follows another object without being its child.
class LinkTransform : public Component {
public:
    /// In world axes.
    Vec3 Offset;
    bool IsInheritRotation = false;

    const Handle<SceneObject>& Target() const { return _target; }
    /// Moves at once.
    void SetTarget(Handle<SceneObject> target);

protected:
    void LateUpdate() override { Follow(); }

private:
    void Follow() const;

    Handle<SceneObject> _target;
};

/// Spins its object about its own axes.
class SimpleRotateTransform : public Component {
public:
    /// Euler angles a second of game time.
    Vec3 Speed;

protected:
    void Update() override;
};

} // namespace kovar
