#include "foundation/injection/container.h"
#include "foundation/settings/player_settings.h"
#include "foundation/signals/signal_bus.h"
#include "match/connection/afk_kicker.h"
#include "match/gameplay/round/game_mode_bomb_defuse_controller.h"
#include "match/gameplay/weapons/weapon_def_helper.h"
#include "match/gameplay/weapons/weapon_purchase_save.h"
#include "match/gameplay/weapons/weapon_slot_utils.h"
#include "match/net/player_state.h"
#include "sharedlogic/definitions/weapon_def.h"
#include "support/armed_match.h"
#include "support/hud_on_client.h"
#include "support/test_engine.h"
#include "support/ui_driver.h"
#include "ui/framework/dialogs/message_box_screen.h"
#include "ui/framework/gui.h"
#include "ui/match/hud.h"
#include "ui/match/hud_data.h"
#include "ui/match/weapon_shop_screen.h"

#include <gmock/gmock.h>

#include <functional>

namespace kovar {
namespace {

struct Refusals : Tracked {
    int Count = 0;
};

/// Alice, an attacker on her own client, opens the buy menu over her HUD.
class WeaponShopScreenTest : public testing::Test {
protected:
    ArmedMatch _armed;
    MatchFixture& _match = _armed.Match;
    HudOnClient _alice{*_armed.Alice.Peer, _armed.Alice.Id};
    UiDriver _ui{*_armed.Alice.Peer};
    Refusals _refusals;
    Handle<WeaponShopScreen> _shop;

    void SetUp() override {
        PlayerSettings::SetShootingSelectionPopUpDisplayed(true);
        _alice.Client.MakeCurrent();
        ContainerHolder::Container().Resolve<SignalBus>()->Subscribe<NotEnoughMoneySignal>(
            &_refusals, [this](const NotEnoughMoneySignal&) { ++_refusals.Count; });
        _shop = _alice.Screens->Show<WeaponShopScreen>();
        PastTheTapGrace();
    }

    /// The menu takes no tap as it comes up.
    void PastTheTapGrace() { _alice.Client.RunSeconds(0.3); }

