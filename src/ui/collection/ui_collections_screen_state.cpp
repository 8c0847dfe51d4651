/*
 * Stores each new value before raising its event, so listeners such as the class tab read the new
 * state, and a setter called again with the same value ends there without a loop.
 */
#include "ui/collection/ui_collections_screen_state.h"

#include "foundation/settings/player_settings.h"

namespace kovar {
namespace {

// An absent value and "" differ here: none to "" is a change, "" to "" is not.
bool Change(std::optional<std::string>& field, std::optional<std::string> value) {
    if (field == value) {
        return false;
    }
    field = std::move(value);
    return true;
}

} // namespace

void UiCollectionsScreenState::SetShowLockedTag(bool mode) {
    if (showLockedMode == mode) {
        return;
    }
    showLockedMode = mode;
    PlayerSettings::SetShowLockedCollectionItems(mode);
    onShowLockedModeChanged.Raise();
}

void UiCollectionsScreenState::SetTeamTag(const std::string& tag) {
    if (Change(teamTag, tag)) {
        onTeamTagChanged.Raise();
    }
}

void UiCollectionsScreenState::SetClassTag(const std::string& tag) {
    if (Change(classTag, tag)) {
        onClassTagChanged.Raise();
    }
}

void UiCollectionsScreenState::SetSubClassTag(const std::string& tag) {
    if (Change(subClassTag, tag)) {
        onSubClassTagChanged.Raise();
    }
}

void UiCollectionsScreenState::SetSelectedItemId(std::optional<std::string> itemId) {
    // Turned into none before the comparison, so "" raises nothing while no item is selected.
    if (itemId && itemId->empty()) {
        itemId.reset();
    }
    if (Change(selectedItemId, std::move(itemId))) {
        onSelectedItemChanged.Raise();
    }
}

} // namespace kovar
