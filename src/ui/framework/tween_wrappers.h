#pragma once

#include "engine/animation/tween.h"
#include "engine/core/color.h"

#include <span>

namespace kovar {

class CanvasGroup;
class Graphic;
class ImageView;
class SceneObject;

/// Tweens a group's alpha, with the default ease.
Tween TweenAlpha(CanvasGroup& group, float to, float seconds);

/// Base of the wrappers below. Each animates one target, one animation at a time: starting another stops the one
/// before where it is. An operation named Get...Tweener only makes a tween, which the wrapper does not hold.
/// Durations are in seconds.
class TweenAnimationHandler {
public:
    /// Whether anything has ever been started, ended or not.
    bool Running() const { return _started; }
    /// With `complete` it jumps to the end first.
    void Stop(bool complete = false);
    /// Of the single tween; a sequence keeps its own.
    void SetEase(Ease ease) { _animation.SetEase(ease); }
    /// Repeats the last sequence started, without end, even if it has ended or been stopped since (then nothing
    /// repeats); only a wrapper that never started a sequence repeats its single tween. Call it right after the start.
    void EnableLoop();
    /// Lets the pass under way be the last.
    void DisableLoop();

protected:
    void Play(const Tween& animation);
    void PlaySequence(std::span<const Tween> steps);
    void PlayThereAndBack(const Tween& there, const Tween& back);

private:
    Tween _animation;
    Tween _sequence;
    bool _heldSequence = false;
    bool _started = false;
};

class TweenCanvasFader : public TweenAnimationHandler {
public:
    explicit TweenCanvasFader(CanvasGroup& group);

    Handle<CanvasGroup> TargetCanvasGroup;
    /// As it was when the wrapper was made.
    float DefaultAlpha;

    void SetAlpha(float alpha);
    Tween GetTweener(float toAlpha, float duration, Ease ease = Ease::Linear) const;
    void Transit(float fromAlpha, float toAlpha, float duration, Ease ease = Ease::Linear);
    /// There and back, once.
    void Blink(float fromAlpha, float toAlpha, float durationIn, float durationOut);
};

/// Without `affectAlpha`, an operation on colours leaves the alpha as it is.
class TweenGraphicColorizer : public TweenAnimationHandler {
public:
    explicit TweenGraphicColorizer(Graphic& graphic);

    Handle<Graphic> TargetGraphic;
    /// As it was when the wrapper was made.
    Color DefaultColor;

    float DefaultAlpha() const { return DefaultColor.A; }
    void SetAlpha(float alpha);
    void SetColor(Color color, bool affectAlpha = false);
    Tween GetTweener(float toAlpha, float duration, Ease ease = Ease::Linear) const;
    Tween GetTweener(Color toColor, float duration, Ease ease = Ease::Linear, bool affectAlpha = false) const;
    void Transit(float fromAlpha, float toAlpha, float duration, Ease ease = Ease::Linear);
    void Transit(Color fromColor, Color toColor, float duration, Ease ease = Ease::Linear, bool affectAlpha = false);
    /// There and back, once.
    void Blink(float fromAlpha, float toAlpha, float durationIn, float durationOut);
    void Blink(Color fromColor, Color toColor, float durationIn, float durationOut, Ease ease = Ease::Flash,
               bool affectAlpha = false);
};

class TweenImageFiller : public TweenAnimationHandler {
public:
    explicit TweenImageFiller(ImageView& image);

    Handle<ImageView> TargetImage;

    Tween GetTweener(float toAmount, float duration, Ease ease = Ease::Linear) const;
    void Fill(float fromAmount, float toAmount, float duration);
};

template <class T>
struct TweenSequenceNode {
    T Value;
    float Duration = 0;
    Ease Easing = Ease::Linear;
};

class TweenTransformer : public TweenAnimationHandler {
public:
    /// A scale along the three axes, or one number for all.
    struct Size {
        Size(Vec3 value) : Value(value) {}
        Size(float uniform) : Value(uniform) {}

        Vec3 Value;
    };

    explicit TweenTransformer(SceneObject& object);

    Handle<SceneObject> TargetTransform;
    /// As it was when the wrapper was made.
    Vec3 OriginalScale;

    Tween GetScaleTweener(Size to, float duration, Ease ease = Ease::Linear) const;
    /// A turn about the local vertical axis, the whole way however large.
    Tween GetEulerTweener(float degrees, bool clockwise, float duration, Ease ease = Ease::Linear) const;
    Tween GetLocalPositionTweener(Vec3 to, float duration, Ease ease = Ease::Linear) const;
    Tween GetWorldPositionTweener(Vec3 to, float duration, Ease ease = Ease::Linear) const;

    /// Stops, and goes back to the original scale.
    void Reset();
    void SetScale(Size size);
    void Scale(Size from, Size to, float duration, Ease ease = Ease::Linear);
    void Scale(std::span<const TweenSequenceNode<float>> scales);
    void ScaleInOut(Size from, Size to, float durationIn, float durationOut);

    void MoveLocal(Vec3 to, float duration, Ease ease = Ease::Linear);
    void MoveLocal(float toHeight, float duration, Ease ease = Ease::Linear);
    void MoveLocal(std::span<const TweenSequenceNode<Vec3>> positions);
    void Move(std::span<const TweenSequenceNode<Vec3>> positions);
    /// One bob, there and back.
    void FloatLocalPosition(float fromHeight, float toHeight, float duration);

    void Rotate(float degrees, bool clockwise, float duration, Ease ease = Ease::Linear);
    void RotateCircle(bool clockwise, float duration, Ease ease = Ease::Linear) {
        Rotate(360, clockwise, duration, ease);
    }

private:
    Vec3 AtHeight(float height) const;

    template <class T, class MakeTween>
    void PlayNodes(std::span<const TweenSequenceNode<T>> nodes, MakeTween makeTween);
};

} // namespace kovar
