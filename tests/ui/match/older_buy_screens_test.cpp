/*
 * Builds the two older buying screens from bare scene objects and checks them without a match. The
 * weapon chooser gets the shipped definitions, creates a button per weapon and reacts to a click,
 * while the category page merely swaps its containers. In both cases the spawn callback fills in
 * the fields that the screen works on.
 */
#include "engine/canvas/button.h"
#include "engine/canvas/label.h"
#include "engine/canvas/rect_transform.h"
#include "foundation/injection/container.h"
#include "foundation/localization/localization_data.h"
#include "support/shipped_definitions.h"
#include "support/test_engine.h"
#include "ui/match/older_buy_screens.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace kovar {
namespace {

TEST(OlderBuyScreens, TheChooserListsEveryWeaponInItsColumnAndNamesTheLastChoice) {
    TestEngine engine;
    engine.MakeCurrent();
    const Definitions& definitions = RegisterShippedDefinitions();
    // The definitions and the localization are registered before the screen is spawned, so they
    // are in the container when it fills its columns and names.
    ContainerHolder::Container().RegisterSingleton<ILocalization, LocalizationData>();
    BuyWeaponsScreen& screen = Spawn<BuyWeaponsScreen>([](BuyWeaponsScreen& chooser) {
        SceneObject& root = chooser.Object();
        chooser.primaryWeapons = RectTransform::Of(root.AddChild("Primary"));
        chooser.secondaryWeapons = RectTransform::Of(root.AddChild("Secondary"));
        chooser._primaryName = root.AddChild("PrimaryName").Add<Label>();
        chooser._secondaryName = root.AddChild("SecondaryName").Add<Label>();
        // Called to furnish each new button, so every weapon gets its own Button and Label,
        // already linked to its WeaponButton.
        chooser.buttonTemplate = [](SceneObject& button) {
            auto& weapon = button.Add<WeaponButton>();
            weapon._button = button.Add<Button>();
            weapon._label = button.AddChild("Label").Add<Label>();
        };
    });
    // The buttons are not there straight after the spawn; these frames let the screen create them.
    engine.RunFrames(2);

    const DefList<WeaponDef>& weapons = *definitions.WeaponDefs;
    // Counted from the definitions, so adding a weapon does not break the test. The secondary
    // column takes all that is not primary: with 10 weapons, 6 of them primary, it would hold 4.
    const auto primaries = std::ranges::count(weapons, WeaponType::Primary, &WeaponDef::WeaponType);
    EXPECT_EQ(static_cast<long>(screen.primaryWeapons->Object().Children().size()), primaries);
    EXPECT_EQ(screen.secondaryWeapons->Object().Children().size(),
              weapons.size() - static_cast<std::size_t>(primaries));

    const Handle<WeaponButton> first = screen.primaryWeapons->Object().Children().front()->GetComponent<WeaponButton>();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetWeaponDef().WeaponType, WeaponType::Primary);
    EXPECT_FALSE(first->_label->Text.empty());
    // Raises the click directly, without a pointer or a layout. A primary choice must leave the
    // secondary name empty.
    first->_button->Clicked.Raise();
    EXPECT_EQ(screen._primaryName->Text, first->_label->Text);
    EXPECT_TRUE(screen._secondaryName->Text.empty());
}

TEST(OlderBuyScreens, TheCategoryPageShowsItsCategoriesOrItsWeapons) {
    TestEngine engine;
    engine.MakeCurrent();
    BuyWeaponsChooseCategoryScreen& page = Spawn<BuyWeaponsChooseCategoryScreen>([](auto& screen) {
        SceneObject& root = screen.Object();
        screen._menuHeaderMainContainer = &root.AddChild("MainHeader");
        screen._menuHeaderSubContainer = &root.AddChild("SubHeader");
        screen._categoriesContainer = &root.AddChild("Categories");
        screen._weaponsContainer = &root.AddChild("Weapons");
    });
    // Starting with false and going on to true covers the way back as well. The two headers always
    // show opposite states, and the weapons go with the sub header.
    for (const bool categories : {false, true}) {
        page.SetCategoriesActive(categories);
        EXPECT_EQ(page.CategoriesActive(), categories);
        EXPECT_EQ(page._menuHeaderMainContainer->IsActiveSelf(), categories);
        EXPECT_EQ(page._menuHeaderSubContainer->IsActiveSelf(), !categories);
        EXPECT_EQ(page._weaponsContainer->IsActiveSelf(), !categories);
    }
}

} // namespace
} // namespace kovar
