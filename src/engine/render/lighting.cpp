/*
 * Keeps one Lighting per engine, which an enabled setup overwrites.
 */
#include "engine/render/lighting.h"

#include "engine/scene/per_engine.h"

namespace kovar {

Lighting& Lighting::Current() {
    return EngineService<Lighting>();
}

void LightingSetup::OnEnable() {
    Lighting& current = Lighting::Current();
    // Set aside first, because assigning Settings replaces the table too.
    std::vector<LightmapEntry> lightmaps = std::move(current.Lightmaps);
    current = Settings;
    current.Lightmaps = std::move(lightmaps);
}

} // namespace kovar
