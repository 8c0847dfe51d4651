#pragma once

#include "engine/canvas/sprite_atlas.h"
#include "engine/core/color.h"
#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"
#include "foundation/toolkit/group.h"
#include "sharedlogic/definitions/item_def.h"

#include <vector>

namespace kovar {

class ImageView;
class ISharedLogic;
class Label;
class UiCollectionsScreenState;
class UiToggle;

/// The backdrop of an item's tile, in the colour of its rarity.
class UiCollectionItemBgRarity final : public Component {
public:
    struct RarityColorPair {
        Rarity rarity = Rarity::Regular;
        Color color;
    };

    Handle<ImageView> _target;
    Color _emptyColor = Colors::Clear;
    std::vector<RarityColorPair> _rarityColors;

    /// A rarity without a colour looks empty.
    void SetRarity(Rarity rarity);
    void SetEmpty();
};

/// A tile that shows one item. It leaves its list when it is destroyed.
class UiCollectionItem : public Component, public IGroupItem {
public:
    GroupItem& GetGroupItem() override { return _groupItem; }
    const ItemDef* data() const { return _data; }
    /// Refreshes only for another item.
    void SetData(const ItemDef* item);

protected:
    virtual void UpdateData() = 0;

    const ItemDef* _data = nullptr;

private:
    GroupItem _groupItem{*this};
};

/// The tile of a weapon skin or of a character item in the collections screen: owned or locked, equipped, new.
class UiCollectionOwnedItem : public UiCollectionItem, public Injectable {
public:
    SpriteAtlasPtr _iconsAtlas;
    Handle<UiCollectionsScreenState> _screenState;
    Handle<UiToggle> _toggle;
    Handle<SceneObject> _lockedGO;
    Handle<SceneObject> _equippedGO;
    Handle<SceneObject> _uninspectedStamp;
    /// The frame of the picked tile.
    Handle<SceneObject> _selectedGO;
    Handle<ImageView> _iconImage;
    Handle<UiCollectionItemBgRarity> _rarityBg;
    Handle<Label> _labelTF;

    void UpdateSkinState();
    void TrySelectAsFirstEquipped();
    void OnSelectionChanged(bool selected);

protected:
    void Wake() override { CheckInit(); }
    void OnDestroy() override;
    void UpdateData() override;
    void CheckInit();
    /// Whether the item is worn: per team for a character item, by both teams for a weapon skin.
    virtual bool IsEquipped() const = 0;
    virtual void SubscribeEquipEvent(bool on) = 0;

    Dependency<ISharedLogic> _sharedLogic{this};

private:
    void Unsubscribe();

    bool _inited = false;
};

class UiCollectionSkinItem final : public UiCollectionOwnedItem {
protected:
    bool IsEquipped() const override;
    void SubscribeEquipEvent(bool on) override;
};

class UiCollectionWeaponItem final : public UiCollectionOwnedItem {
protected:
    bool IsEquipped() const override;
    void SubscribeEquipEvent(bool on) override;
};

} // namespace kovar
