/*
 * Checks the shipped balance tables against each other and against the limits that the match sets
 * them. The fixture loads the tables once per test, and most tests walk one table and look its
 * references up in the dictionaries of the others. Two tests go further: one compares the texts
 * with the keys that the tables name, and the last starts the application and checks that it hands
 * out these same tables. A failure here usually means a wrong row in the data, which the trace or
 * the message names by its id.
 */
#include "content/definitions/definitions_container.h"
#include "engine/io/files.h"
#include "engine/io/json_record.h"
#include "foundation/localization/localization.h"
#include "sharedlogic/definitions/localization_def_container.h"
#include "support/shipped_definitions.h"
#include "support/test_application.h"

#include <gmock/gmock.h>

#include <set>

namespace kovar {
namespace {

constexpr std::string_view Teams[] = {Def::RED_TEAM_TAG, Def::BLUE_TEAM_TAG};

// The enumerator's name is compared with the team's tag, so the names in ShopTeam must stay
// spelled as the tags are.
bool IsFor(const WeaponDef& weapon, std::string_view team) {
    return weapon.ShopTeam == ShopTeam::both || EnumName(weapon.ShopTeam) == team;
}

class ShippedData : public testing::Test {
protected:
    // Owns the tables. It must stay declared before the reference below, which is bound through
    // it.
    std::shared_ptr<Definitions> _loaded = ShippedDefinitions();
    const Definitions& _defs = *_loaded;
};

// The parser ignores members that it does not know, as it must for updates; here one is a misspelling.
TEST_F(ShippedData, EveryMemberOfEveryRowIsAField) {
    for (const std::string& page : _defs.PageNames()) {
        const JsonNode written = JsonNode::Parse(Files::Read(ShippedAssetsFolder() / "balance" / (page + ".json")));
        // The page is written out again from the parsed rows, so it holds the names that the row's
        // type knows. A name from the file that is missing here reads as null, and the first row
        // will do for all, as the rows of a page share a type.
        const JsonNode read = JsonNode::Parse(_defs.PageJson(page));
        for (const JsonNode& row : written.Children) {
            for (const JsonNode& member : row.Children) {
                EXPECT_FALSE(read.Children.front()[member.Name].IsNull()) << page << "." << member.Name;
            }
        }
    }
}

TEST_F(ShippedData, WeaponsFitTheMatch) {
    std::set<int> numbers;
    for (const WeaponDef& weapon : *_defs.WeaponDefs) {
        SCOPED_TRACE(weapon.Id);
        // The insert comes last: it fails on a number already taken, and a number out of range
        // never gets into the set.
        EXPECT_TRUE(weapon.IdNumber >= 1 && weapon.IdNumber <= 511 && numbers.insert(weapon.IdNumber).second);
        EXPECT_TRUE(weapon.ClipCapacity >= 1 && weapon.ClipCapacity <= 127);
        // The strongest hit must stay below this: 100 damage with a coefficient of 2.5 makes 250
        // and passes, with 2.6 it makes 260 and fails.
        EXPECT_LT(weapon.Damage * weapon.CritDamageCoeff, 255.5f);
        EXPECT_GT(weapon.BulletsPerMinute, 0);
        EXPECT_GE(weapon.ShotsPerBurst, 1);
        EXPECT_GE(weapon.EquipTime, 0.3f);
        // Only a grenade may wait before its first shot.
        EXPECT_TRUE(weapon.FirstShootDelay == 0 || weapon.WeaponType == WeaponType::Grenade);
        EXPECT_TRUE(weapon.AutoAimAngle > 0 && weapon.AimingAssistAngle > 0) << "bots would never fire it";
        // The pause in the reloading sound has to end before the reload itself does.
        EXPECT_LT(_defs.WeaponAudioPresetDefDict->At(weapon.SoundPreset).ReloadingSoundPause, weapon.ReloadTime);
        EXPECT_TRUE(_defs.CameraWigglePresetDefDict->Contains(weapon.CameraWigglePresetId));
        for (const auto& preset : {weapon.CameraPresetId, weapon.CrouchCameraPresetId, weapon.RunningCameraPreset}) {
            EXPECT_TRUE(_defs.CameraPresetDefDict->Contains(preset)) << preset;
        }
    }
    EXPECT_EQ(_defs.WeaponDefDict->At("weapon_p250").ShopTeam, ShopTeam::both);
    EXPECT_EQ(_defs.WeaponDefDict->At("weapon_he_grenade").WeaponType, WeaponType::Grenade);
    EXPECT_TRUE(_defs.CameraPresetDefDict->Contains("Default"));
}

TEST_F(ShippedData, EachTeamCanArmAndDress) {
    for (const std::string_view team : Teams) {
        SCOPED_TRACE(team);
        std::set<ShopCategory> categories;
        for (const WeaponDef& weapon : *_defs.WeaponDefs) {
            if (IsFor(weapon, team)) {
                categories.insert(weapon.ShopCategory);
                // The weapon's free item for this team. A weapon for both teams is checked under
                // each tag, and must have exactly one such item each time.
                const auto isItsDefault = [&](const ItemDef& item) {
                    return item.IsDefault && item.Class == ItemDef::WEAPON_TAG && item.UserDataId == weapon.Id &&
                           item.HasTag(team);
                };
                EXPECT_EQ(std::ranges::count_if(*_defs.ItemDefs, isItsDefault), 1) << weapon.Id;
            }
        }
        // Equipment's value plus one is the number of categories as long as the enum counts up
        // from zero and ends with Equipment. A category added after it has to be named here
        // instead.
        EXPECT_EQ(std::ssize(categories), static_cast<int>(ShopCategory::Equipment) + 1);

        for (const std::string_view slot : {ItemDef::HEAD_TAG, ItemDef::TORSO_TAG, ItemDef::LEGS_TAG}) {
            // Counts the skins of this slot for the team, either the default ones or the others: a
            // player needs one to start with, and something to change to.
            const auto count = [&](bool isDefault) {
                return std::ranges::count_if(*_defs.ItemDefs, [&](const ItemDef& item) {
                    return item.Class == ItemDef::SKIN_TAG && item.SubClass == slot && item.HasTag(team) &&
                           item.IsDefault == isDefault;
                });
            };
            EXPECT_EQ(count(true), 1) << slot;
            EXPECT_GT(count(false), 0) << slot;
        }
    }
}

TEST_F(ShippedData, ItemsLootboxesAndProductsReferToWhatExists) {
    std::set<int> numbers;
    for (const ItemDef& item : *_defs.ItemDefs) {
        SCOPED_TRACE(item.Id);
        EXPECT_TRUE(item.IdNumber >= 1 && item.IdNumber <= 510 && numbers.insert(item.IdNumber).second);
        // The whole name must match: "Red Fox 2" passes, while "red_fox" fails on its small first
        // letter and its underscore.
        EXPECT_THAT(item.Name, testing::MatchesRegex("[A-Z][A-Za-z0-9 ]+")) << "tiles show it as it is";
        EXPECT_NE(item.UserDataId, "");
        EXPECT_TRUE(!item.Craftable || item.CraftingPriceInTokens > 0);
        // Weapons and lootboxes are found by the item's UserDataId, but an avatar by the item's
        // own Id. A skin is accepted by its class alone.
        EXPECT_TRUE(item.Class == ItemDef::SKIN_TAG ||
                    (item.Class == ItemDef::WEAPON_TAG && _defs.WeaponDefDict->Contains(item.UserDataId)) ||
                    (item.Class == ItemDef::DECOR_TAG && _defs.PlayerAvatarDefDict->Contains(item.Id)) ||
                    (item.Class == "Lootbox" && _defs.LootboxDefDict->Contains(item.UserDataId)));
    }
    for (const LootboxDef& box : *_defs.LootboxDefs) {
        // Each box must be able to give at least one regular item that players do not already own
        // by default. An empty include list fails, since nothing matches it, while an empty
        // exclude list bars nothing.
        EXPECT_TRUE(std::ranges::any_of(*_defs.ItemDefs, [&](const ItemDef& item) {
            const auto hasTag = [&](const std::string& tag) { return item.HasTag(tag); };
            return item.Rarity == Rarity::Regular && !item.IsDefault &&
                   std::ranges::any_of(box.IncludeItemLootboxTags, hasTag) &&
                   std::ranges::none_of(box.ExcludeItemLootboxTags, hasTag);
        })) << box.Id;
    }
    for (const KovarPremiumShopItemDef& product : *_defs.KovarPremiumShopItemDefs) {
        EXPECT_TRUE(product.Class == "BattlePass" || (product.Class == "LootBox" && product.Amount > 0 &&
                                                      _defs.LootboxDefDict->Contains(product.SubClass)))
            << product.Id;
    }
    EXPECT_EQ(std::ranges::count(*_defs.KovarPremiumShopItemDefs, "BattlePass", &KovarPremiumShopItemDef::Class), 1);
}

TEST_F(ShippedData, EverySeasonIsALadderThatNobodyFallsOff) {
    for (const SeasonDef& season : *_defs.SeasonDefs) {
        int reached = 0;
        std::vector<std::string> groups;
        for (const LadderLeagueDef& league : *_defs.LadderLeagueDefs) {
            if (league.Season != season.Id) {
                continue;
            }
            SCOPED_TRACE(league.Id);
            // The exchange gives the end of the league before and stores the end of this one, so
            // the rows must stand in rising order without gap or overlap. Leagues of 0 to 100 and
            // 100 to 250 pass; a second one from 120 would be compared with 100 and fail.
            EXPECT_EQ(league.MinRating, std::exchange(reached, league.MaxRating));
            EXPECT_LT(league.MinRating, league.MaxRating);
            EXPECT_TRUE(_defs.ItemDefDict->Contains(league.PrizeA) && _defs.ItemDefDict->Contains(league.PrizeB));
            EXPECT_TRUE(_defs.LadderLeagueGroupDefDict->Contains(league.GroupId));
            // Leagues of one group must stand together. A, A, B is fine; in A, B, A the second A
            // is already in the list and fails.
            if (groups.empty() || groups.back() != league.GroupId) {
                EXPECT_THAT(groups, testing::Not(testing::Contains(league.GroupId)));
                groups.push_back(league.GroupId);
            }
        }
        // A season without a league leaves this at zero.
        EXPECT_GT(reached, 0) << season.Id;
    }
    const auto setting = [&](const std::string& key) { return std::stoi(_defs.SettingDefDict->At(key).Value); };
    for (int place = 1; place <= 7; ++place) {
        // The worse of the two match results, plus the place's own points, may not cost rating.
        // With 10 for a win, 5 for a loss and -5 for a place the sum is 0, which still passes; -6
        // would fail.
        EXPECT_GE(std::min(setting("match_win"), setting("match_lose")) + setting(fmt::format("placement_{}", place)),
                  0);
    }
}

TEST_F(ShippedData, AvatarsFlagsAndAdRowsAreThere) {
    constexpr std::size_t mostThatTheNetworkNames = 65;
    EXPECT_LE(_defs.PlayerAvatarDefs->size(), mostThatTheNetworkNames);
    EXPECT_LE(_defs.PlayerFlagDefs->size(), mostThatTheNetworkNames);
    EXPECT_TRUE(_defs.PlayerAvatarDefDict->At("avatarDefault").IsDefault);
    EXPECT_TRUE(std::ranges::any_of(*_defs.PlayerFlagDefs, &PlayerFlagDef::IsDefault));
    for (const PlayerAvatarDef& avatar : *_defs.PlayerAvatarDefs) {
        // An avatar that is not free from the start needs an item of the same id, or players have
        // no way to get it.
        EXPECT_TRUE(avatar.IsDefault || _defs.ItemDefDict->Contains(avatar.Id)) << avatar.Id << " cannot be earned";
    }
    for (const char* id : {"LeaguePoints", "Tokens", "BattleCash", "Interstitial"}) {
        EXPECT_TRUE(_defs.AdvertisementBonusDefDict->Contains(id)) << id;
    }
}

TEST_F(ShippedData, EveryTextIsUniqueAndCompleteAndThePagesNameOnlySuch) {
    TestEngine engine;
    std::set<std::string> keys;
    for (const LocalizationDef& row : Spawn<DefinitionsContainer>().LocalizationDefContainer()->LocalizationDef) {
        EXPECT_TRUE(keys.insert(row.Id).second) << row.Id << " is repeated";
        // Going through JSON visits each column without naming it, so a newly added language is
        // checked too. The cells are declared in the loop's head to outlive the walk over their
        // children.
        for (const JsonNode cells = JsonNode::Parse(ToJson(row)); const JsonNode& cell : cells.Children) {
            EXPECT_NE(cell.Text, "") << row.Id << " lacks " << cell.Name;
        }
    }
    // Takes a table and any number of pointers to string members, and looks each row's values up
    // among the keys. The loop above must have filled the keys before the first call.
    const auto expectTexts = [&](const auto& rows, auto... fields) {
        for (const auto& row : *rows) {
            for (const std::string& key : {row.*fields...}) {
                EXPECT_TRUE(keys.contains(key)) << key;
            }
        }
    };
    expectTexts(_defs.WeaponDefs, &WeaponDef::Id, &WeaponDef::LocalizationKey);
    expectTexts(_defs.ItemDefs, &ItemDef::Name, &ItemDef::Description);
    expectTexts(_defs.LootboxDefs, &LootboxDef::Name, &LootboxDef::Description);
    expectTexts(_defs.LadderLeagueDefs, &LadderLeagueDef::Name);
    expectTexts(_defs.LadderLeagueGroupDefs, &LadderLeagueGroupDef::Id, &LadderLeagueGroupDef::Name);
    expectTexts(_defs.SeasonDefs, &SeasonDef::Id);
    expectTexts(_defs.KovarPremiumShopItemDefs, &KovarPremiumShopItemDef::Name);
}

TEST_F(ShippedData, TheStartUpServesTablesAndTexts) {
    TestApplication game;
    ASSERT_TRUE(game.RunStartup());
    const Definitions& served = *game.Resolve<Definitions>();
    // Addresses are compared, not contents: each way of asking must lead to the one loaded set of
    // tables, not to a copy.
    EXPECT_EQ(game.Resolve<IGameDefinitions>().Get(), &served);
    EXPECT_EQ(game.Resolve<DefList<WeaponDef>>().Get(), served.WeaponDefs.get());
    EXPECT_EQ(ContainerHolder::Container().Resolve<DefDict<ItemDef>>("Items").Get(), served.ItemDefDict.get());
    EXPECT_EQ(game.Resolve<ILocalization>()->Get("weapon_p250"), "Marten");
}

} // namespace

} // namespace kovar
