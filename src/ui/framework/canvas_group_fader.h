#pragma once

#include "engine/scene/component.h"

namespace kovar {

class BlurEffect;
class Canvas;
class CanvasGroup;
class ImageView;

/// Moves a group's alpha steadily towards a target, and deactivates its object once it has faded out.
class CanvasGroupFader : public Component {
public:
    Handle<CanvasGroup> Group;
    /// Seconds for a whole fade.
    float SmoothTime = 1;
    bool UseUnscaledDeltaTime = false;
    float TargetAlpha = 0;

    /// Fades in, from clear if the object was inactive, or out.
    void SetActive(bool active);
    /// Jumps to opaque or clear, without activating the object.
    void SetActiveNow(bool active);

    virtual void SetPopupBackgroundState(bool active);
    virtual float CurrentAlpha() const;
    virtual void SetCurrentAlpha(float alpha);

private:
    void Update() override;
};

/// A fader that blurs the picture of its root canvas's camera instead. Without a camera it shows nothing.
class PopUpBackgroundAnim : public CanvasGroupFader {
public:
    float BlurCoeff = 4;

    void SetPopupBackgroundState(bool active) override;
    float CurrentAlpha() const override { return _currentValue; }
    void SetCurrentAlpha(float alpha) override;

protected:
    void Start() override;

private:
    Handle<BlurEffect> _blur;
    float _currentValue = 0;
};

/// A veil over the whole screen, for clips and cinematics to drive.
class SimpleScreenFade : public Component {
public:
    Handle<Canvas> FadeCanvas;
    Handle<ImageView> FadeImage;
    /// At 0 the canvas is off.
    float FadeValue = 0;

private:
    void Update() override;
};

} // namespace kovar
