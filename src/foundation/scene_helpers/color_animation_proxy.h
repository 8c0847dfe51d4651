#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"

namespace kovar {

class Graphic;
class Renderer;

/// Copies a plain field, which a clip can animate, to a colour of one of its renderer's materials.
class ColorAnimationProxy : public Component {
public:
    Color AnimatedColor = Colors::White;
    std::string ColorShaderId = "_Color";
    int MaterialIdx = 0;

protected:
    void Wake() override;
    void Update() override;

private:
    Handle<Renderer> _renderer;
};

/// The same for the graphic on its object.
class UIColorAnimationProxy : public Component {
public:
    Color AnimatedColor = Colors::White;

protected:
    void Wake() override;
    void LateUpdate() override;

private:
    Handle<Graphic> _target;
};

} // namespace kovar
