#pragma once

#include "engine/canvas/rect_transform.h"

namespace kovar {

class Label;

/// Keeps the centre of one rectangle on the pivot of another.
class RectTransformFollower : public Component {
public:
    Handle<RectTransform> Target;
    Handle<RectTransform> Follower;

private:
    void Update() override;
};

/// Keeps its object on another.
class Anchor2d : public Component {
public:
    Handle<SceneObject> Target;

private:
    void LateUpdate() override { Object().SetPosition(Target->Position()); }
};

/// Keeps each child of its object on the slot of the same index, so far as there are both.
class SlotItemAligner : public Component {
public:
    std::vector<Handle<RectTransform>> Slots;
    /// The children also take the slots' sizes.
    bool SetSize = false;

    /// These count instead of Slots, unless there are none.
    void OverrideSlots(std::vector<Handle<RectTransform>> slots);
    void Align();

private:
    void Update() override { Align(); }
    void LateUpdate() override { Align(); }

    std::vector<Handle<RectTransform>> _overridenSlots;
};

/// Shows a label somewhere else in the drawing order: it disables the label and keeps a copy of it, in the same place
/// on the screen, under another parent.
class TextClone : public Component {
public:
    Handle<Label> Text;
    /// The copy's parent. If it is null, the TagRegistry finds it by the tag.
    Handle<SceneObject> TextCanvas;
    std::string TextCanvasCustomTag;

protected:
    void Start() override;
    void OnEnable() override { ShowClone(true); }
    void OnDisable() override { ShowClone(false); }
    void OnDestroy() override;

private:
    void LateUpdate() override;
    void ShowClone(bool show);

    Handle<Label> _textClone;
};

/// Keeps another object active exactly while this component is enabled, or exactly while it is not.
class ActiveDependent : public Component {
public:
    Handle<SceneObject> Target;
    bool Inverse = false;

protected:
    void OnEnable() override { Apply(true); }
    void OnDisable() override { Apply(false); }

private:
    void Apply(bool enabled);
};

} // namespace kovar
