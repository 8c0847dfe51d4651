/*
 * Two components that push their AnimatedColor to a target on each update: a material's colour or
 * a graphic's tint. Wake looks the target up once, and without one the updates do nothing.
 */
#include "foundation/scene_helpers/color_animation_proxy.h"

#include "engine/canvas/graphic.h"
#include "engine/core/console.h"
#include "engine/render/renderer.h"

namespace kovar {

void ColorAnimationProxy::Wake() {
    const Handle<Renderer> renderer = GetComponent<Renderer>();
    // A missing renderer ends here too. With two materials, 0 and 1 pass and 2 is refused.
    if (!renderer || MaterialIdx < 0 || MaterialIdx >= std::ssize(renderer->Materials)) {
        Console::Error("Material id is outside of range");
        return;
    }
    renderer->OwnMaterial(MaterialIdx).SetColor(ColorShaderId, AnimatedColor);
    // Kept only after the check, so a set _renderer tells Update that Wake succeeded.
    _renderer = renderer;
}

void ColorAnimationProxy::Update() {
    if (_renderer) {
        _renderer->OwnMaterial(MaterialIdx).SetColor(ColorShaderId, AnimatedColor);
    }
}

void UIColorAnimationProxy::Wake() {
    _target = GetComponent<Graphic>();
}

void UIColorAnimationProxy::LateUpdate() {
    if (_target) {
        _target->Tint = AnimatedColor;
    }
}

} // namespace kovar
