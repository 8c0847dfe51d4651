#pragma once

#include "sharedlogic/definitions/camera_defs.h"
#include "sharedlogic/definitions/def_dict.h"
#include "sharedlogic/definitions/identity_defs.h"
#include "sharedlogic/definitions/item_def.h"
#include "sharedlogic/definitions/ladder_defs.h"
#include "sharedlogic/definitions/shop_defs.h"
#include "sharedlogic/definitions/weapon_def.h"

#include <memory>

namespace kovar {

class Container;

/// A map's minimap.
struct MapDef {
    std::string Id;
    std::string TextureName;
    int TextureArea = 0;

    KOVAR_FIELDS(Id, TextureName, TextureArea)
};

struct SettingDef {
    std::string Id;
    std::string Value;

    KOVAR_FIELDS(Id, Value)
};

/// Balance data as a set of named pages, each a JSON array of rows.
class IGameDefinitions {
public:
    virtual ~IGameDefinitions() = default;

    virtual std::vector<std::string> PageNames() const = 0;
    /// Puts a new list in the page's place; a name that is no page's is ignored. If the JSON is bad it throws
    /// SerializationError and the page stays. The dictionary follows only at OnAfterDeserialize.
    virtual void ReplacePage(std::string_view pageName, std::string_view json) = 0;
    virtual std::string PageJson(std::string_view pageName) const = 0;
    /// Refills the dictionaries from the lists, in order, and throws at the first row with an empty or repeated Id.
    virtual void OnAfterDeserialize() = 0;
    /// Registers each list and dictionary as it is now, once without a name and once under its page's.
    virtual void RegisterDefsInContainer(Container& container) const = 0;
};

/// The game's balance data. Inject it whole, or one table as Dependency<DefList<Row>> or Dependency<DefDict<Row>>.
///
/// An update swaps a list but refills its dictionary in place: who holds the list keeps the old rows, who holds the
/// dictionary sees the new ones. A pointer to a row stays good for as long as the Definitions live.
class Definitions : public IGameDefinitions {
public:
    /// Never null.
    template <class Table>
    struct Shared : std::shared_ptr<Table> {
        Shared() : std::shared_ptr<Table>(std::make_shared<Table>()) {}
    };

    Shared<DefList<AdvertisementBonusDef>> AdvertisementBonusDefs;
    const Shared<DefDict<AdvertisementBonusDef>> AdvertisementBonusDefDict;
    Shared<DefList<WeaponAudioPresetDef>> WeaponAudioPresetDefs;
    const Shared<DefDict<WeaponAudioPresetDef>> WeaponAudioPresetDefDict;
    Shared<DefList<WeaponDef>> WeaponDefs;
    const Shared<DefDict<WeaponDef>> WeaponDefDict;
    Shared<DefList<SnipeProfileDef>> SnipeProfileDefs;
    const Shared<DefDict<SnipeProfileDef>> SnipeProfileDefDict;
    Shared<DefList<CameraWigglePresetDef>> CameraWigglePresetDefs;
    const Shared<DefDict<CameraWigglePresetDef>> CameraWigglePresetDefDict;
    Shared<DefList<CameraPresetDef>> CameraPresetDefs;
    const Shared<DefDict<CameraPresetDef>> CameraPresetDefDict;
    Shared<DefList<LootboxDef>> LootboxDefs;
    const Shared<DefDict<LootboxDef>> LootboxDefDict;
    Shared<DefList<ItemDef>> ItemDefs;
    const Shared<DefDict<ItemDef>> ItemDefDict;
    Shared<DefList<LadderLeagueDef>> LadderLeagueDefs;
    const Shared<DefDict<LadderLeagueDef>> LadderLeagueDefDict;
    Shared<DefList<LadderLeagueGroupDef>> LadderLeagueGroupDefs;
    const Shared<DefDict<LadderLeagueGroupDef>> LadderLeagueGroupDefDict;
    Shared<DefList<MapDef>> MapDefs;
    const Shared<DefDict<MapDef>> MapDefDict;
    Shared<DefList<SeasonDef>> SeasonDefs;
    const Shared<DefDict<SeasonDef>> SeasonDefDict;
    Shared<DefList<BankCardsDef>> BankCardsDefs;
    const Shared<DefDict<BankCardsDef>> BankCardsDefDict;
    Shared<DefList<PlayerAvatarDef>> PlayerAvatarDefs;
    const Shared<DefDict<PlayerAvatarDef>> PlayerAvatarDefDict;
    Shared<DefList<PlayerFlagDef>> PlayerFlagDefs;
    const Shared<DefDict<PlayerFlagDef>> PlayerFlagDefDict;
    Shared<DefList<PremiumShopItemDef>> PremiumShopItemDefs;
    const Shared<DefDict<PremiumShopItemDef>> PremiumShopItemDefDict;
    Shared<DefList<PremiumShopClaimDef>> PremiumShopClaimDefs;
    Shared<DefList<SettingDef>> SettingDefs;
    const Shared<DefDict<SettingDef>> SettingDefDict;
    Shared<DefList<KovarPremiumShopItemDef>> KovarPremiumShopItemDefs;
    const Shared<DefDict<KovarPremiumShopItemDef>> KovarPremiumShopItemDefDict;

    Definitions();
    Definitions(const Definitions&) = delete;
    Definitions& operator=(const Definitions&) = delete;
    ~Definitions() override;

    std::vector<std::string> PageNames() const override;
    void ReplacePage(std::string_view pageName, std::string_view json) override;
    std::string PageJson(std::string_view pageName) const override;
    void OnAfterDeserialize() override;
    void RegisterDefsInContainer(Container& container) const override;

private:
    class Page;
    template <class Row>
    class PageOf;

    Page* FindPage(std::string_view name) const;

    std::vector<std::unique_ptr<Page>> _pages;
};

} // namespace kovar
