/*
 * Loads the example shop scene into a headless-style test run and reads the result back from the
 * live widgets. The path followed is definitions container, shop, tab row, tab bodies, then the
 * offers inside the first body. Each lookup depends on the frames run after the load, and the
 * assertions stop the test before an empty handle or a short list is used.
 */
#include "content/tools/dev_scenes.h"
#include "engine/canvas/label.h"
#include "engine/scene/scenes.h"
#include "support/log_watch.h"
#include "support/test_engine.h"
#include "ui/shop/ui_premium_shop.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

TEST(PremiumShopSample, TabsFollowTheFirstAppearanceOfTheirIdsAndThePricesComeWithTheStore) {
    TestEngine engine;
    engine.MakeCurrent();
    RegisterPremiumShopExample();
    (void)Scenes::Load(PremiumShop::ExampleScene);
    engine.RunFrames(3);
    EXPECT_TRUE(PremiumShop::Initializer::InitCompleted());

    const Handle<PremiumShopDefinitionsContainer> definitions =
        Scenes::FindComponent<PremiumShopDefinitionsContainer>();
    ASSERT_TRUE(definitions);
    // Three definitions but two tabs: the third repeats the id Cases, so it joins the first tab
    // instead of opening another. That is why the first body holds two offers below.
    EXPECT_EQ(definitions->SharedLogicDefs.PremiumShopDefDict.size(), 3U);

    const Handle<UiPremiumShop> shop = Scenes::FindComponent<UiPremiumShop>();
    ASSERT_TRUE(shop);
    // Tabs and bodies are matched by position, so index 0 is Cases in both containers.
    const auto tabs = shop->_tabsContainer->Children();
    ASSERT_EQ(tabs.size(), 2U) << "Cases, PremiumSub, Cases make two tabs";
    EXPECT_EQ(tabs[0]->GetComponent<UiPremiumShopTab>()->TabType(), "Cases");
    EXPECT_EQ(tabs[1]->GetComponent<UiPremiumShopTab>()->TabType(), "PremiumSub");

    const auto bodies = shop->_tabsBodyContainer->Children();
    ASSERT_EQ(bodies.size(), 2U);
    EXPECT_TRUE(bodies[0]->IsActiveSelf()) << "the first tab is selected";
    EXPECT_FALSE(bodies[1]->IsActiveSelf());
    const Handle<UiPremiumShopTabBody> cases = bodies[0]->GetComponent<UiPremiumShopTabBody>();
    const auto offers = cases->_itemsContainer->Children();
    ASSERT_EQ(offers.size(), 2U);
    const Handle<UiPremiumShopItem> first = offers[0]->GetComponent<UiPremiumShopItem>();
    EXPECT_EQ(first->_name->Text, "Armory Case");
    EXPECT_EQ(first->_price->Text, "0.99 USD") << "rebuilt with the store's prices";
    EXPECT_EQ(offers[1]->GetComponent<UiPremiumShopItem>()->_name->Text, "Supply Case x5");
    Logged("PURCHASER");
}

} // namespace
} // namespace kovar
