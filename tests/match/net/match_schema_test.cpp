#include "engine/net/field_codec.h"
#include "engine/net/schema.h"
#include "match/net/entity_events.h"
#include "match/net/global_events.h"
#include "match/net/match_schema.h"
#include "match/net/player_command.h"
#include "match/net/player_state.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

namespace kovar {
namespace {

template <class T>
T AsReceived(T sent) {
    T received;
    EXPECT_TRUE(net::DecodeFields(net::EncodeFields(sent), received));
    return received;
}

TEST(MatchSchema, HasEveryTypeAndScene) {
    const net::Schema& schema = MatchSchema();
    for (int id = 0; id <= 31; ++id) {
        EXPECT_EQ(schema.FindEvent(id) != nullptr, id >= 2 && id <= 30) << id;
        EXPECT_EQ(schema.FindEntity(id) != nullptr, id >= 1 && id <= 7) << id;
    }
    EXPECT_EQ(schema.GetSceneIndex("LootboxScene"), 9);
    EXPECT_EQ(schema.GetSceneIndex("nowhere"), -1);
    EXPECT_EQ(schema.GetSceneName(0), "main_menu");
    EXPECT_EQ(schema.GetSceneName(10), "");

    const ITutorialPlayerState state;
    ASSERT_EQ(state.Properties().size(), 36);
    EXPECT_EQ(state.Properties()[23]->Path(), "SecondaryWeapon.ItemId");
}

TEST(MatchSchema, AxesAreRoundedDownToTheirStep) {
    const float cases[][3] = {{0, 0, 0},
                              {1, 1, 1},
                              {-1, -1, -1},
                              {0.25f, 0.2f, 0.25f},
                              {0.29f, 0.2f, 0.29f},
                              {0.999f, 0.9f, 0.99f},
                              {-0.555f, -0.6f, -0.56f},
                              {NAN, 0, 0}};
    for (const auto& [sent, inTenths, inHundredths] : cases) {
        TutorialPlayerCommandInput input;
        input.Horizontal = input.GrenadeAltitude = sent;
        const TutorialPlayerCommandInput received = AsReceived(input);
        EXPECT_NEAR(received.Horizontal, inTenths, sent == inTenths ? 0 : 1e-6) << sent;
        EXPECT_NEAR(received.GrenadeAltitude, inHundredths, sent == inTenths ? 0 : 1e-6) << sent;
    }
    EXPECT_EQ(Logged("clamped"), 0);
}

TEST(MatchSchema, EventFieldsAreClampedCleanedAndPrinted) {
    LogRewardEvent reward;
    reward.Amount = -5;
    reward.Message = "Wïn";
    EXPECT_EQ(AsReceived(reward).ToString(), "[LogRewardEvent Amount=0 Message=W??n]");
    EXPECT_EQ(Logged("Property 'Amount' is being set to a value larger than the compression settings, it will be "
                     "clamped to [+0, +10000]"),
              1);

    FlashbangEvent flash;
    flash.Power = 1.5f;
    EXPECT_EQ(AsReceived(flash).Power, 1);
    EXPECT_EQ(Logged("clamped to [+0f, +1f]"), 1);

    PlayerLeave leave;
    leave.PlayerNickname = "Жора\xFF";
    leave.Player = {0x8000000100000080};
    EXPECT_EQ(AsReceived(leave).PlayerNickname, "Жора\uFFFD");
    EXPECT_EQ(AsReceived(leave).Player, leave.Player);

    RemoveSlotReservation removal;
    removal.ReservationId = Guid::New();
    EXPECT_EQ(AsReceived(removal).ReservationId, removal.ReservationId);
}

} // namespace
} // namespace kovar
