/*
 * Fills the collection's lists with item tiles and turns the picked tile back into an item id. The
 * class tab listens to the screen state; when the team, sub-class or locked mode changes, it
 * filters the item definitions, groups them by type and gives each group to a type tab, which adds
 * a tile per item. Those tiles share the class tab's toggle group, so a pick in one group reaches
 * the class tab, which writes the id to the screen state. The outer tab chooses which class page
 * is active.
 */
#include "ui/collection/ui_collection_tabs.h"

#include "engine/canvas/label.h"
#include "engine/core/console.h"
#include "foundation/localization/localization.h"
#include "sharedlogic/core/i_shared_logic.h"
#include "sharedlogic/modules/storage_module.h"
#include "ui/collection/ui_collection_items.h"
#include "ui/collection/ui_collections_screen.h"
#include "ui/collection/ui_collections_screen_state.h"
#include "ui/framework/widgets/content_list.h"
#include "ui/framework/widgets/ui_toggle.h"

namespace kovar {

void UiCollectionTab::Start() {
    // The template's first team and class.
    const Handle<UiCollectionsScreenState> state = _collectionScreen ? _collectionScreen->_screenState : nullptr;
    if (state && state->teamTag) {
        SetTeamTag(*state->teamTag);
    }
    if (state && state->classTag) {
        SetClassTag(*state->classTag);
    }
}

void UiCollectionTab::SetTeamTag(const std::string& tag) {
    if (tag != _currentTeamTag) {
        _currentTeamTag = tag;
    }
}

void UiCollectionTab::SetClassTag(const std::string& tag) {
    // Without a toggle group the tag is not stored, so the same tag can still be applied once the
    // group is there.
    if (tag == _currentClassTag || !_classToggleGroup) {
        return;
    }
    _currentClassTag = tag;
    Console::Info("_classToggleGroup: {}", _classToggleGroup->Object().Name());
    const Handle<UiToggle> toggle = _classToggleGroup->SelectToggle(tag);
    Console::Info("_classToggleGroup.SelectToggle(_currentClassTag): {}", toggle ? toggle->Object().Name() : "null");
    // Only the chosen class's page is shown.
    _classToggleGroup->Foreach([&toggle](UiToggle& each) {
        // The search includes inactive objects, or a page hidden earlier could not be found and
        // shown again. If no toggle was returned, every page found is hidden.
        if (const Handle<UiCollectionClassTab> page =
                each.Object().GetComponentInChildren<UiCollectionClassTab>(Search::IncludeInactive)) {
            page->Object().SetActive(&each == toggle.Get());
        }
    });
    _currentClassTab =
        toggle ? toggle->Object().GetComponentInChildren<UiCollectionClassTab>(Search::IncludeInactive) : nullptr;
}

void UiCollectionClassTab::CheckInit() {
    // The flag is set before the work, so whichever of Wake, OnEnable and UpdateTags comes first
    // does the setup and the others skip it.
    if (std::exchange(_inited, true)) {
        return;
    }
    BuildUp();
    if (!_screenState) {
        _screenState = Object().GetComponentInParent<UiCollectionsScreenState>();
    }
    if (_toggleGroup) {
        // This subscription outlasts OnDisable, so the handler itself ignores changes while the
        // tab is inactive.
        _toggleGroup->OnSelectedItemChanged.Subscribe(
            this, [this](const std::optional<std::string>&) { UpdateSelectedByToggleGroup(); });
    }
}

void UiCollectionClassTab::OnEnable() {
    CheckInit();
    if (_screenState) {
        _screenState->onShowLockedModeChanged.Subscribe(this, &UiCollectionClassTab::UpdateTags);
        _screenState->onTeamTagChanged.Subscribe(this, &UiCollectionClassTab::UpdateTags);
        _screenState->onSubClassTagChanged.Subscribe(this, &UiCollectionClassTab::UpdateTags);
    }
    // Catches up with changes raised while the tab was disabled and unsubscribed.
    UpdateTags();
}

void UiCollectionClassTab::OnDisable() {
    if (_screenState) {
        _screenState->onShowLockedModeChanged.Unsubscribe(this);
        _screenState->onTeamTagChanged.Unsubscribe(this);
        _screenState->onSubClassTagChanged.Unsubscribe(this);
    }
}

void UiCollectionClassTab::UpdateTags() {
    CheckInit();
    if (!_screenState || !_list || !_defs) {
        return;
    }
    _screenState->SetSelectedItemId(std::nullopt);
    if (!_screenState->teamTag || !_screenState->subClassTag) {
        return;
    }
    const std::string& team = *_screenState->teamTag;
    const std::string& sub = *_screenState->subClassTag;
    const Handle<StorageModule> storage = _sharedLogic ? _sharedLogic->GetModule<StorageModule>() : nullptr;

    // Grouped by type, the groups in the order of their first items.
    std::vector<std::pair<std::string, std::vector<const ItemDef*>>> groups;
    for (const ItemDef& item : *_defs) {
        // With locked mode off, an item the player lacks is left out; without a storage module
        // nothing counts as owned, so no item is listed.
        if (item.SubClass != sub || !item.HasTag(team) ||
            !(_screenState->showLockedMode || (storage && storage->UserHasItem(item.Id)))) {
            continue;
        }
        // Types A, B, A in the definitions give two groups: A with two items, then B with one.
        auto group = std::ranges::find(groups, item.UserDataId, &decltype(groups)::value_type::first);
        if (group == groups.end()) {
            groups.emplace_back(item.UserDataId, std::vector<const ItemDef*>{});
            group = std::prev(groups.end());
        }
        // A pointer into the definitions, handed on to the tiles, so the definitions must outlive
        // them.
        group->second.push_back(&item);
    }

    // Old entries go first, as Contains below would skip a type that is still listed.
    _list->RemoveAllItems(true);
    for (const auto& [key, items] : groups) {
        // A list entry needs a key.
        if (items.empty() || key.empty() || _list->Contains(key)) {
            continue;
        }
        const Handle<UiCollectionTypeTab> tab =
            _list->AddItem<UiCollectionTypeTab>(key, [this, key](SceneObject& root) {
                _list->ItemDefaultTemplate(root);
                root.SetName(key);
            });
        if (!tab) {
            continue;
        }
        // Must precede SetData, as the tile template copies this group into each tile's toggle.
        tab->_toggleGroup = _toggleGroup;
        // A lone group gets no title; with two or more, each shows its localized type.
        tab->SetTitle(groups.size() > 1 ? std::optional(_localization->Get(key)) : std::nullopt);
        tab->SetData(items);
    }
    if (_emptyGO) {
        _emptyGO->SetActive(groups.empty());
    }
}

void UiCollectionClassTab::UpdateSelectedByToggleGroup() {
    if (!IsActiveAndEnabled() || !_screenState || !_toggleGroup) {
        return;
    }
    // The toggle may lie below the tile's root, so the tile is sought among its parents; a missing
    // toggle, tile or item clears the selection.
    const Handle<UiToggle> selected = _toggleGroup->GetSelectedItem();
    const Handle<UiCollectionItem> tile =
        selected ? selected->Object().GetComponentInParent<UiCollectionItem>() : nullptr;
    _screenState->SetSelectedItemId(tile && tile->data() ? std::optional(tile->data()->Id) : std::nullopt);
}

void UiCollectionTypeTab::SetTitle(const std::optional<std::string>& value) {
    if (_titleGO) {
        _titleGO->SetActive(value.has_value());
    }
    if (value && _titleTF) {
        _titleTF->Text = *value;
    }
}

void UiCollectionTypeTab::SetData(const std::vector<const ItemDef*>& items) {
    if (!_list) {
        return;
    }
    _list->RemoveAllItems(true);
    for (const ItemDef* item : items) {
        AddItem(*item);
    }
}

void UiCollectionTypeTab::AddItem(const ItemDef& item) {
    // A repeated id keeps its first tile.
    if (!_list || _list->Contains(item.Id)) {
        return;
    }
    // The tile's toggle joins the class's group as it wakes, so the group goes in with the template.
    const Template tile = [this, id = item.Id](SceneObject& root) {
        _list->ItemDefaultTemplate(root);
        root.SetName(id);
        if (const Handle<UiToggle> toggle = root.GetComponentInChildren<UiToggle>(Search::IncludeInactive)) {
            toggle->ToggleId = id;
            toggle->ToggleGroup = _toggleGroup;
        }
    };
    if (const Handle<UiCollectionItem> added = _list->AddItem<UiCollectionItem>(item.Id, tile)) {
        added->SetData(&item);
    }
}

} // namespace kovar
