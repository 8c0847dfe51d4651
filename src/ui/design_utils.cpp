/*
 * Looks up colours for rarities and teams and localization keys for rarities, and hides or shows a
 * screen through the alpha of its parent's canvas group.
 */
#include "ui/design_utils.h"

#include "engine/canvas/canvas_group.h"
#include "engine/scene/scene_object.h"

#include <array>

namespace kovar {
namespace {

struct RarityLook {
    Color Tint;
    std::string_view Key;
};

// Indexed by the value of Rarity, so the rows must keep the enum's order: 0 gives the first row,
// and 5 would make at() throw std::out_of_range.
constexpr std::array RarityLooks{
    RarityLook{Color::Hex(0xFBFBFB), "RarityRegular"},   RarityLook{Color::Hex(0x55F413), "RarityUncommon"},
    RarityLook{Color::Hex(0x1991E7), "RarityRare"},      RarityLook{Color::Hex(0xC30EE9), "RarityEpic"},
    RarityLook{Color::Hex(0xF4B70F), "RarityLegendary"},
};

constexpr std::array TeamColors{Color::Hex(0xCD6527), Color::Hex(0x276BCE)};

} // namespace

Color DesignUtils::RarityToColor(Rarity rarity) {
    return RarityLooks.at(static_cast<size_t>(rarity)).Tint;
}

Color DesignUtils::TeamToColor(PlayerTeam team) {
    return TeamColors.at(static_cast<size_t>(team));
}

std::string_view DesignUtils::RarityToLocalizationKey(Rarity rarity) {
    return RarityLooks.at(static_cast<size_t>(rarity)).Key;
}

bool DesignUtils::SetInterfaceHidden(SceneObject& screen, bool hidden) {
    if (SceneObject* canvas = screen.Parent()) {
        const Handle<CanvasGroup> existing = canvas->GetComponent<CanvasGroup>();
        // Adds a group only when the parent has none, so repeated calls work on the same one.
        CanvasGroup& group = existing ? *existing : canvas->Add<CanvasGroup>();
        group.Alpha = hidden ? 0.0f : 1.0f;
    }
    return hidden;
}

} // namespace kovar
