/*
 * Feeds JSON pages to the definitions and checks the conversion of loosely typed cells, the errors
 * for bad ones, and what earlier references see after a page is replaced.
 */
#include "sharedlogic/definitions/definitions.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(Definitions, PagesAreReadAsASheetExportsThem) {
    Definitions defs;
    defs.ReplacePage("Weapons", R"([{"Id": 5, "Icon": null, "KillReward": "", "ReloadTime": "1.5", "ShopCategory": "",
                                     "ShopTeam": "both", "WeaponType": "2", "Note": "ignored"}])");
    // Numbers and strings convert both ways, an empty cell gives the zero value (0, Pistol), a
    // column that is absent keeps its default (300), and an unknown column is skipped.
    const WeaponDef& weapon = defs.WeaponDefs->at(0);
    EXPECT_EQ(weapon.Id, "5");
    EXPECT_EQ(weapon.KillReward, 0);
    EXPECT_EQ(weapon.PriceInBattle, 300);
    EXPECT_EQ(weapon.ReloadTime, 1.5f);
    EXPECT_EQ(weapon.ShopCategory, ShopCategory::Pistol);
    EXPECT_EQ(weapon.ShopTeam, ShopTeam::both);
    EXPECT_EQ(weapon.WeaponType, WeaponType::Grenade);

    // A null number, an enum name in the wrong case and a string in place of a list are each
    // refused, with the row's position in the message.
    for (const std::string row : {R"({"IdNumber": null})", R"({"Rarity": "rare"})", R"({"ItemTags": "t"})"}) {
        EXPECT_THAT([&] { defs.ReplacePage("Items", "[" + row + "]"); },
                    ThrowsMessage<SerializationError>(HasSubstr("Items[0].")));
    }
}

TEST(Definitions, AnUpdateSwapsTheListAndRefillsTheDictionary) {
    Definitions defs;
    const auto update = [&](std::string_view json) {
        defs.ReplacePage("Settings", json);
        defs.OnAfterDeserialize();
    };
    update(R"([{"Id": "a", "Value": "old"}])");
    const DefList<SettingDef>& list = *defs.SettingDefs;
    const DefDict<SettingDef>& dictionary = *defs.SettingDefDict;
    update(R"([{"Id": "a", "Value": "new"}])");
    // A list reference taken earlier keeps the old rows, whereas the dictionary is refilled in
    // place, so its holders see the new ones.
    EXPECT_EQ(list.at(0).Value, "old");
    EXPECT_EQ(dictionary.At("a").Value, "new");

    EXPECT_THROW(update(R"([{"Id": "b"}, {"Id": "b"}, {"Id": "c"}])"), std::invalid_argument);
    EXPECT_EQ(dictionary.Count(), 1U);
    EXPECT_THROW(update(R"([{"Value": "nameless"}])"), std::invalid_argument);
}

} // namespace

} // namespace kovar