    void SetMoney(int money) {
        MatchFixture::StateOn(_match.Server, _armed.Alice.Id).Money = money;
        _match.World.RunSeconds(0.3);
        _alice.Client.MakeCurrent();
    }
    const ITutorialPlayerState& ServerState() { return MatchFixture::StateOn(_match.Server, _armed.Alice.Id); }
    int ServerPrimary() { return WeaponSlotUtils::WeaponId(ServerState().PrimaryWeapon); }
    static int Id(std::string_view weapon) { return WeaponDefHelper::GetWeaponIdNum(std::string(weapon)); }
    AFKKicker& Kicker() {
        _alice.Client.MakeCurrent();
        return *ContainerHolder::Container()
                    .Resolve<GameModeBombDefuseController>()
                    ->Object()
                    .GetComponent<AFKKicker>();
    }
    /// Until the server has judged her purchases. Her client has run on its own as the menu came up, so they wait
    /// behind the commands that it sent meanwhile, a second at most.
    void Settle() {
        _match.World.RunSeconds(1.1);
        _alice.Client.MakeCurrent();
    }
};

TEST_F(WeaponShopScreenTest, ABuyWithExactlyThePriceLeavesNothingAndTheServerEquipsIt) {
    ASSERT_TRUE(_shop);
    // Attackers' rifles in definition order, each its price; the menu opens on the categories.
    SetMoney(1700);
    EXPECT_EQ(_shop->activeMenu, WeaponShopScreen::Menues::Categories);
    ASSERT_TRUE(_ui.Tap("WeaponShopScreen/ShopRifles"));
    EXPECT_EQ(_shop->activeMenu, WeaponShopScreen::Menues::Weapons);
    EXPECT_EQ(_ui.TextOf("WeaponShopScreen/Offer0/Name"), "Sorrel");
    EXPECT_EQ(_ui.TextOf("WeaponShopScreen/Offer0/Price"), "1700$");
    EXPECT_FALSE(_ui.IsShown("WeaponShopScreen/Offer3"));
    EXPECT_THAT(_ui.TextFaults(), testing::IsEmpty());

    // 1700 buys the Sorrel and leaves 0, shown at once; the page goes back to the categories.
    ASSERT_TRUE(_ui.Tap("WeaponShopScreen/Offer0"));
    EXPECT_EQ(_alice.Data->Money.Value(), 0);
    EXPECT_EQ(_ui.TextOf("WeaponShopScreen/Money"), "0$");
    EXPECT_EQ(_shop->activeMenu, WeaponShopScreen::Menues::Categories);
    Settle();
    EXPECT_EQ(ServerPrimary(), Id("weapon_sorrel"));
    EXPECT_EQ(ServerState().Money.Get(), 0);
    ASSERT_NE(_alice.Data->PrimaryWeapon.Value(), nullptr);
    EXPECT_EQ(_alice.Data->PrimaryWeapon.Value()->Id, "weapon_sorrel");
    EXPECT_EQ(_ui.TextOf("WeaponShopScreen/SlotPrimary/Name"), "Sorrel");

    // Held now, it is framed and takes no click; the next one is greyed and refused.
    ASSERT_TRUE(_ui.Tap("WeaponShopScreen/ShopRifles"));
    auto& held = _ui.Get<WeaponShopItemButton>("WeaponShopScreen/Offer0");
    EXPECT_FALSE(held.interactive);
    EXPECT_TRUE(held.imageFrameSelected->IsActiveSelf());
    _shop->OnWeaponClicked(_ui.Get<WeaponShopItemButton>("WeaponShopScreen/Offer1"));
    EXPECT_EQ(_refusals.Count, 1);
    Settle();
    EXPECT_EQ(ServerPrimary(), Id("weapon_sorrel"));
}

TEST_F(WeaponShopScreenTest, ATapAsTheMenuComesUpIsTakenForTheScreenBeforeAndIgnored) {
    // A late click on the side choice lands on the menu in the frame that brings it up, or just after.
    SetMoney(5000);
    _alice.Screens->Show<HUD>();
    _shop = _alice.Screens->Show<WeaponShopScreen>();
    _alice.Client.RunFrames(1);
    for (const char* tile : {"WeaponShopScreen/ShopRifles", "WeaponShopScreen/Autobuy"}) {
        ASSERT_TRUE(_ui.Tap(tile));
    }
    EXPECT_EQ(_shop->activeMenu, WeaponShopScreen::Menues::Categories);
    EXPECT_EQ(_alice.Data->Money.Value(), 5000);
    PastTheTapGrace();
    ASSERT_TRUE(_ui.Tap("WeaponShopScreen/ShopRifles"));
    EXPECT_EQ(_shop->activeMenu, WeaponShopScreen::Menues::Weapons);
}

TEST_F(WeaponShopScreenTest, RebuyOffersLastRoundsWeaponsAndBuysOnlyWhatIsMissingIfAllAreAffordable) {
    SetMoney(2000);
    const auto weapon = [](std::string_view id) { return WeaponDefHelper::GetWeaponDef(std::string(id)); };
    _shop->TryBuy(*weapon("weapon_sorrel"));
    _shop->TryBuy(*weapon("weapon_he_grenade"));
    Settle();
    // Bought in this round: no rebuy offer until the next buying phase.
    EXPECT_FALSE(_ui.IsShown("WeaponShopScreen/Rebuy"));
    EXPECT_FALSE(_ui.IsShown("WeaponShopScreen/RebuyDisabled"));
    _match.SetRoundMode(RoundMode::BuyWeapons);
    Settle();
    // Both held: nothing to offer.
    EXPECT_FALSE(_ui.IsShown("WeaponShopScreen/Rebuy"));

    // The grenade is gone (her own client keeps that slot); only it is offered, and 200 does not cover it.
    MatchFixture::StateOn(_alice.Client, _armed.Alice.Id).GrenadeId = 0;
    MatchFixture::StateOn(_match.Server, _armed.Alice.Id).GrenadeId = 0;
    SetMoney(200);
    _alice.Screens->Show<HUD>();
    _shop = _alice.Screens->Show<WeaponShopScreen>();
    PastTheTapGrace();
    EXPECT_TRUE(_ui.IsShown("WeaponShopScreen/RebuyDisabled"));
    EXPECT_EQ(_ui.TextOf("WeaponShopScreen/RebuyDisabled/Label"), "Rebuy 300$");
    ASSERT_TRUE(_ui.Tap("WeaponShopScreen/RebuyDisabled"));
    EXPECT_EQ(_refusals.Count, 1);

    SetMoney(500);
    _alice.Screens->Show<HUD>();
    _shop = _alice.Screens->Show<WeaponShopScreen>();
    PastTheTapGrace();
    ASSERT_TRUE(_ui.Tap("WeaponShopScreen/Rebuy"));
    EXPECT_EQ(_alice.Data->Money.Value(), 200);
    Settle();
    EXPECT_EQ(ServerState().GrenadeId.Get(), Id("weapon_he_grenade"));
    EXPECT_EQ(ServerPrimary(), Id("weapon_sorrel"));
    EXPECT_EQ(ServerState().Money.Get(), 200);
    EXPECT_FALSE(_ui.IsShown("WeaponShopScreen/Rebuy"));
}

TEST_F(WeaponShopScreenTest, AutobuyTakesARifleWhenItCanAndAPistolOrNothingOtherwise) {
    struct Case {
        int Money;
        ShopCategory Expected;
        bool Found;
    };
    for (const Case& c : {Case{5000, ShopCategory::Rifle, true}, Case{1100, ShopCategory::SMG, true},
                          Case{600, ShopCategory::Pistol, true}, Case{100, ShopCategory::Pistol, false}}) {
        SetMoney(c.Money);
        for (int draw = 0; draw < 8; ++draw) {
            const WeaponDef* picked = _shop->AutoPickWeapon();
            ASSERT_EQ(picked != nullptr, c.Found) << c.Money;
            if (picked) {
                EXPECT_EQ(picked->ShopCategory, c.Expected) << c.Money;
                EXPECT_LE(picked->PriceInBattle, c.Money);
                EXPECT_NE(picked->ShopTeam, ShopTeam::ct);
            }
        }
    }
    ASSERT_TRUE(_ui.Tap("WeaponShopScreen/Autobuy"));
    EXPECT_EQ(_refusals.Count, 1);
}

TEST_F(WeaponShopScreenTest, AutobuyNeverTradesAHeldGunForOneThatIsNotDearer) {
    const auto weapon = [](std::string_view id) { return WeaponDefHelper::GetWeaponDef(std::string(id)); };
    struct Case {
        const char* Held;
        std::vector<std::string> Picks;
    };
    // An attacker with 16000: over a Trivet only a better pistol than the free one; over a Sorrel a dearer rifle.
    for (const Case& c : {Case{"weapon_trivet", {"weapon_tansy", "weapon_ingot"}},
                          Case{"weapon_sorrel", {"weapon_clinker", "weapon_trivet"}}}) {
        SetMoney(16000);
        _shop->TryBuy(*weapon(c.Held));
        Settle();
        ASSERT_EQ(ServerPrimary(), Id(c.Held));
        SetMoney(16000);
        for (int draw = 0; draw < 8; ++draw) {
            const WeaponDef* picked = _shop->AutoPickWeapon();
            ASSERT_NE(picked, nullptr) << c.Held;
            EXPECT_THAT(c.Picks, testing::Contains(picked->Id)) << c.Held;
        }
    }
    // Pressed over a held Trivet, Autobuy keeps it and pays only for the pistol.
    SetMoney(16000);
    _shop->TryBuy(*weapon("weapon_trivet"));
    Settle();
    SetMoney(16000);
    _alice.Screens->Show<HUD>();
    _shop = _alice.Screens->Show<WeaponShopScreen>();
    PastTheTapGrace();
    ASSERT_TRUE(_ui.Tap("WeaponShopScreen/Autobuy"));
    Settle();
    EXPECT_EQ(ServerPrimary(), Id("weapon_trivet"));
    const int pistol = WeaponSlotUtils::WeaponId(ServerState().SecondaryWeapon);
    EXPECT_TRUE(pistol == Id("weapon_tansy") || pistol == Id("weapon_ingot")) << pistol;
    EXPECT_EQ(ServerState().Money.Get(), 16000 - WeaponDefHelper::GetWeaponDef(pistol)->PriceInBattle);
}

TEST_F(WeaponShopScreenTest, EscapeClosesTheBoxThenThePageThenTheMenuAndBOnlyWhileAlive) {
    // The explanation box: Escape closes only it.
    ASSERT_TRUE(_ui.Tap("WeaponShopScreen/ShopPistols"));
    ASSERT_TRUE(_ui.Tap("WeaponShopScreen/BonusCash"));
    ASSERT_TRUE(_ui.IsShown("MessageBoxScreen"));
    EXPECT_THAT(_ui.TextFaults(), testing::IsEmpty());
    _ui.Press(KeyCode::Escape);
    _alice.Client.RunFrames(2);
    EXPECT_FALSE(_ui.IsShown("MessageBoxScreen"));
    EXPECT_EQ(_shop->activeMenu, WeaponShopScreen::Menues::Weapons);
    _ui.Press(KeyCode::Escape);
    EXPECT_EQ(_shop->activeMenu, WeaponShopScreen::Menues::Categories);
    _ui.Press(KeyCode::Escape);
    _alice.Client.RunFrames(2);
    EXPECT_FALSE(_shop->Object().IsActiveSelf());
    EXPECT_TRUE(_alice.Hud->Object().IsActiveSelf());

    // B opens it again from the HUD and closes it while she lives; dead, the key leaves it open.
    _alice.Data->InShoppingZone.Set(true);
    _alice.Client.RunFrames(2);
    _ui.Press(KeyCode::B);
    _alice.Client.RunFrames(2);
    ASSERT_TRUE(_shop->Object().IsActiveSelf());
    MatchFixture::StateOn(_match.Server, _armed.Alice.Id).Dead = true;
    Settle();
    _ui.Press(KeyCode::B);
    _alice.Client.RunFrames(2);
    EXPECT_TRUE(_shop->Object().IsActiveSelf());
    MatchFixture::StateOn(_match.Server, _armed.Alice.Id).Dead = false;
    Settle();
    _ui.Press(KeyCode::B);
    _alice.Client.RunFrames(2);
    EXPECT_FALSE(_shop->Object().IsActiveSelf());
    EXPECT_TRUE(_alice.Hud->Object().IsActiveSelf());
}

TEST_F(WeaponShopScreenTest, ClosedByEscapeOrItsButtonItOpensAtTheNextBAndEscapeClosesTheExitBoxOverIt) {
    const auto shopShown = [&] { return _shop->Object().IsActiveSelf(); };
    _alice.Data->InShoppingZone.Set(true);
    _ui.Press(KeyCode::Escape);
    _alice.Client.RunFrames(2);
    ASSERT_TRUE(_alice.Hud->Object().IsActiveSelf());
    const std::function<void()> closers[] = {
        [&] { _ui.Press(KeyCode::Escape); },
        [&] { ASSERT_TRUE(_ui.Tap("WeaponShopScreen/Close")); },
        [&] { _ui.Press(KeyCode::B); },
    };
    for (int closer = 0; closer < 3; ++closer) {
        SCOPED_TRACE(closer);
        _ui.Press(KeyCode::B);
        _alice.Client.RunFrames(2);
        ASSERT_TRUE(shopShown());
        closers[closer]();
        _alice.Client.RunFrames(2);
        EXPECT_FALSE(shopShown());
        EXPECT_TRUE(_alice.Hud->Object().IsActiveSelf());
        EXPECT_FALSE(_alice.Hud->IsExitDialogOpen());
    }

    // Over the exit box B does nothing, and one Escape closes the box alone.
    _ui.Press(KeyCode::Escape);
    _alice.Client.RunFrames(2);
    ASSERT_TRUE(_alice.Hud->IsExitDialogOpen());
    _ui.Press(KeyCode::B);
    _alice.Client.RunFrames(2);
    EXPECT_FALSE(shopShown());
    _ui.Press(KeyCode::Escape);
    _alice.Client.RunFrames(2);
    EXPECT_FALSE(_alice.Hud->IsExitDialogOpen());
    EXPECT_FALSE(shopShown());
    EXPECT_TRUE(_alice.Hud->Object().IsActiveSelf());

    // A new round brings the menu up under the open exit box: Escape closes the box, and the menu stays.
    _ui.Press(KeyCode::Escape);
    _alice.Client.RunFrames(2);
    ASSERT_TRUE(_alice.Hud->IsExitDialogOpen());
    _alice.Screens->Show<WeaponShopScreen>();
    _alice.Client.RunFrames(2);
    _ui.Press(KeyCode::Escape);
    _alice.Client.RunFrames(2);
    EXPECT_FALSE(_alice.Hud->IsExitDialogOpen());
    EXPECT_TRUE(shopShown());
}

/// A shopper who browses by clicks alone, never moving, stays in the match: each click is activity to her client, and
/// the server hears of it while the menu is open. Bob, who does nothing at all, is sent out.
TEST_F(WeaponShopScreenTest, BrowsingByClicksAloneIsNoIdling) {
    const std::string alice = ServerState().NickName.Get();
    for (int step = 0; step < 8; ++step) {
        _match.World.RunSeconds(9);
        ASSERT_TRUE(_ui.Tap(step % 2 == 0 ? "WeaponShopScreen/ShopRifles" : "WeaponShopScreen/Back")) << step;
        EXPECT_LT(Kicker().IdleSeconds(), 1) << step;
    }
    EXPECT_EQ(_shop->activeMenu, WeaponShopScreen::Menues::Categories);
    EXPECT_EQ(Logged("Player " + alice + " kicked after"), 0);
    EXPECT_EQ(Logged("kicked after"), 1) << "Bob";
    EXPECT_NO_THROW(MatchFixture::EntityOn(_match.Server, _armed.Alice.Id)) << "after 72 s without a step";
}

} // namespace
} // namespace kovar

