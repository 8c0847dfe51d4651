/*
 * Drives the player modules through a TestProfile, which supplies the modules, their definitions
 * and a clock that the tests move by hand. Changes go in as commands through Run, and the outcome
 * is read from the module itself, from a bound value or from an event. A module reference taken at
 * the start stays in use across commands, while UpdatePage can replace definitions in the middle
 * of a test. Much of what is pinned lies on a boundary, such as the last tick of a wait or the
 * wrap of an int.
 */
#include "sharedlogic/modules/advertisement_bonus_module.h"
#include "sharedlogic/modules/money_module.h"
#include "sharedlogic/modules/player_identity.h"
#include "sharedlogic/modules/random_module.h"
#include "sharedlogic/modules/settings_module_base.h"
#include "sharedlogic/modules/tutorial_module.h"
#include "support/hex.h"
#include "support/test_profile.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

TEST(RandomModule, DrawsTheBackendsNumbers) {
    TestProfile player;
    RandomModule& random = player.Get<RandomModule>();
    // The default state puts the seed back, so both calls see the same first draw: 0.2511… scaled
    // to 100 and cut to an int is 25.
    random.MakeDefaultState();
    EXPECT_EQ(random.Random().ToString(), "0.2511917009602194787379972565");
    random.MakeDefaultState();
    EXPECT_EQ(random.RandomInt(100), 25);

    // This seed draws a number just under a third. Times 3 it stays below 1 and gives 0, times 9
    // it stays below 3 and gives 2, so the product is truncated, not rounded. The state is loaded
    // again each time so that every max meets the same draw.
    const Bytes beforeAThird = Serializer::Serialize(RandomModuleState{100403});
    for (const auto& [max, expected] : {std::pair(3, 0), std::pair(9, 2), std::pair(0, 0)}) {
        random.SetSerializedState(beforeAThird);
        EXPECT_EQ(random.RandomInt(max), expected);
    }

    // The last four bytes of this id, read as a little-endian int, are -2, yet the seed must come
    // out as 2.
    player.Logic->SetPlayerId(Guid::Parse("00000000-0000-0000-0000-0000feffffff").value());
    random.MakeDefaultState();
    EXPECT_EQ(random.RawState().RandomSeed, 2);

    // The weights add up to 4, and 0.25 of that is 1, exactly where the first item ends. The
    // boundary belongs to what follows, and a weight of 0 is passed over, so the third item wins.
    // The result points into the caller's vector.
    const std::vector weights{1, 0, 3};
    EXPECT_EQ(RandomModule::ChooseByPredefinedRandom(weights, std::identity(), Decimal(25, 2)), &weights[2]);
    EXPECT_THROW(random.RandomElement(std::vector<int>()), std::out_of_range);
}

TEST(MoneyModule, SpendsBoughtTokensFirstAndChecksNoBalance) {
    TestProfile player;
    MoneyModule& money = player.Get<MoneyModule>();
    std::string events;
    const Subscription changed = money.OnTokensChanged.Listen([&] { events += "changed "; });
    const Subscription out = money.OnOutOfTokens.Listen([&] { events += "out "; });

    money.SetSerializedState(Serializer::Serialize(MoneyModuleState{100, 20}));
    // The second amount, 20, is used up first, and the remaining 10 come out of the 100, which
    // leaves 90 (5a) and 0.
    player.Run(S::MoneyModule_SpendTokens{30});
    EXPECT_EQ(Hex(money.SerializedState()), "92 5a 00");
    player.Run(S::MoneyModule_CheckBalance{});
    // Spending more than the 90 that are left is not refused: the balance drops to -10, and
    // OnOutOfTokens comes from the CheckBalance that follows, not from the spending.
    player.Run(S::MoneyModule_SpendTokens{100});
    player.Run(S::MoneyModule_CheckBalance{});
    player.Run(S::MoneyModule_BuyMoneyPacket{player.Defs->BankCardsDefs->at(0).Id});
    EXPECT_EQ(money.Tokens(), -10);
    EXPECT_EQ(events, "changed changed out changed ");

    // The sum wraps around as a 32-bit int: -10 plus INT_MIN is INT_MAX - 9.
    player.Run(S::MoneyModule_AddTokens{INT_MIN});
    EXPECT_EQ(money.Tokens(), INT_MAX - 9);
    EXPECT_THROW(player.Run(S::MoneyModule_BuyMoneyPacket{"nothing"}), std::out_of_range);
}

TEST(PlayerIdentity, ARenameStartsACooldownAndShutsOutSocialNames) {
    TestProfile player;
    const Tracked screen;
    std::vector<std::string> shown;
    player.Run(S::PlayerIdentity_SetSocialNetworkNameSL{"social"});
    // Bind reports the current name at once, which is why "social" heads the list.
    player.Get<PlayerIdentity>().PlayerName.Bind(&screen, [&](const std::string& name) { shown.push_back(name); });

    player.Run(S::PlayerIdentity_SetPlayerName{"first"});
    player.Run(S::PlayerIdentity_SetSocialNetworkNameSL{"shut out"});
    // The cooldown is still on when exactly ChangeNameCooldown has passed; one more tick ends it.
    player.Now += PlayerIdentity::ChangeNameCooldown;
    player.Run(S::PlayerIdentity_SetPlayerName{"too soon"});
    player.Now += 1;
    // Setting the name that is already worn notifies no one and starts no new cooldown, so
    // "second" is accepted at the same moment.
    player.Run(S::PlayerIdentity_SetPlayerName{"first"});
    player.Run(S::PlayerIdentity_SetPlayerName{"second"});
    // The reset works during the cooldown and opens the name to the social network again.
    player.Run(S::PlayerIdentity_ResetUserSocialName{"reset"});
    player.Run(S::PlayerIdentity_SetSocialNetworkNameSL{"let in"});
    EXPECT_THAT(shown, testing::ElementsAre("social", "first", "second", "reset", "let in"));
}

