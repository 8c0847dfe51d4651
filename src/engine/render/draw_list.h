#pragma once

#include "engine/core/color32.h"
#include "engine/core/geometry.h"
#include "engine/core/handle.h"
#include "engine/render/gpu_copy.h"

#include <optional>
#include <span>
#include <vector>

namespace kovar {

class Camera;
class Texture;

struct DrawVertex {
    /// In screen pixels from the lower left.
    Vec2 Position;
    Vec2 Uv;
    Color32 Tint;
};

/// Fades out, over one pixel, whatever lies outside a rounded rectangle. Half of a square's side makes a circle.
struct RoundedMask {
    Rect Area;
    float Radius = 0;

    bool operator==(const RoundedMask&) const = default;
};

/// What a run of triangles shares. Each change of it costs a draw call. Lengths are in screen pixels.
struct DrawState {
    /// Null is plain white.
    std::shared_ptr<Texture> Source;
    std::optional<Rect> Clip;
    std::optional<RoundedMask> Mask;

    bool operator==(const DrawState&) const = default;
};

struct DrawBatch {
    DrawState State;
    std::uint32_t FirstIndex = 0;
    std::uint32_t IndexCount = 0;
};

/// Flat, blended triangles, drawn in the order in which they were added, whatever their winding.
///
/// A list is retained: it is drawn every frame while it is visible, and sent to the device again only after a change.
class DrawList : public Tracked {
public:
    DrawList() = default;
    DrawList(const DrawList&) = delete;
    DrawList& operator=(const DrawList&) = delete;

    /// Lower is drawn first; among equals, the one that became visible first.
    int SortOrder = 0;
    /// With a camera, the list is drawn right after that camera's scene and blur, and only when the camera draws.
    /// Without, it is drawn over all cameras.
    Handle<Camera> InFrontOf;

    /// Hidden to begin with.
    void SetVisible(bool visible);
    bool IsVisible() const { return _visible; }
    /// The current engine's visible lists, in the order of drawing. Valid until the next call or SetVisible.
    static std::span<const Handle<DrawList>> Visible();

    /// Keeps the memory.
    void Clear();
    /// `indices` count from the first of `vertices`. Joins the last batch if the state is the same.
    void AddTriangles(const DrawState& state, std::span<const DrawVertex> vertices,
                      std::span<const std::uint32_t> indices);
    /// Each four vertices go round one quad.
    void AddQuads(const DrawState& state, std::span<const DrawVertex> vertices);

    std::span<const DrawVertex> Vertices() const { return _vertices; }
    std::span<const std::uint32_t> Indices() const { return _indices; }
    /// One draw call each.
    std::span<const DrawBatch> Batches() const { return _batches; }

private:
    friend class GlDevice;

    void Extend(const DrawState& state, std::span<const DrawVertex> vertices, size_t indexCount);

    std::vector<DrawVertex> _vertices;
    std::vector<std::uint32_t> _indices;
    std::vector<DrawBatch> _batches;
    bool _visible = false;
    mutable bool _changed = true;
    GpuCopy _gpu;
};

} // namespace kovar
