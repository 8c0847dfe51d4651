#pragma once

#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"
#include "foundation/toolkit/group.h"
#include "sharedlogic/definitions/def_dict.h"
#include "sharedlogic/definitions/item_def.h"

#include <optional>
#include <string>
#include <vector>

namespace kovar {

class ContentList;
class ILocalization;
class ISharedLogic;
class Label;
class UiCollectionClassTab;
class UiCollectionsScreen;
class UiCollectionsScreenState;
class UiToggleGroup;

/// The items of one team: a page for each class, of which the one whose toggle is on is shown.
class UiCollectionTab final : public Component {
public:
    Handle<UiCollectionsScreen> _collectionScreen;
    /// Its toggles' ids are class tags; each toggle's object holds the class's page.
    Handle<UiToggleGroup> _classToggleGroup;

    const std::string& CurrentTeamTag() const { return _currentTeamTag; }
    Handle<UiCollectionClassTab> CurrentClassTab() const { return _currentClassTab; }

    void SetTeamTag(const std::string& tag);
    void SetClassTag(const std::string& tag);

protected:
    void Start() override;

private:
    std::string _currentTeamTag;
    Handle<UiCollectionClassTab> _currentClassTab;
    std::string _currentClassTag;
};

/// The items of the chosen sub-class for the chosen team, in a titled group for each weapon (or other type).
class UiCollectionClassTab final : public Component, public Injectable {
public:
    Handle<UiCollectionsScreenState> _screenState;
    /// Of type tabs, keyed by type.
    Handle<ContentList> _list;
    /// Of the item tiles of all its type tabs.
    Handle<UiToggleGroup> _toggleGroup;
    /// Shown while no item is listed.
    Handle<SceneObject> _emptyGO;

    void UpdateTags();
    void UpdateSelectedByToggleGroup();

protected:
    void Wake() override { CheckInit(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    void CheckInit();

    Dependency<ILocalization> _localization{this};
    Dependency<ISharedLogic> _sharedLogic{this};
    Dependency<DefList<ItemDef>> _defs{this};
    bool _inited = false;
};

/// One titled group of item tiles.
class UiCollectionTypeTab final : public Component, public IGroupItem {
public:
    Handle<SceneObject> _titleGO;
    Handle<Label> _titleTF;
    /// Of item tiles, keyed by item id.
    Handle<ContentList> _list;
    /// That the tiles' toggles join; set by the class tab.
    Handle<UiToggleGroup> _toggleGroup;

    GroupItem& GetGroupItem() override { return _groupItem; }

    /// None hides the title.
    void SetTitle(const std::optional<std::string>& value);
    void SetData(const std::vector<const ItemDef*>& items);
    void AddItem(const ItemDef& item);

private:
    GroupItem _groupItem{*this};
};

} // namespace kovar
