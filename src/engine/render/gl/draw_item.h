#pragma once

#include "engine/render/renderer.h"

namespace kovar {

class GlDevice;
class GlProgram;

/// One draw call's worth of the scene.
struct DrawItem {
    PlacedMesh Placed;
    size_t Submesh = 0;
    const Material* Look = nullptr;
    /// Null for scenery and the sky.
    const Renderer* Source = nullptr;
    Bounds Extent;
    /// The submeshes from `Submesh` on that are drawn together.
    size_t SubmeshCount = 1;
};

/// Draws into the current target with the current view, and whatever textures the features need beyond the material's.
/// `program` must be the variant for FeaturesOf(item) and more, and in use.
void Submit(GlDevice& device, GlProgram& program, const DrawItem& item);
/// The shader features that the mesh and the material call for.
unsigned FeaturesOf(const DrawItem& item);

/// Draws into the ShadowMap that has been begun.
void SubmitShadow(GlDevice& device, const DrawItem& item);

} // namespace kovar
