/*
 * Feeds one weapon holder a run of item ids and checks the model, the child count and the log
 * after each. The cases share the holder, so their order matters: each must also clear what the
 * one before it left.
 */
#include "content/models/weapon_models.h"
#include "engine/scene/scene_object.h"
#include "match/gameplay/view/weapon_customizer.h"
#include "match/gameplay/view/weapon_view.h"
#include "support/log_watch.h"
#include "support/shipped_definitions.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

namespace kovar {
namespace {

TEST(WeaponCustomizerTest, ShowsTheItemsModelOrADefaultAndClearsTheOldOne) {
    TestEngine engine;
    RegisterShippedDefinitions();
    RegisterWeaponModels();
    auto& customizer = SceneObject::Create("Holder").Add<WeaponCustomizer>();
    struct Case {
        std::string_view Item;
        bool Shown;
        std::string_view Model;
        std::string_view Logged;
    };
    // The child count goes 1, 1, 0, 1: a swap, a clearing, then a fill from empty. The unknown id
    // still shows a model, the default one, and logs why.
    for (const Case& shown : {Case{"weapon_p250_tiger", true, "weapon_p250_tiger", ""},
                              Case{"weapon_gannet_aurora", true, "weapon_gannet_aurora", ""}, Case{"", false, "", ""},
                              Case{"weapon_unknown_thing", true, "_DefaultWeapon",
                                   "Can't load weapon model item id 'weapon_unknown_thing'"}}) {
        SCOPED_TRACE(shown.Item);
        WeaponView* view = customizer.SetWeaponItem(shown.Item);
        // A destroyed object can stay until its frame ends, so a frame passes before the children
        // are counted.
        engine.RunFrames(1);
        EXPECT_EQ(view != nullptr, shown.Shown);
        EXPECT_EQ(customizer.view.Get(), view);
        EXPECT_EQ(customizer.Object().Children().size(), shown.Shown ? 1u : 0u) << "the old model stays";
        if (view) {
            EXPECT_EQ(view->Object().Name(), shown.Model);
        }
        if (!shown.Logged.empty()) {
            EXPECT_EQ(Logged(shown.Logged), 1);
        }
    }
    // By number: 3 is the pistol's tiger skin; a number without an item clears.
    ASSERT_TRUE(customizer.SetWeaponItem(3));
    // The default model from the last case has to give way here.
    EXPECT_EQ(customizer.view->Object().Name(), "weapon_p250_tiger");
    EXPECT_FALSE(customizer.SetWeaponItem(99999));
}

} // namespace
} // namespace kovar
