#pragma once

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"

#include <array>

namespace kovar {

/// Far scenery loses the details that would be less than a pixel or two; the big shapes stay as they are.
inline constexpr std::array<DetailLevel, 2> SceneryDetailLevels{{{20, 0.03f}, {45, 0.08f}}};

/// The triangles of one material in one square of the ground plan, in world space.
struct StaticCell {
    Mesh Shape;
    Material Look;
    Layer OnLayer = Layer::Default;
    float DrawDistance = 0;
    bool CastsShadows = true;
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

    /// Merges on the first call.
    std::span<const StaticCell> Cells();
    /// Differs between any two batches of an engine; 0 before the merge.
    std::uint64_t Identity() const { return _identity; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<StaticCell> _cells;
    std::uint64_t _identity = 0;
};

} // namespace kovar
