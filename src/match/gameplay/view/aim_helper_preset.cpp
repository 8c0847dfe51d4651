/*
 * Indexes the loaded presets by id, so that a lookup is a map search whose result points into the
 * map itself.
 */
#include "match/gameplay/view/aim_helper_preset.h"

namespace kovar {

void AimHelperPresetContainer::OnAfterDeserialize() {
    for (const AimHelperPreset& preset : Presets) {
        PresetsDict.insert_or_assign(preset.Id, preset);
    }
}

const AimHelperPreset* AimHelperPresetContainer::Find(std::string_view id) const {
    const auto found = PresetsDict.find(id);
    return found == PresetsDict.end() ? nullptr : &found->second;
}

} // namespace kovar
