#include "engine/render/renderer.h"

#include "engine/render/roster.h"
#include "engine/scene/time.h"

namespace kovar {

Material& Renderer::OwnMaterial(size_t index) {
    if (index >= Materials.size()) {
        Materials.resize(index + 1, Materials.empty() ? nullptr : MaterialPtr(Materials.back()));
    }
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

bool Renderer::IsVisible() const {
    return _drawnInFrame >= Time::FrameCount() - 1;
}

void Renderer::OnEnable() {
    Roster<Renderer>::Join(*this);
}

void Renderer::OnDisable() {
    Roster<Renderer>::Leave(*this);
}

} // namespace kovar
