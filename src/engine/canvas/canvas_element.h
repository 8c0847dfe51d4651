#pragma once

#include "engine/canvas/rect_transform.h"

namespace kovar {

class Fingerprint;
class Painter;
struct Inherited;

/// Base of all that a canvas lays out, draws or lets the pointer hit.
///
/// Public fields of elements may be written at any time, with no call to announce it: each frame the canvas takes a
/// fingerprint of its tree, and lays out and paints again only if that has changed.
class CanvasElement : public Component {
public:
    ~CanvasElement() override;

    /// The object's rectangle, which is added if it has none.
    RectTransform& Transform() const { return RectTransform::Of(Object()); }

    // For the canvas, which calls them only while the element is enabled.

    /// Adds everything that the other calls depend on.
    virtual void Describe(Fingerprint& /*print*/) const {}
    /// What the content would like. Widths are settled before heights are asked for.
    virtual float PreferredSize(Orientation /*axis*/) const { return 0; }
    /// Places other rectangles, once the own one is settled on that axis.
    virtual void Arrange(Orientation /*axis*/) {}
    /// Changes what this object and all below it are drawn and hit with.
    virtual void Affect(Inherited& /*state*/) const {}
    virtual void AffectChildren(Inherited& /*state*/) const {}
    virtual void Paint(Painter& /*painter*/) const {}
    virtual bool CatchesPointer() const { return false; }

private:
    friend class RectTransform;

    Handle<RectTransform> _listedBy;
};

/// Catches the pointer over its rectangle, and draws nothing.
class HitArea final : public CanvasElement {
public:
    bool CatchesPointer() const override { return true; }
};

} // namespace kovar
