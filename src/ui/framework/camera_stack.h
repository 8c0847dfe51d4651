#pragma once

#include "foundation/injection/initable_component.h"

namespace kovar {

class Camera;
class Texture;

/// Decides which of the competing cameras the player looks and listens through: the one on top.
class CameraStack : public Component {
public:
    /// Raised for the top camera just before it is switched on or off.
    Event<Camera&, bool> OnCameraChanged;
    /// From the bottom up.
    std::vector<Handle<Camera>> Cameras;

    /// Null if the stack is empty or its top has been destroyed.
    Handle<Camera> TopCamera() const { return Cameras.empty() ? nullptr : Cameras.back(); }

    /// A camera that is already stacked moves to the top.
    void Push(Handle<Camera> camera);
    /// The only remaining camera stays, and stays on.
    void RemoveCamera(const Handle<Camera>& camera);

private:
    void Pop();
    void SetActiveCameraState(bool state);
};

/// Puts the camera of its object on the stack, or else switches it off; and takes it out again when it is destroyed.
class CameraStackNode : public InitableComponent {
public:
    bool ActivateOnStart = false;

protected:
    void SafeStart() override;
    void OnDestroy() override;

private:
    Dependency<CameraStack> _stack{this};
};

namespace CameraUtils {

/// What the camera sees now, at the screen's size. The texture is empty in a headless process.
std::shared_ptr<Texture> RenderToImage(const Camera& camera);

} // namespace CameraUtils
} // namespace kovar
