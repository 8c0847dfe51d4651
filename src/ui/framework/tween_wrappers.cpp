/*
 * Plays tweens on one target per wrapper, such as a group's alpha, a graphic's tint, an image's
 * fill or an object's transform. The GetTweener methods only build a tween; the playing methods
 * usually set the start value, build the tweens and pass them to the shared handler. The handler
 * stops what it held before and keeps a single tween and a sequence in separate handles, which
 * Stop and the loop switches work on.
 */
#include "ui/framework/tween_wrappers.h"

#include "engine/animation/transform_tweens.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image_view.h"

#include <array>

namespace kovar {

namespace {

template <class Target, class Value>
Tween TweenField(Target& target, Value Target::* field, Value to, float seconds) {
    // The setter captures the member pointer by value, so it stays valid after this call returns;
    // the target itself arrives as an argument.
    return TweenValue(target, field, [field](Target& owner, Value value) { owner.*field = value; }, to, seconds);
}

} // namespace

Tween TweenAlpha(CanvasGroup& group, float to, float seconds) {
    return TweenField(group, &CanvasGroup::Alpha, to, seconds);
}

void TweenAnimationHandler::Stop(bool complete) {
    // Both handles are stopped without asking which one played last.
    for (const Tween& tween : {_animation, _sequence}) {
        complete ? tween.Complete() : tween.Kill();
    }
}

void TweenAnimationHandler::EnableLoop() {
    // The last sequence started is the one that loops, even once it has ended or been stopped, so that a fade which
    // took over from a blink plays once; only a wrapper that never blinked loops its single tween.
    (_heldSequence ? _sequence : _animation).SetLoops(Tween::Endless);
}

void TweenAnimationHandler::DisableLoop() {
    // Resets both, so it need not know which one EnableLoop chose.
    _animation.SetLoops(1);
    _sequence.SetLoops(1);
}

void TweenAnimationHandler::Play(const Tween& animation) {
    // The old tween has to go first, or two tweens would write to the same target. Looping set on
    // it does not carry over: EnableLoop acts on the handles held when it is called.
    Stop();
    _animation = animation;
    _started = true;
}

void TweenAnimationHandler::PlaySequence(std::span<const Tween> steps) {
    Stop();
    _sequence = Tween::Sequence();
    // Stays set from here on, also after a later Play; EnableLoop depends on it.
    _heldSequence = true;
    for (const Tween& step : steps) {
        _sequence.Append(step);
    }
    _started = true;
}

void TweenAnimationHandler::PlayThereAndBack(const Tween& there, const Tween& back) {
    // The temporary array lives until the call returns, which is enough because PlaySequence reads
    // the span only while it runs.
    PlaySequence(std::array{there, back});
}

// Records the alpha at construction as the default, so the wrapper should be made while the group
// is in its normal state.
TweenCanvasFader::TweenCanvasFader(CanvasGroup& group) : TargetCanvasGroup(group), DefaultAlpha(group.Alpha) {}

void TweenCanvasFader::SetAlpha(float alpha) {
    TargetCanvasGroup->Alpha = alpha;
}

Tween TweenCanvasFader::GetTweener(float toAlpha, float duration, Ease ease) const {
    // The tween is not handed to the handler here, so Stop does not reach it unless it goes
    // through Play or a sequence.
    return TweenAlpha(*TargetCanvasGroup, toAlpha, duration).SetEase(ease);
}

void TweenCanvasFader::Transit(float fromAlpha, float toAlpha, float duration, Ease ease) {
    SetAlpha(fromAlpha);
    Play(GetTweener(toAlpha, duration, ease));
}

void TweenCanvasFader::Blink(float fromAlpha, float toAlpha, float durationIn, float durationOut) {
    SetAlpha(fromAlpha);
    // The two legs run one after the other: 0.2 in and 0.5 out make a pass of 0.7 seconds that
    // ends on the alpha it began with.
    PlayThereAndBack(GetTweener(toAlpha, durationIn, Ease::Flash), GetTweener(fromAlpha, durationOut, Ease::Flash));
}

TweenGraphicColorizer::TweenGraphicColorizer(Graphic& graphic) : TargetGraphic(graphic), DefaultColor(graphic.Tint) {}

void TweenGraphicColorizer::SetAlpha(float alpha) {
    TargetGraphic->Tint.A = alpha;
}

void TweenGraphicColorizer::SetColor(Color color, bool affectAlpha) {
    // Without affectAlpha only the RGB part changes: opaque red on a tint with alpha 0.4 gives red
    // at 0.4.
    TargetGraphic->Tint = affectAlpha ? color : color.WithAlpha(TargetGraphic->Tint.A);
}

Tween TweenGraphicColorizer::GetTweener(float toAlpha, float duration, Ease ease) const {
    // Passes true because the target already carries the wanted alpha; false would replace it with
    // the current one. The whole tint is tweened, so a colour set meanwhile is overwritten.
    return GetTweener(TargetGraphic->Tint.WithAlpha(toAlpha), duration, ease, true);
}

Tween TweenGraphicColorizer::GetTweener(Color toColor, float duration, Ease ease, bool affectAlpha) const {
    // The alpha to keep is read when the tween is built, not when it plays.
    const Color to = affectAlpha ? toColor : toColor.WithAlpha(TargetGraphic->Tint.A);
    return TweenField(*TargetGraphic, &Graphic::Tint, to, duration).SetEase(ease);
}

void TweenGraphicColorizer::Transit(float fromAlpha, float toAlpha, float duration, Ease ease) {
    SetAlpha(fromAlpha);
    Play(GetTweener(toAlpha, duration, ease));
}

void TweenGraphicColorizer::Transit(Color fromColor, Color toColor, float duration, Ease ease, bool affectAlpha) {
    SetColor(fromColor, affectAlpha);
    Play(GetTweener(toColor, duration, ease, affectAlpha));
}

void TweenGraphicColorizer::Blink(float fromAlpha, float toAlpha, float durationIn, float durationOut) {
    // Copied once, so that both ends of the blink share the same RGB and differ only in alpha.
    const Color color = TargetGraphic->Tint;
    Blink(color.WithAlpha(fromAlpha), color.WithAlpha(toAlpha), durationIn, durationOut, Ease::Flash, true);
}

void TweenGraphicColorizer::Blink(Color fromColor, Color toColor, float durationIn, float durationOut, Ease ease,
                                  bool affectAlpha) {
    SetColor(fromColor, affectAlpha);
    PlayThereAndBack(GetTweener(toColor, durationIn, ease, affectAlpha),
                     GetTweener(fromColor, durationOut, ease, affectAlpha));
}

TweenImageFiller::TweenImageFiller(ImageView& image) : TargetImage(image) {}

Tween TweenImageFiller::GetTweener(float toAmount, float duration, Ease ease) const {
    return TweenField(*TargetImage, &ImageView::FillAmount, toAmount, duration).SetEase(ease);
}

void TweenImageFiller::Fill(float fromAmount, float toAmount, float duration) {
    TargetImage->FillAmount = fromAmount;
    Play(GetTweener(toAmount, duration));
}

TweenTransformer::TweenTransformer(SceneObject& object) : TargetTransform(object), OriginalScale(object.LocalScale()) {}

template <class T, class MakeTween>
void TweenTransformer::PlayNodes(std::span<const TweenSequenceNode<T>> nodes, MakeTween makeTween) {
    std::vector<Tween> steps;
    for (const TweenSequenceNode<T>& node : nodes) {
        // All steps are built before the first one plays. That suits absolute targets; a relative
        // one such as GetEulerTweener would measure each step from the same starting angles.
        steps.push_back((this->*makeTween)(node.Value, node.Duration, node.Easing));
    }
    PlaySequence(steps);
}

Tween TweenTransformer::GetScaleTweener(Size to, float duration, Ease ease) const {
    return TweenLocalScale(*TargetTransform, to.Value, duration).SetEase(ease);
}

Tween TweenTransformer::GetEulerTweener(float degrees, bool clockwise, float duration, Ease ease) const {
    // The turn is relative to the angles at the time of this call and is not wrapped: 90 degrees
    // clockwise from 300 asks for 390.
    const Vec3 to = EulerAngles(TargetTransform->LocalRotation()) + Axis::Up * (clockwise ? degrees : -degrees);
    return TweenLocalAngles(*TargetTransform, to, duration, TurnPath::AsGiven).SetEase(ease);
}

Tween TweenTransformer::GetLocalPositionTweener(Vec3 to, float duration, Ease ease) const {
    return TweenLocalPosition(*TargetTransform, to, duration).SetEase(ease);
}

Tween TweenTransformer::GetWorldPositionTweener(Vec3 to, float duration, Ease ease) const {
    return TweenPosition(*TargetTransform, to, duration).SetEase(ease);
}

void TweenTransformer::Reset() {
    // Stopping comes first, so that the old tween cannot write over the restored scale. Position
    // and rotation are left as they are.
    Stop();
    SetScale(OriginalScale);
}

void TweenTransformer::SetScale(Size size) {
    TargetTransform->SetLocalScale(size.Value);
}

void TweenTransformer::Scale(Size from, Size to, float duration, Ease ease) {
    SetScale(from);
    Play(GetScaleTweener(to, duration, ease));
}

void TweenTransformer::Scale(std::span<const TweenSequenceNode<float>> scales) {
    // The nodes hold plain floats, which convert to Size when PlayNodes calls the tweener.
    PlayNodes(scales, &TweenTransformer::GetScaleTweener);
}

void TweenTransformer::ScaleInOut(Size from, Size to, float durationIn, float durationOut) {
    SetScale(from);
    PlayThereAndBack(GetScaleTweener(to, durationIn, Ease::Flash), GetScaleTweener(from, durationOut, Ease::Flash));
}

void TweenTransformer::MoveLocal(Vec3 to, float duration, Ease ease) {
    Play(GetLocalPositionTweener(to, duration, ease));
}

void TweenTransformer::MoveLocal(float toHeight, float duration, Ease ease) {
    // Only y changes; x and z are fixed at their values at this moment, so a sideways move made
    // during the tween is pulled back.
    MoveLocal(AtHeight(toHeight), duration, ease);
}

void TweenTransformer::MoveLocal(std::span<const TweenSequenceNode<Vec3>> positions) {
    PlayNodes(positions, &TweenTransformer::GetLocalPositionTweener);
}

void TweenTransformer::Move(std::span<const TweenSequenceNode<Vec3>> positions) {
    PlayNodes(positions, &TweenTransformer::GetWorldPositionTweener);
}

void TweenTransformer::FloatLocalPosition(float fromHeight, float toHeight, float duration) {
    TargetTransform->SetLocalPosition(AtHeight(fromHeight));
    // The duration covers the round trip: 2 seconds means 1 to toHeight and 1 back. It ends where
    // it began, so a loop has no jump.
    PlayThereAndBack(GetLocalPositionTweener(AtHeight(toHeight), duration / 2, Ease::InOutSine),
                     GetLocalPositionTweener(AtHeight(fromHeight), duration / 2, Ease::InOutSine));
}

void TweenTransformer::Rotate(float degrees, bool clockwise, float duration, Ease ease) {
    Play(GetEulerTweener(degrees, clockwise, duration, ease));
}

Vec3 TweenTransformer::AtHeight(float height) const {
    const Vec3 position = TargetTransform->LocalPosition();
    return {position.x, height, position.z};
}

} // namespace kovar
