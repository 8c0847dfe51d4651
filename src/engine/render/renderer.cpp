/*
 * Shared upkeep for everything that is drawn: materials are shared until one is asked for as its
 * own, and coarser meshes stand in at a distance. A renderer is on the roster only while it is
 * enabled.
 */
#include "engine/render/renderer.h"

#include "engine/render/mesh.h"
#include "engine/render/roster.h"
#include "engine/scene/time.h"

namespace kovar {

Material& Renderer::OwnMaterial(size_t index) {
    if (index >= Materials.size()) {
        // New slots repeat the last material, which is what MaterialFor already showed for them,
        // so the look does not change.
        Materials.resize(index + 1, Materials.empty() ? nullptr : MaterialPtr(Materials.back()));
    }
    // A count of 0 is an empty slot, which gets a copy of the plain material; more than 1 means
    // that others use it too.
    if (Materials[index].use_count() != 1) {
        Materials[index] = MakeMaterial(MaterialFor(index));
    }
    return *Materials[index];
}

const Material& Renderer::MaterialFor(size_t submesh) const {
    static const Material plain;
    const Material* material = Materials.empty() ? nullptr : Materials[std::min(submesh, Materials.size() - 1)].get();
    return material ? *material : plain;
}

const Mesh& Renderer::AtDistance(const Mesh& mesh, const Viewpoint& viewpoint) const {
    if (DetailLevels.empty()) {
        return mesh;
    }
    // A zoom of 2 halves the distance, so detail stays when looking through a long lens.
    const float distance = glm::distance(Object().Position(), viewpoint.Position) / viewpoint.Zoom;
    const Mesh* chosen = &mesh;
    for (const DetailLevel& level : DetailLevels) {
        // All levels are made when the model is first drawn, which is a pause anyway, and not as it walks away.
        const Mesh& coarser = mesh.Coarser(level.Cell);
        coarser.Data();
        // The last level reached wins, so levels must run from near to far: with 10 and 30, a
        // distance of 20 picks the first.
        if (distance >= level.Distance) {
            chosen = &coarser;
        }
    }
    return *chosen;
}

bool Renderer::IsVisible() const {
    // The frame before counts as well, since this one may not have been drawn yet.
    return _drawnInFrame >= Time::FrameCount() - 1;
}

void Renderer::OnEnable() {
    Roster<Renderer>::Join(*this);
}

void Renderer::OnDisable() {
    Roster<Renderer>::Leave(*this);
}

} // namespace kovar
