/*
 * Pins the match's network schema: the type ids and scenes it knows, the printed order of event
 * fields, and the fate of values that do not fit. State properties are clamped as they are
 * assigned, while events and commands are clamped on their way through the codec, so those tests
 * look at what AsReceived brings back. Logged counts the matching log lines and takes them away,
 * which is why a test can end by expecting no "clamped" line: whatever it did not count earlier
 * would still be there.
 */
#include "engine/net/field_codec.h"
#include "engine/net/schema.h"
#include "match/net/entity_events.h"
#include "match/net/global_events.h"
#include "match/net/match_schema.h"
#include "match/net/match_states.h"
#include "match/net/player_command.h"
#include "match/net/player_state.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

namespace kovar {
namespace {

// Sends the fields through one encoding and one decoding into a fresh T. A failed decoding is
// reported but does not stop the test, so a later mismatch may only be its consequence. Each call
// is a whole trip and logs its own clamp warnings.
template <class T>
T AsReceived(T sent) {
    T received;
    EXPECT_TRUE(net::DecodeFields(net::EncodeFields(sent), received));
    return received;
}

TEST(MatchSchema, HasEveryTypeAndScene) {
    const net::Schema& schema = MatchSchema();
    // The loop goes one past the last event id to catch a surplus type. Events and entities are
    // numbered apart: ids 2 to 7 are found in both lookups, id 1 only among the entities and 0 in
    // neither.
    for (int id = 0; id <= 32; ++id) {
        EXPECT_EQ(schema.FindEvent(id) != nullptr, id >= 2 && id <= 31) << id;
        EXPECT_EQ(schema.FindEntity(id) != nullptr, id >= 1 && id <= 7) << id;
    }
    EXPECT_EQ(schema.GetSceneIndex("LootboxScene"), 9);
    EXPECT_EQ(schema.GetSceneIndex("nowhere"), -1);
    EXPECT_EQ(schema.GetSceneName(0), "main_menu");
    EXPECT_EQ(schema.GetSceneName(10), "");

    const ITutorialPlayerState state;
    ASSERT_EQ(state.Properties().size(), 36);
    // Fixes the place in the list as well as the dotted path of a nested property; a property
    // inserted before it would shift it and fail here.
    EXPECT_EQ(state.Properties()[23]->Path(), "SecondaryWeapon.ItemId");
}

// Must match the logged text to the letter. The wording says "larger" for values below the range
// too, so -1 for Deaths gives the same sentence.
std::string ClampWarning(std::string_view name, std::string_view bounds) {
    return fmt::format(
        "Property '{}' is being set to a value larger than the compression settings, it will be clamped to {}", name,
        bounds);
}

TEST(MatchSchema, RangedStatePropertiesWarnByTheirOwnNameAndClamp) {
    struct Case {
        const char* Path;
        int Value;
        int Stored;
        const char* Bounds; // none for a value that is kept
    };
    // The item ids of weapons start at -1, so -1 is kept, -2 becomes -1 and 511 becomes 510,
    // whereas those of the skin start at 0 and end at 511. The last two rows have no range, and
    // even the smallest int is stored unchanged.
    const Case player[] = {
        {"Health", 150, 100, "[+0, +100]"},
        {"Health", 100, 100, nullptr},
        {"Frags", 32, 31, "[+0, +31]"},
        {"Deaths", -1, 0, "[+0, +31]"},
        {"Team", 16, 15, "[+0, +15]"},
        {"WeaponIndex", 4, 3, "[+0, +3]"},
        {"PrimaryWeapon.AmmoInClip", 128, 127, "[+0, +127]"},
        {"PrimaryWeapon.ItemId", -2, -1, "[-1, +510]"},
        {"SecondaryWeapon.ItemId", -1, -1, nullptr},
        {"SecondaryWeapon.ItemId", 511, 510, "[-1, +510]"},
        {"Money", 16001, 16000, "[+0, +16000]"},
        {"GrenadeId", 600, 511, "[+0, +511]"},
        {"CharacterSkin.ItemId0", 512, 511, "[+0, +511]"},
        {"CharacterSkin.ItemId1", -3, 0, "[+0, +511]"},
        {"CharacterSkin.ItemId2", 511, 511, nullptr},
        {"AvatarIdNumber", 65, 64, "[+0, +64]"},
        {"FlagIdNumber", -1, 0, "[+0, +64]"},
        {"BulletSerialNumber", std::numeric_limits<int>::min(), std::numeric_limits<int>::min(), nullptr},
        {"ReloadStartFrame", 1 << 30, 1 << 30, nullptr},
    };
    const Case round[] = {
        {"Mode", 16, 15, "[+0, +15]"},
        {"RizuruvTerroristScore", 64, 63, "[+0, +63]"},
        {"TerroristScore", -1, 0, "[+0, +63]"},
        {"Winner", 2, 1, "[+0, +1]"},
    };
    const auto check = [](net::EntityState& state, std::span<const Case> cases) {
        for (const Case& test : cases) {
            // The reference cast throws if the property is not an integer one, so a changed type
            // fails the test.
            auto& property = dynamic_cast<net::IntProperty&>(state.GetProperty(test.Path));
            property = test.Value;
            EXPECT_EQ(property, test.Stored) << test.Path;
            const std::string_view path = test.Path;
            // The warning names only the last part: "PrimaryWeapon.ItemId" gives "ItemId". Without
            // a dot, find returns npos, and npos + 1 wraps to 0, which leaves the whole path.
            const std::string_view name = path.substr(path.find('.') + 1);
            EXPECT_EQ(Logged(ClampWarning(name, test.Bounds ? test.Bounds : "")), test.Bounds ? 1 : 0) << test.Path;
        }
    };
    TutorialPlayerState playerState;
    check(playerState, player);
    IGameModeBombDefuse roundState;
    check(roundState, round);

    playerState.MoveX = -1.5f;
    EXPECT_EQ(playerState.MoveX, -1);
    EXPECT_EQ(Logged(ClampWarning("MoveX", "[-1f, +1f]")), 1);
    playerState.Pitch = 1e6f;
    EXPECT_EQ(playerState.Pitch, 1e6f);
    // The expected warnings have been counted away, so this also proves that Pitch, which has no
    // range, was stored without one.
    EXPECT_EQ(Logged("clamped"), 0);
}

TEST(MatchSchema, EveryEventPrintsItsFieldsInWireOrder) {
    // Row 0 belongs to id 2, so a row's place is its id minus 2, and a new event needs its text at
    // that place.
    const char* const expected[] = {
        "[SetPlayerProfile Name= AvatarIdNumber=0 FlagIdNumber=0 Autoshooting=False]",
        "[KillLogEvent Killer=0 Victim=0 WeaponId=0 CriticalHit=False]",
        "[JoinPlayerLog Player=0 Name=]",
        "[PlayerLeave PlayerNickname= Player=0]",
        "[RemoveSlotReservation ReservationId=00000000-0000-0000-0000-000000000000]",
        "[DebugTeleport Position=(0, 0, 0) Yaw=0]",
        "[SetPlayerTeam Team=0 AutoSelect=False HideTillRespawn=False]",
        "[PlantingStarted Timestamp=0]",
        "[PlantingFinished]",
        "[PlantingAborted]",
        "[DefusingAborted]",
        "[DefusingFinished]",
        "[DefusingStarted Timestamp=0]",
        "[BombExploded]",
        "[RespawnSignal RespawnPosition=(0, 0, 0) RespawnRotation=0 ResetWeapons=False PlayerId=0 Team=0]",
        "[BuyWeapon WeaponId=0 PlayerNetworkId=0 ItemId=0 Free=False]",
        "[SetPlayerCharacterSkin ItemId0=0 ItemId1=0 ItemId2=0]",
        "[PlayerCreated Player=0 Team=0]",
        "[DamageEvent DamageSourceId=0 DamageTargetId=0 CriticalHit=False]",
        "[SwitchPlayerTeam Player=0 KeepInventory=False ForceRespawn=False]",
        "[SuicideEvent]",
        "[FlashbangEvent Power=0]",
        "[LogRewardEvent Amount=0 Message=]",
        "[PickDropEvent PickerEntity=0 DropperEntity=0]",
        "[RebalanceNotifyEvent PlayerId=0]",
        "[RequireBonusEvent PlayerId=0]",
        "[PlayerActivityEvent PlayerId=0]",
        "[RoundEndEvent RoundEndType=0]",
        "[SetPlayerShootingMode AutoShooting=False]",
        "[PurchaseRefused WeaponId=0 PlayerNetworkId=0 Reason=0 ItemId=-1 AmmoInClip=0 WeaponIndex=1]",
    };
    for (int id = 2; id <= 31; ++id) {
        const net::Schema::EventEntry* entry = MatchSchema().FindEvent(id);
        ASSERT_TRUE(entry) << id;
        // The event is freshly made, so its defaults are pinned along with the order:
        // PurchaseRefused starts with ItemId -1 and WeaponIndex 1, not 0.
        EXPECT_EQ(entry->Make()->ToString(), expected[id - 2]);
    }
}

TEST(MatchSchema, RangedEventFieldsWarnAndClamp) {
    SetPlayerProfile profile;
    profile.AvatarIdNumber = 65;
    profile.FlagIdNumber = -1;
    profile.Name = "Ann";
    EXPECT_EQ(AsReceived(profile).ToString(),
              "[SetPlayerProfile Name=Ann AvatarIdNumber=64 FlagIdNumber=0 Autoshooting=False]");
    EXPECT_EQ(Logged(ClampWarning("AvatarIdNumber", "[+0, +64]")), 1);
    EXPECT_EQ(Logged(ClampWarning("FlagIdNumber", "[+0, +64]")), 1);

    struct Team {
        int Sent;
        int Arrived;
    };
    // Team has a different range in each event: up to 2 here, 1 in RespawnSignal and 15 in
    // SetPlayerTeam. One warning per round is right because the first count removes its line.
    for (const auto [sent, arrived] : {Team{3, 2}, Team{-1, 0}}) {
        PlayerCreated created;
        created.Team = sent;
        EXPECT_EQ(AsReceived(created).Team, arrived);
        EXPECT_EQ(Logged(ClampWarning("Team", "[+0, +2]")), 1);
    }
    RespawnSignal respawn;
    respawn.Team = 2;
    EXPECT_EQ(AsReceived(respawn).Team, 1);
    EXPECT_EQ(Logged(ClampWarning("Team", "[+0, +1]")), 1);
    SetPlayerTeam chosen;
    chosen.Team = 16;
    EXPECT_EQ(AsReceived(chosen).Team, 15);
    EXPECT_EQ(Logged(ClampWarning("Team", "[+0, +15]")), 1);
    RoundEndEvent end;
    end.RoundEndType = 9;
    EXPECT_EQ(AsReceived(end).RoundEndType, 7);
    EXPECT_EQ(Logged(ClampWarning("RoundEndType", "[+0, +7]")), 1);

    SetPlayerCharacterSkin skin;
    skin.ItemId0 = 600;
    EXPECT_EQ(AsReceived(skin).ItemId0, 600) << "the state clamps it, not the event";
    TutorialPlayerCommandInput input;
    input.Horizontal = 1.7f;
    EXPECT_EQ(AsReceived(input).Horizontal, 1);
    EXPECT_EQ(Logged(ClampWarning("Horizontal", "[-1f, +1f]")), 1);
    EXPECT_EQ(Logged("clamped"), 0);
}

TEST(MatchSchema, AxesAreRoundedDownToTheirStep) {
    // Down means towards minus infinity, not towards zero: -0.555 becomes -0.6 in tenths and -0.56
    // in hundredths. 0.29 must stay 0.29 in hundredths and not slip to 0.28 through float error.
    // NAN arrives as 0, without a warning.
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
        // 0, 1 and -1 lie on a step and must come back exactly; the other values get a small
        // tolerance for float error.
        EXPECT_NEAR(received.Horizontal, inTenths, sent == inTenths ? 0 : 1e-6) << sent;
        EXPECT_NEAR(received.GrenadeAltitude, inHundredths, sent == inTenths ? 0 : 1e-6) << sent;
    }
    EXPECT_EQ(Logged("clamped"), 0);
}

TEST(MatchSchema, EventFieldsAreClampedCleanedAndPrinted) {
    LogRewardEvent reward;
    reward.Amount = -5;
    // The letter ï takes two bytes in UTF-8, and each byte outside ASCII turns into its own
    // question mark.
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
    // Unlike the reward's message, a nickname keeps its Cyrillic letters; only the stray byte,
    // which is not valid UTF-8, is replaced.
    leave.PlayerNickname = "Жора\xFF";
    // Bits 63, 32 and 7 are set, so an id cut to 32 bits or damaged in its top bit would not
    // compare equal.
    leave.Player = {0x8000000100000080};
    EXPECT_EQ(AsReceived(leave).PlayerNickname, "Жора\uFFFD");
    EXPECT_EQ(AsReceived(leave).Player, leave.Player);

    RemoveSlotReservation removal;
    removal.ReservationId = Guid::New();
    EXPECT_EQ(AsReceived(removal).ReservationId, removal.ReservationId);
}

} // namespace
} // namespace kovar
