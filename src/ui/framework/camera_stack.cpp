/*
 * Hands the picture and the sound from camera to camera along a list whose last entry is the one
 * in use. Push and Pop follow the same order: switch the old top off, change the list, switch the
 * new top on. CameraStackNode enters its camera at the start and takes it out on destruction.
 */
#include "ui/framework/camera_stack.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/console.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"

namespace kovar {
namespace {

void SwitchWithListener(Camera& camera, bool on) {
    camera.SetEnabled(on);
    if (const Handle<AudioListener> listener = camera.GetComponent<AudioListener>()) {
        listener->SetEnabled(on);
    }
}

} // namespace

void CameraStack::Push(Handle<Camera> camera) {
    if (!camera) {
        Console::Error("Can't push null to camera stack");
        return;
    }
    // Erased first so that Push leaves the camera listed once. Pushing B on a stack of A, B
    // switches A off again, then B on.
    std::erase(Cameras, camera);
    SetActiveCameraState(false);
    Cameras.push_back(std::move(camera));
    SetActiveCameraState(true);
}

void CameraStack::RemoveCamera(const Handle<Camera>& camera) {
    const auto found = std::ranges::find(Cameras, camera);
    if (found == Cameras.end()) {
        return;
    }
    // A camera below the top is already off, so it can leave without any switching; the top has to
    // hand over to the one beneath it.
    if (found + 1 == Cameras.end()) {
        Pop();
    } else {
        Cameras.erase(found);
    }
}

void CameraStack::Pop() {
    if (Cameras.size() >= 2) {
        SetActiveCameraState(false);
        Cameras.pop_back();
        SetActiveCameraState(true);
    }
}

void CameraStack::SetActiveCameraState(bool state) {
    // On the first push there is no top yet, so nothing is switched off.
    if (const Handle<Camera> top = TopCamera()) {
        OnCameraChanged.Raise(*top, state);
        SwitchWithListener(*top, state);
    }
}

void CameraStackNode::SafeStart() {
    if (ActivateOnStart) {
        _stack->Push(GetComponent<Camera>());
    } else {
        SwitchWithListener(*GetComponent<Camera>(), false);
    }
}

void CameraStackNode::OnDestroy() {
    if (_stack) {
        _stack->RemoveCamera(GetComponent<Camera>());
    }
}

std::shared_ptr<Texture> CameraUtils::RenderToImage(const Camera& camera) {
    return std::make_shared<Texture>(camera.Render(camera.PixelWidth(), camera.PixelHeight()));
}

} // namespace kovar
