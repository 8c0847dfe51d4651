/*
 * Copies placement or state from one object to another. The follower, the aligner and the text
 * copy write it anew in every frame, so a position that other code sets on the steered object
 * lasts only until their next pass. ActiveDependent acts only when it is enabled or disabled.
 */
#include "ui/framework/widgets/followers.h"

#include "engine/canvas/label.h"
#include "foundation/helpers/tag.h"

namespace kovar {

namespace {

void CopyLook(const Label& from, Label& to) {
    to.Tint = from.Tint;
    to.RaycastTarget = from.RaycastTarget;
    to.FontSize = from.FontSize;
    to.Bold = from.Bold;
    to.UpperCase = from.UpperCase;
    to.Align = from.Align;
    to.AlignVertically = from.AlignVertically;
    to.Wrap = from.Wrap;
    to.RichText = from.RichText;
    to.MinScale = from.MinScale;
    to.Ellipsis = from.Ellipsis;
    to.OutlineWidth = from.OutlineWidth;
    to.OutlineColor = from.OutlineColor;
    to.ShadowOffset = from.ShadowOffset;
    to.ShadowColor = from.ShadowColor;
}

} // namespace

void RectTransformFollower::Update() {
    // A position is that of the pivot, so the follower's pivot is set off from its centre. At
    // scale 1, a 200 by 100 follower with pivot (0, 0) is moved by (-100, -50), which brings its
    // centre onto the target.
    const Vec2 centreToPivot = (Follower->Pivot - 0.5f) * Follower->Size();
    Follower->Object().SetPosition(Target->Object().Position() + Vec3(centreToPivot, 0) * Follower->Object().Scale());
}

void SlotItemAligner::OverrideSlots(std::vector<Handle<RectTransform>> slots) {
    _overridenSlots = std::move(slots);
    Align();
}

void SlotItemAligner::Align() {
    const auto& slots = _overridenSlots.empty() ? Slots : _overridenSlots;
    // With 5 children and 3 slots, the last two children keep their pose.
    for (size_t i = 0; i < slots.size() && i < Object().Children().size(); ++i) {
        SceneObject& child = *Object().Children()[i];
        child.SetPose(slots[i]->Object().Position(), slots[i]->Object().Rotation());
        if (SetSize) {
            RectTransform::Of(child).SetSize(slots[i]->Size());
        }
    }
}

void TextClone::Start() {
    if (!TextCanvas) {
        TextCanvas = TagRegistry::GetObjectByTag(TextCanvasCustomTag);
    }
    // Without a parent for the copy, the label stays enabled and shows its own text.
    if (!TextCanvas) {
        return;
    }
    _textClone = TextCanvas->AddChild(Text->Object().Name()).Add<Label>();
    CopyLook(*Text, *_textClone);
    // With equal pivots, LateUpdate needs only position and size to make the rectangles match.
    _textClone->Transform().Pivot = Text->Transform().Pivot;
    Text->SetEnabled(false);
}

// The look is not refreshed here: a tint changed after Start does not reach the copy.
void TextClone::LateUpdate() {
    if (_textClone) {
        _textClone->Text = Text->Text;
        _textClone->Transform().SetSize(Text->Transform().Size());
        _textClone->Object().SetPosition(Text->Object().Position());
    }
}

// The copy hangs under another parent, so it would not go with this object.
void TextClone::OnDestroy() {
    if (_textClone) {
        Destroy(_textClone->Object());
    }
}

void TextClone::ShowClone(bool show) {
    if (_textClone) {
        _textClone->Object().SetActive(show);
    }
}

void ActiveDependent::Apply(bool enabled) {
    if (Target) {
        Target->SetActive(enabled != Inverse);
    }
}

} // namespace kovar