TEST(PlayerIdentity, WearsWhatIsFreeOrOwnedAndTheDefaultForWhatIsGone) {
    TestProfile player;
    const auto worn = [&] { return player.Get<PlayerIdentity>().Avatar.Value()->Id; };
    // An avatar that is not owned is ignored without an exception, unlike an unknown id, which
    // throws out_of_range.
    player.Run(S::PlayerIdentity_EquipAvatar{"avatarFire"});
    EXPECT_EQ(worn(), "avatarDefault");
    player.Run(S::StorageModule_UnlockItem{"avatarFire"});
    player.Run(S::PlayerIdentity_EquipAvatar{"avatarFire"});
    player.Run(S::PlayerIdentity_EquipFlag{"flag_cz"});
    EXPECT_EQ(worn(), "avatarFire");
    EXPECT_THROW(player.Run(S::PlayerIdentity_EquipFlag{"nothing"}), std::out_of_range);

    const int hash = player.Logic->GetStateControlHash();
    // The worn avatar disappears from the definitions, and two entries claim to be the default:
    // the first one wins. With no flags at all the value is null. The control hash stays the same,
    // so falling back does not rewrite the stored choice.
    player.UpdatePage("Avatars", R"([{"Id": "a", "IsDefault": true}, {"Id": "b", "IsDefault": true}])");
    player.UpdatePage("Flags", "[]");
    player.Restart();
    EXPECT_EQ(worn(), "a");
    EXPECT_EQ(player.Get<PlayerIdentity>().Flag.Value(), nullptr);
    EXPECT_EQ(player.Logic->GetStateControlHash(), hash);
    player.Run(S::PlayerIdentity_EquipAvatar{"b"});
    EXPECT_EQ(worn(), "b");
}

TEST(SettingsModuleBase, KeepsWhatItHasRead) {
    TestProfile player;
    SettingsModuleBase& settings = player.Get<SettingsModuleBase>();
    // A value is remembered by id and type once it has been read. After the page changes, "a" is
    // still 15 as an int but "20" as a string, which was not asked for before. A default handed
    // out for a missing id is not remembered, so "c" turns from 4 into 5.
    player.UpdatePage("Settings", R"([{"Id": "a", "Value": "15"}, {"Id": "b", "Value": "x"}])");
    EXPECT_EQ(settings.GetValue<int>("a"), 15);
    EXPECT_THROW(settings.GetValue<int>("b"), std::invalid_argument);
    EXPECT_EQ(settings.GetValue("c", 4), 4);
    EXPECT_THROW(settings.GetValue("c", 4, true), std::out_of_range);

    player.UpdatePage("Settings", R"([{"Id": "a", "Value": "20"}, {"Id": "c", "Value": "5"}])");
    EXPECT_EQ(settings.GetValue<int>("a"), 15);
    EXPECT_EQ(settings.GetValue<std::string>("a"), "20");
    EXPECT_EQ(settings.GetValue("c", 4), 5);
}

TEST(TutorialModule, EasesOffOverThreeMatches) {
    TestProfile player;
    const TutorialModule& tutorial = player.Get<TutorialModule>();
    // Each row is checked before its match is processed, so the rows stand for 0, 1, 2 and 3
    // finished matches.
    for (const char* expected : {"1 6 0.25 0.5 1", "0 8 0.25 0.5 1", "0 8 0.25 0.5 1", "0 8 1 1 1"}) {
        EXPECT_EQ(fmt::format("{} {} {} {} {}", tutorial.MinimalPlayerHealth(), tutorial.BotBalanceAmount(),
                              tutorial.GetDamageCoeff(false, false).ToFloat(),
                              tutorial.GetDamageCoeff(true, true).ToFloat(),
                              tutorial.GetDamageCoeff(true, false).ToFloat()),
                  expected);
        player.Run(S::LadderModule_ProcessMatchResults{});
    }
}

TEST(AdvertisementBonusModule, ABonusReturnsExactlyAfterItsInterval) {
    TestProfile player;
    const AdvertisementBonusModule& ads = player.Get<AdvertisementBonusModule>();
    constexpr Ticks interval = 4 * TicksPerHour;
    player.Run(S::AdvertisementBonusModule_MarkLeaguePointsGivenEvent{});
    // The bonus is back on the very tick that completes the interval, and marking one bonus leaves
    // the other two available.
    EXPECT_FALSE(ads.LeaguePointsAvailable(player.Now + interval - 1, interval));
    EXPECT_TRUE(ads.LeaguePointsAvailable(player.Now + interval, interval));
    EXPECT_TRUE(ads.TokensAvailable(player.Now, interval) && ads.BattleCashAvailable(player.Now, interval));
}

} // namespace

} // namespace kovar
