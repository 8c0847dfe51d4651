/*
 * Gathers into one Request what a call sends about the player, the session and the build, plus an
 * optional slot for each kind of call. The caller fills the common fields and one slot; the other
 * slots stay absent. Records without fields, such as SyncTime, work by being present. Both sides
 * have to agree on the keys in the field list, so its order matters more than the order of the
 * members.
 */
#pragma once

// The header of a call to the backend. See envelope.h for what it travels in.

#include "metaclient/contract/account_records.h"
#include "metaclient/contract/inbox_records.h"
#include "metaclient/contract/leaderboard_records.h"
#include "metaclient/contract/league_records.h"

namespace kovar::S {

enum class NetworkType {
    // Numbered from 0 in this order, up to VK_DEBUG at 6; a new network goes at the end so that
    // the others keep their values.
    IOS_NETWORK,
    VK_NETWORK,
    OK_NETWORK,
    MM_NETWORK,
    UNDEFINED_NETWORK,
    ANDROID_NETWORK,
    VK_DEBUG
};

struct InitRequest {
    NullableBytes State;

    KOVAR_FIELDS(AtKey<1>, State)
};

struct ProcessCommandsBatchRequest {
    /// The state control hash after the last command.
    int hashCode = 0;
    int CommandCount = 0;
    bool IsEditor = false;
    bool ClientFlag = false;

    // Starts at key 2, so hashCode is not at 1 as the first field of InitRequest is.
    KOVAR_FIELDS(AtKey<2>, hashCode, CommandCount, IsEditor, ClientFlag)
};

struct SyncTime {
    // Nothing to send: an engaged optional in Request is the question itself.
    KOVAR_FIELDS()
};

struct DefsRequest {
    KOVAR_FIELDS()
};

/// A call carries the sub-request of its own method and no other.
struct Request {
    /// Guid::ToBytes of the player id, all zero until the backend has given one.
    NullableBytes UserId;
    // Value-initialised to IOS_NETWORK, the value 0, not to UNDEFINED_NETWORK, which is 4.
    NetworkType NetworkId{};
    std::int64_t SessionId = 0;
    // The S:: is needed: the member takes the name of its type and hides it inside this struct.
    std::optional<S::InitRequest> InitRequest;
    std::optional<S::ProcessCommandsBatchRequest> ProcessCommandsBatchRequest;
    std::optional<S::ResetRequest> ResetRequest;
    NullableString DeviceUniqueId;
    std::optional<S::SetFacebookIdRequest> SetFacebookIdRequest;
    std::optional<S::GetProfileByFacebookIdRequest> GetProfileByFacebookIdRequest;
    std::optional<S::GetRandomUserIds> GetRandomUserIds;
    /// The bits of the build's SharedLogicCrc.
    int SharedLogicVersion = 0;
    std::optional<S::SyncTime> SyncTime;
    std::optional<S::ReplaceStateRequest> ReplaceStateRequest;
    std::optional<S::RegisterPayment> RegisterPayment;
    int SerialNumber = 0;
    std::optional<S::SendFeedback> SendFeedback;
    int DefsVersion = 0;
    std::optional<S::LeaderboardRegisterRecord> LeaderboardRegisterRecord;
    std::optional<S::LeaderboardGetRank> LeaderboardGetRank;
    std::optional<S::LeaderboardGetRankTop> LeaderboardGetRankTop;
    std::optional<S::LeaderboardGetRankTopChunk> LeaderboardGetRankTopChunk;
    std::optional<S::LeaderboardGetFacebookFriendsTop> LeaderboardGetFacebookFriendsTop;
    std::optional<S::UsePromo> UsePromo;
    std::optional<S::SendServerMessage> SendServerMessage;
    std::optional<S::ClearServerMessagesInbox> ClearServerMessagesInbox;
    std::optional<S::GetServerMessagesInbox> GetServerMessagesInbox;
    NullableBytes GameSpecificRequest;
    std::optional<S::LeagueRegisterRequest> LeagueRegister;
    std::optional<S::LeaguePlayerGlobalRankRequest> LeaguePlayerGlobalRank;
    std::optional<S::LeaguePlayerLeagueRankRequest> LeaguePlayerLeagueRank;
    std::optional<S::LeagueDivisionRanksRequest> LeagueDivisionRanks;
    std::optional<S::LeagueTopRequest> LeagueTop;
    std::optional<S::LeagueGlobalTopRequest> LeagueGlobalTop;
    std::optional<S::DefsRequest> DefsRequest;
    std::optional<S::DeleteUserRequest> DeleteUserRequest;
    // This and PlayerProfile share a type, so the key alone tells the two calls apart.
    std::optional<S::TypedApiCall> GlobalConflictApiCall;
    std::optional<S::TypedApiCall> PlayerProfile;
    std::optional<S::ValidateSessionRequest> ValidateSessionRequest;
    std::optional<S::LeaderboardGetSeasonInfoRequest> LeaderboardGetSeasonInfoRequest;
    std::optional<S::ExtensionModuleRequest> ExtensionModuleRequest;
    std::optional<S::ExtensionModuleRequest> ExtensionModuleAsyncRequest;

    // Keys count on from the last AtKey: SendFeedback is 16, 17 is skipped, DefsVersion is 18,
    // LeaderboardGetRankTopChunk is 22, and LeaderboardGetFacebookFriendsTop starts again at 28. A
    // field put in the middle would shift those behind it up to the next AtKey, and the backend
    // would take them for something else. A new one goes after ExtensionModuleAsyncRequest, which
    // is 47.
    KOVAR_FIELDS(AtKey<1>, UserId, NetworkId, SessionId, InitRequest, ProcessCommandsBatchRequest, ResetRequest,
                 DeviceUniqueId, SetFacebookIdRequest, GetProfileByFacebookIdRequest, GetRandomUserIds,
                 SharedLogicVersion, SyncTime, ReplaceStateRequest, RegisterPayment, SerialNumber, SendFeedback,
                 AtKey<18>, DefsVersion, LeaderboardRegisterRecord, LeaderboardGetRank, LeaderboardGetRankTop,
                 LeaderboardGetRankTopChunk, AtKey<28>, LeaderboardGetFacebookFriendsTop, UsePromo, SendServerMessage,
                 ClearServerMessagesInbox, GetServerMessagesInbox, GameSpecificRequest, LeagueRegister,
                 LeaguePlayerGlobalRank, LeaguePlayerLeagueRank, LeagueDivisionRanks, LeagueTop, LeagueGlobalTop,
                 DefsRequest, DeleteUserRequest, GlobalConflictApiCall, PlayerProfile, ValidateSessionRequest,
                 LeaderboardGetSeasonInfoRequest, ExtensionModuleRequest, ExtensionModuleAsyncRequest)
};

/// Signed request bodies, as kept in "requests.bin".
struct BenchmarkRequest {
    NullableList<Bytes> SerializedRequest{std::in_place};

    KOVAR_FIELDS(AtKey<1>, SerializedRequest)
};

} // namespace kovar::S