namespace kovar {
namespace {

TEST(WeaponShopScreenAloneTest, WithoutALocalPlayerNothingIsOfferedSentOrRemembered) {
    TestEngine engine;
    engine.MakeCurrent();
    MatchFixture::SetUpEngine();
    HudOnClient::AddScreens();
    const Handle<WeaponShopScreen> shop = ContainerHolder::Container().Resolve<Gui>()->Show<WeaponShopScreen>();
    engine.RunSeconds(0.3);
    ASSERT_TRUE(shop);
    UiDriver ui(engine);
    ContainerHolder::Container().Resolve<HUDData>()->Money.Set(5000);
    // A category offers nothing to nobody, quietly; autobuy finds nothing; no rebuy memory exists.
    ASSERT_TRUE(ui.Tap("WeaponShopScreen/ShopRifles"));
    EXPECT_EQ(shop->activeMenu, WeaponShopScreen::Menues::Categories);
    EXPECT_EQ(shop->AutoPickWeapon(), nullptr);
    EXPECT_EQ(shop->RebuyMemory(), nullptr);
    shop->Buy(*WeaponDefHelper::GetWeaponDef(std::string_view("weapon_sorrel")));
    EXPECT_EQ(ContainerHolder::Container().Resolve<HUDData>()->Money.Value(), 5000);
    EXPECT_FALSE(ui.IsShown("WeaponShopScreen/Rebuy"));
}

} // namespace
} // namespace kovar
