/*
 * Start finds or adds the table entry for the Lightmap texture and gives its index to the
 * renderer; OnDestroy empties that entry. Start leaves the scale and offset alone, so
 * ApplyScaleAndOffset has to be called for them.
 */
#include "foundation/scene_helpers/lightmap_setter.h"

#include "engine/core/console.h"
#include "engine/render/lighting.h"
#include "engine/render/renderer.h"

#include <algorithm>

namespace kovar {

void LightmapSetter::ApplyScaleAndOffset() const {
    const Handle<Renderer> renderer = GetComponent<Renderer>();
    renderer->LightmapScale = LigtmapScale;
    renderer->LightmapOffset = LigtmapOffset;
}

void LightmapSetter::Start() {
    if (!Lightmap) {
        Console::Error("Не выставлена лайтмапа");
        SetEnabled(false);
        return;
    }
    std::vector<LightmapEntry>& table = Lighting::Current().Lightmaps;
    auto entry = std::ranges::find(table, Lightmap, &LightmapEntry::ColorTexture);
    if (entry == table.end()) {
        // Adding may move the table's storage, so the iterator that emplace returns replaces the
        // old one.
        entry = table.emplace(table.end());
    }
    *entry = {Lightmap, Directionality ? Lightmap : nullptr};
    // The index is the distance from the start: a new entry in a table of three gets 3.
    CurrentLightmapIndex = static_cast<int>(entry - table.begin());
    GetComponent<Renderer>()->LightmapIndex = CurrentLightmapIndex;
}

void LightmapSetter::OnDestroy() {
    std::vector<LightmapEntry>& table = Lighting::Current().Lightmaps;
    if (const auto entry = std::ranges::find(table, Lightmap, &LightmapEntry::ColorTexture); entry != table.end()) {
        // Emptied rather than erased: other renderers hold the indices of the later entries.
        *entry = {};
    }
}

} // namespace kovar
