#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

#include <optional>
#include <string>

namespace kovar {

/// What the collections screen shows: a team, a class and a sub-class of items, whether items that the player lacks
/// are listed, and the item picked. The menu's stands follow it too. Each setter raises its event only on a change.
class UiCollectionsScreenState final : public Component {
public:
    Event<> onShowLockedModeChanged;
    Event<> onTeamTagChanged;
    Event<> onClassTagChanged;
    Event<> onSubClassTagChanged;
    Event<> onSelectedItemChanged;

    bool showLockedMode = false;
    std::optional<std::string> teamTag;
    std::optional<std::string> classTag;
    std::optional<std::string> subClassTag;
    std::optional<std::string> selectedItemId;

    /// Also stored as the player's preference.
    void SetShowLockedTag(bool mode);
    void SetTeamTag(const std::string& tag);
    void SetClassTag(const std::string& tag);
    void SetSubClassTag(const std::string& tag);
    /// An empty id is none.
    void SetSelectedItemId(std::optional<std::string> itemId);

    /// The team tag, or "" when there is none.
    std::string Team() const { return teamTag.value_or(""); }
};

} // namespace kovar
