#pragma once

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/occluder_depth.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"

#include <array>
#include <limits>

namespace kovar {

/// Far scenery loses the details that would be less than a pixel or two; the big shapes stay as they are.
inline constexpr std::array<DetailLevel, 2> SceneryDetailLevels{{{20, 0.03f}, {45, 0.08f}}};
/// A draw call costs the software rasteriser's main thread about as much as this many triangles.
inline constexpr size_t TrianglesLikeADrawCall = 100;
/// How far the coarser copies that are drawn from `distance` on (divided by the zoom) may move a corner: across the
/// cube of the coarsest.
constexpr float SceneryDetailShift(float distance = std::numeric_limits<float>::max()) {
    float shift = 0;
    for (const DetailLevel& level : SceneryDetailLevels) {
        shift = distance >= level.Distance ? level.Cell * 1.7321f : shift;
    }
    return shift;
}

/// The triangles of one material in one square of the ground plan, in world space. Each submesh of the shape holds
/// those of a smaller square, a piece that is left out when it is hidden.
struct StaticCell {
    Mesh Shape;
    Material Look;
    Layer OnLayer = Layer::Default;
    float DrawDistance = 0;
    bool CastsShadows = true;
    /// Around each piece, in the shape and in its coarser copies.
    std::vector<Bounds> Pieces;
};

/// Marks everything below its object as scenery that never moves.
///
/// When it is first drawn it merges the enabled mesh renderers below it into cells, and disables them; later changes to
/// those or their materials do not show. The sun's shadows and the darkening in corners are worked out once for all
/// enabled batches, and cost no drawing after that. A headless process does none of this.
class StaticBatch : public Component {
public:
    /// The part of the world that gets shadows and darkening; the smaller, the sharper. Set it to where players go,
    /// up to the roofs, and leave the skyline out. Left empty, it is around all that casts shadows.
    Bounds LitArea;
    float CellSize = 20;
    /// Boxes that the scenery below draws closed and opaque, on this object's layer, at every distance. Pieces that
    /// lie wholly behind them are not drawn.
    std::vector<Occluder> Occluders;

    /// Merges on the first call.
    std::span<const StaticCell> Cells();
    /// The occluders as the merge joined them.
    std::span<const JoinedOccluder> JoinedOccluders() const { return _occluders; }
    /// Differs between any two batches of an engine; 0 before the merge.
    std::uint64_t Identity() const { return _identity; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<StaticCell> _cells;
    std::vector<JoinedOccluder> _occluders;
    std::uint64_t _identity = 0;
};

} // namespace kovar
