/*
 * Checks the MessagePack form of the records exchanged with the backend or kept in the profile. A
 * filler puts non-default values into a record of any listed type, which is then packed, read back
 * and packed again, and the bytes must agree. The same is done with an extra element at the end,
 * to show that additions by a newer peer are skipped. A second test compares selected records with
 * fixed bytes, which a round trip alone could not do: a layout changed in writer and reader alike
 * would still pass it.
 */
#include "engine/core/date_time.h"
#include "engine/io/message_pack.h"
#include "metaclient/contract/envelope.h"
#include "metaclient/contract/global_conflict.h"
#include "metaclient/contract/public_profile_records.h"
#include "metaclient/contract/request.h"
#include "metaclient/contract/server_records.h"
#include "sharedlogic/core/composite_module.h"
#include "sharedlogic/core/records.h"
#include "support/hex.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <tuple>

namespace kovar {
namespace {

/// Gives every field of a record a value of its own, none of them the default, all the way down.
class Filler {
public:
    // Called back by a record's ListFields. The name is ignored, and each entry goes to Fill,
    // which calls ListFields again for a nested record.
    template <class... Entries>
    void Add(std::string_view, Entries&... entries) {
        (Fill(entries), ...);
    }

    template <class T>
    void Fill(T& value) {
        // Counted up before use, so the first number is 1 and never the default 0. Skipped entries
        // count as well, so values depend on a field's position.
        ++_seed;
        // Marks a place in the layout and holds no value, so it is left alone. It may arrive as
        // const, which is why const is removed for the comparison.
        if constexpr (std::is_same_v<std::remove_const_t<T>, NextKey>) {
        } else if constexpr (std::is_same_v<T, bool>) {
            value = true;
        } else if constexpr (std::is_enum_v<T>) {
            value = static_cast<T>(1);
        } else if constexpr (std::is_floating_point_v<T>) {
            value = static_cast<T>(_seed) + static_cast<T>(0.5);
        } else if constexpr (std::is_integral_v<T>) {
            value = static_cast<T>(_seed);
        } else if constexpr (std::is_same_v<T, std::string>) {
            // Must come before the general container branches, since a string can be resized too
            // and would be filled character by character.
            value = "text" + std::to_string(_seed);
        } else if constexpr (std::is_base_of_v<Bytes, T>) {
            value = Bytes{static_cast<std::uint8_t>(_seed), 0, 0xff};
        } else if constexpr (std::is_same_v<T, Timestamp>) {
            value.Value = DateTime{2026, 3, 4, 5, 6, 7}.ToTicks() + _seed * TicksPerSecond;
        } else if constexpr (std::is_same_v<T, Guid>) {
            // Writes the number as the last 12 hexadecimal digits: 26 ends in 00000000001a.
            value = *Guid::Parse(fmt::format("01234567-89ab-cdef-0123-{:012x}", _seed));
        } else if constexpr (std::is_same_v<T, Decimal>) {
            // One decimal place that is never zero: 3 gives 35 at scale 1, which is 3.5.
            value = Decimal(_seed * 10 + 5, 1);
        } else if constexpr (Record<T>) {
            value.ListFields(*this);
        } else if constexpr (requires {
                                 value.emplace();
                                 *value;
                             }) {
            // For optional values. The condition asks for *value too, because a map also has
            // emplace but cannot be dereferenced.
            value.emplace();
            Fill(*value);
        } else if constexpr (requires { typename T::element_type; }) {
            value = std::make_shared<typename T::element_type>();
            Fill(*value);
        } else if constexpr (requires { value["k"]; }) {
            // Two keys, so that the map is tested with more than one entry.
            Fill(value["first"]);
            Fill(value["second"]);
        } else if constexpr (requires { value.resize(2); }) {
            value.resize(2);
            std::ranges::for_each(value, [&](auto& element) { Fill(element); });
        } else {
            // Depends on T, so it fails only when this branch is really chosen. A record with a
            // new kind of field then stops the build instead of being left unfilled.
            static_assert(sizeof(T) == 0, "a field type that the filler does not know");
        }
    }

private:
    int _seed = 0;
};

// Carries types only, so that a function template can deduce them from an empty argument.
template <class... Types>
struct TypeList {};

using ContractRecords = TypeList<
    // profile binding, accounts, payments, promo codes and opaque calls
    S::SetFacebookIdRequest, S::SetFacebookIdResponse, S::GetProfileByFacebookIdRequest,
    S::GetProfileByFacebookIdResponse, S::GetRandomUserIds, S::GetRandomUserIdsResponse, S::ResetRequest,
    S::DeleteUserRequest, S::ValidateSessionRequest, S::ReplaceStateRequest, S::RegisterPayment, S::SendFeedback,
    S::UsePromo, S::UsePromoResponse, S::TypedApiCall, S::ExtensionModuleRequest, S::BenchmarkRequest,
    // the envelope
    S::Request, S::InitRequest, S::ProcessCommandsBatchRequest, S::SyncTime, S::DefsRequest, S::DataCollection,
    S::DefsData, S::Response, ServerRequest, ServerResponse,
    // leaderboards, leagues, seasons, matches and messages
    S::LeaderboardRecord, S::LeaderboardRegisterRecord, S::LeaderboardGetRank, S::LeaderboardGetRankResponse,
    S::LeaderboardGetRankTop, S::LeaderboardGetRankTopResponse, S::LeaderboardGetRankTopChunk,
    S::LeaderboardGetRankTopChunkResponse, S::LeaderboardGetFacebookFriendsTop, S::LeaderboardGetSeasonInfoRequest,
    S::LeaderboardGetSeasonInfoResponse, S::SeasonEndInfo, S::LeaguePlayerInfo, S::DivisionInfo,
    S::LeagueRegisterRequest, S::LeagueRegisterResponse, S::LeaguePlayerGlobalRankRequest,
    S::LeaguePlayerLeagueRankRequest, S::LeagueDivisionRanksRequest, S::LeagueTopRequest, S::LeagueGlobalTopRequest,
    S::LeagueTopResponse, S::MatchEnd, S::ServerMessage, S::SendServerMessage, S::SendServerMessageResponse,
    S::SendMessageResponse, S::ClearServerMessagesInbox, S::GetServerMessagesInbox, S::ServerMessagesInbox,
    // public profiles
    Achievement, PlayerTitle, ProfileDTO, ProfileDTOArray,
    // the global conflict
    S::ConflictResultPoints, S::ConflictResult, TeamPlayersStat, DonationBonusLevels, DonationBonus, NodeState,
    MapState, StageDef, PointOfInterestBonus, PointOfInterest, NodeQuest, PlayerState, TeamState, GlobalConflictState,
    // the shared logic's core
    S::UserProfile, S::CommandContainer, S::ModuleData, Command, CommandBatch, CompositeModuleState, EmptyState>;

/// With one more element at the end, as a newer peer would send it.
Bytes WithExtraElement(Bytes bytes) {
    // The element count must grow along with the data, or the reader would not take the addition
    // as part of the record. A short array keeps its count in the first byte: 93 becomes 94.
    if (bytes[0] >= 0x90 && bytes[0] < 0x9f) {
        ++bytes[0];
    } else if (bytes[0] == 0xdc) {
        // A longer array has a two-byte count after dc, high byte first, so its low part is at
        // index 2: dc 00 14 becomes dc 00 15.
        ++bytes[2];
    }
    // The added element is the one-character string "x".
    bytes.push_back(0xa1);
    bytes.push_back('x');
    return bytes;
}

template <class T>
void ExpectRoundTrip() {
    SCOPED_TRACE(TypeId::Of<T>().Name());
    T filled{};
    Filler().Fill(filled);
    const Bytes bytes = ToMessagePack(filled);
    // A record without fields packs the same whether filled or not, so it is exempt. For the
    // others the difference proves that the filler reached at least one packed field.
    if (!LayoutOf<T>().Fields.empty()) {
        EXPECT_NE(Hex(bytes), Hex(ToMessagePack(T{})));
    }
    // Compares packed bytes instead of objects, so the records need no equality operator, and a
    // failure shows readable hex.
    EXPECT_EQ(Hex(ToMessagePack(FromMessagePack<T>(bytes))), Hex(bytes));
    EXPECT_EQ(Hex(ToMessagePack(FromMessagePack<T>(WithExtraElement(bytes)))), Hex(bytes));
    // A nil in place of the whole record means that there is none, in both directions.
    EXPECT_FALSE(FromMessagePack<std::optional<T>>(Unhex("c0")));
    EXPECT_EQ(Hex(ToMessagePack(std::optional<T>())), "c0");
}

template <class... Types>
void ExpectRoundTrips(TypeList<Types...>) {
    (ExpectRoundTrip<Types>(), ...);
}

TEST(ContractRecords, EveryRecordRoundTripsAndSkipsWhatANewerPeerAdds) {
    ExpectRoundTrips(ContractRecords());
}

TEST(ContractRecords, LayoutsHaveTheBytesThatTheBackendKnows) {
    // Three values give four elements: the leading c0 is a place in the layout that holds no
    // field. An absent text is c0 as well, and "a" is a1 61.
    EXPECT_EQ(Hex(ToMessagePack(S::SendFeedback{"a", std::nullopt, "d"})), "94 c0 a1 61 c0 a1 64");
    EXPECT_EQ(Hex(ToMessagePack(S::GetProfileByFacebookIdRequest{.FacebookId = "a"})), "97 c0 c0 a1 61 c0 c0 c0 c0");
    // 300 does not fit into one byte, so it follows cd as two bytes: 01 2c.
    EXPECT_EQ(Hex(ToMessagePack(DonationBonusLevels{1, true, 300})), "93 01 c3 cd 01 2c");
    EXPECT_EQ(Hex(ToMessagePack(S::ConflictResultPoints{std::nullopt, 5})), "92 c0 05");
    // The decimal travels as text: a3 announces three characters, 31 2e 35, which read "1.5".
    EXPECT_EQ(Hex(ToMessagePack(DonationBonus{.Value = Decimal(15, 1)})), "95 c0 00 c2 a3 31 2e 35 00");
    // Hex output takes three characters for each byte except the last, which has no space after
    // it: 39 bytes give 116.
    EXPECT_EQ(Hex(ToMessagePack(S::LeaguePlayerGlobalRankRequest{})).size(),
              (1 + 38) * 3 - 1); // 91, then 38 for the identifier
    EXPECT_EQ(Hex(ToMessagePack(S::ResetRequest{})), "90");

    const Bytes state = ToMessagePack(GlobalConflictState{});
    // 0x14 is 20 elements. The one-byte array header ends at 15, so this record needs the longer
    // one.
    EXPECT_EQ(Hex(ByteView(state).first(3)), "dc 00 14");
    const Bytes player = ToMessagePack(PlayerState{});
    EXPECT_EQ(player[0], 0x9a);
    EXPECT_EQ(player[7], 0xc0); // the reserved key, after six one-byte fields

    // Fewer elements leave fields at their zero, not at what the constructor gives.
    const auto feedback = FromMessagePack<S::SendFeedback>(Unhex("92 c0 a1 61"));
    EXPECT_EQ(feedback.email, "a");
    EXPECT_FALSE(feedback.description);
    EXPECT_EQ(FromMessagePack<GlobalConflictState>(Unhex("90")).PrizePlaces, 0);
    EXPECT_FALSE(FromMessagePack<S::LeaderboardGetRankTopResponse>(Unhex("91 c0")).Records);
    // What lies at the reserved key is skipped, whatever it is.
    const auto read = FromMessagePack<PlayerState>(Unhex("9a c0 c0 c0 00 00 07 91 05 90 d6 ff 00 00 00 00 a1 6e"));
    EXPECT_EQ(read.GeneralLevel, 7);
    EXPECT_EQ(read.Name, "n");
}

} // namespace
} // namespace kovar
