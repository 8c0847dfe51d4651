#pragma once

// The global conflict: a timed campaign in which teams compete over a map of linked nodes. The backend runs it; the
// client carries its records and rules so that both sides read them alike. Time spans are counts of ticks.

#include "engine/core/clock.h"
#include "engine/core/decimal.h"
#include "engine/scene/component.h"
#include "metaclient/contract/nullable.h"

#include <functional>
#include <memory>
#include <mutex>

namespace kovar {

enum class NodeStatus { Neutral, Base, Captured };
enum class DonationBonusType { Unpecified, TeamPointsBuff };
enum class TeamAssignType { None, BasicAuto };
enum class StageType { Unknown, Cooldown, Donation, Battle, Final };
enum class PointOfInterestServerLogic { None, CaptureInterest };

struct NodeState {
    int Id = 0;
    NullableString GameMode;
    NullableString GameMap;
    /// Empty on a node that is no team's base.
    NullableString BaseForTeam;
    int WinPoints = 0;
    int LosePoints = 0;
    int NeutralThreshold = 0;
    int CaptureThreshold = 0;
    int CaptureBonus = 0;
    int CaptureLimit = 0;
    int ResultPoints = 0;
    float SupportBonus = 0;
    float BattleBonus = 0;
    float RewardBonus = 0;
    NullableString ContentBonus;
    /// From -1 to 1 across the map.
    float PositionX = 0;
    float PositionY = 0;
    NullableList<int> LinkedNodes;
    kovar::NodeStatus NodeStatus{};
    NullableMap<int> TeamPoints;
    NullableString Owner;
    NullableString PointOfInterestId;

    KOVAR_FIELDS(Id, GameMode, GameMap, BaseForTeam, WinPoints, LosePoints, NeutralThreshold, CaptureThreshold,
                 CaptureBonus, CaptureLimit, ResultPoints, SupportBonus, BattleBonus, RewardBonus, ContentBonus,
                 PositionX, PositionY, LinkedNodes, NodeStatus, TeamPoints, Owner, PointOfInterestId)
};

struct MapState {
    NullableString TextureId;
    NullableList<NodeState> Nodes{std::in_place};

    KOVAR_FIELDS(TextureId, Nodes)
};

struct StageDef {
    StageType Id{};
    Ticks Period = 0;

    KOVAR_FIELDS(Id, Period)
};

struct DonationBonusLevels {
    /// From 1.
    int Level = 0;
    /// A team's level, or else a player's.
    bool Team = false;
    int Threshold = 0;

    KOVAR_FIELDS(Level, Team, Threshold)
};

struct DonationBonus {
    NullableString ClientType;
    DonationBonusType ServerType{};
    bool Team = false;
    Decimal Value;
    /// The donation level that grants it, from 1.
    int Level = 0;

    KOVAR_FIELDS(ClientType, ServerType, Team, Value, Level)
};

struct PointOfInterestBonus {
    NullableString ClientType;
    PointOfInterestServerLogic ServerType{};
    Decimal Value;

    KOVAR_FIELDS(ClientType, ServerType, Value)
};

/// What a team deploys on a node.
struct PointOfInterest {
    NullableString Id;
    /// 0 or less: on no node.
    int NodeId = 0;
    /// Empty: any team's.
    NullableString OwnerTeam;
    Ticks BonusTime = 0;
    Ticks DeployCooldown = 0;
    Timestamp BonusExpiryDate;
    /// Deployed until then, and not deployable again before.
    Timestamp NextDeploy;
    /// Above 0: only a player of that general level deploys it.
    int GeneralLevel = 0;
    /// Never deployed by a player.
    bool Auto = false;
    NullableList<PointOfInterestBonus> Bonuses;
    NullableString Type;

    KOVAR_FIELDS(Id, NodeId, OwnerTeam, BonusTime, DeployCooldown, BonusExpiryDate, NextDeploy, GeneralLevel, Auto,
                 Bonuses, Type)
};

struct NodeQuest {
    /// The quest's name.
    NullableString Id;
    int QuestLevel = 0;
    /// The quest's type.
    NullableString ClientType;
    bool Auto = false;
    Ticks ActiveTime = 0;
    Ticks DeployCooldown = 0;
    NullableString RewardId;
    int Weight = 0;

    KOVAR_FIELDS(Id, QuestLevel, ClientType, Auto, ActiveTime, DeployCooldown, RewardId, Weight)
};

struct TeamState {
    NullableString Id;
    int WinPoints = 0;
    int ResultPoints = 0;
    int DonationPoints = 0;
    NullableList<DonationBonus> DonationBonuses{std::in_place};

    KOVAR_FIELDS(Id, WinPoints, ResultPoints, DonationPoints, DonationBonuses)
};

struct PlayerState {
    NullableString Id;
    NullableString ConflictId;
    NullableString TeamId;
    int WinPoints = 0;
    int DonationPoints = 0;
    int GeneralLevel = 0;
    NullableList<DonationBonus> DonationBonuses{std::in_place};
    Timestamp RegisterTime{SystemClock().UtcNow()};
    NullableString Name;

    KOVAR_FIELDS(Id, ConflictId, TeamId, WinPoints, DonationPoints, GeneralLevel, AtKey<7>, DonationBonuses,
                 RegisterTime, Name)
};

struct TeamPlayersStat {
    NullableString ConflictId;
    NullableList<std::string> Teams;
    NullableList<int> PlayersCount;
    NullableList<int> GeneralsCount;

    KOVAR_FIELDS(ConflictId, Teams, PlayersCount, GeneralsCount)
};

/// The definition and the state of one conflict.
struct GlobalConflictState {
    int PrizePlaces = 100;
    int PrizesCount = 5;
    NullableString Id;
    NullableList<std::string> Teams{std::in_place};
    TeamAssignType AssignType{};
    int CaptureTime = 0;
    int LastRound = 0;
    int BattleCost = 0;
    std::optional<MapState> Map;
    NullableList<kovar::DonationBonusLevels> DonationBonusLevels{std::in_place};
    NullableList<DonationBonus> DonationBonuses{std::in_place};
    NullableList<StageDef> Stages;
    /// General levels run from 1 to this.
    int GeneralsCount = 0;
    NullableList<PointOfInterest> PointsOfInterest{std::in_place};
    int MaxPointsOfInterestAtNode = 0;
    int MaxSameTypePointsOfInterestAtNode = 0;
    NullableList<NodeQuest> Quests{std::in_place};
    NullableList<TeamState> TeamsStates{std::in_place};
    Timestamp StartTime;
    Timestamp EndTime;

    KOVAR_FIELDS(PrizePlaces, PrizesCount, Id, Teams, AssignType, CaptureTime, LastRound, BattleCost, Map,
                 DonationBonusLevels, DonationBonuses, Stages, GeneralsCount, PointsOfInterest,
                 MaxPointsOfInterestAtNode, MaxSameTypePointsOfInterestAtNode, Quests, TeamsStates, StartTime, EndTime)
};

namespace S {

struct ConflictResultPoints {
    NullableString Team;
    int Points = 0;

    KOVAR_FIELDS(Team, Points)
};

/// How a finished conflict ended for one player.
struct ConflictResult {
    NullableString ConflictId;
    NullableString WinnerTeam;
    NullableString MyTeam;
    int MyPlace = 0;
    int MySector = 0;
    NullableList<ConflictResultPoints> ResultPoints;
    NullableString TeamRewardId;
    NullableString LeaderboardRewardId;

    KOVAR_FIELDS(ConflictId, WinnerTeam, MyTeam, MyPlace, MySector, ResultPoints, TeamRewardId, LeaderboardRewardId)
};

} // namespace S

/// The numbers of the backend's conflict operations: the hundreds are the group, the rest the operation in it.
namespace GlobalConflictApiTypes {
namespace ConflictsSchedule {
inline constexpr int GetCurrentConflict = 100;
}
namespace Players {
inline constexpr int Register = 200;
inline constexpr int GetPlayer = 201;
inline constexpr int GetTeamPlayersStat = 202;
inline constexpr int SetName = 203;
} // namespace Players
namespace DonationStage {
inline constexpr int Donate = 300;
}
namespace Battle {
inline constexpr int RegisterBattleResult = 400;
}
namespace Leaderboards {
inline constexpr int GetDonationTopMyPosition = 500;
inline constexpr int GetDonationTop = 501;
inline constexpr int GetWinPointsTopMyPosition = 502;
inline constexpr int GetWinPointsTop = 503;
} // namespace Leaderboards
namespace ConflictResults {
inline constexpr int GetResult = 600;
}
namespace PointsOfInterest {
inline constexpr int GetTeamPointsOfInterest = 700;
inline constexpr int DeployPointOfInterestAsync = 701;
} // namespace PointsOfInterest
namespace Debug {
inline constexpr int AddTime = 800;
inline constexpr int StartConflictById = 801;
inline constexpr int StartConflictByProto = 802;
inline constexpr int ListConflictPrototypes = 803;
} // namespace Debug
} // namespace GlobalConflictApiTypes

// The backend's operations. Each one answers through its last argument.

template <class Result>
using ConflictCallback = std::function<void(Result)>;
using ConflictDone = std::function<void()>;

class IConflictsSchedule {
public:
    virtual ~IConflictsSchedule() = default;
    virtual void GetCurrentConflict(ConflictCallback<GlobalConflictState> callback) = 0;
};

class IPlayers {
public:
    virtual ~IPlayers() = default;
    virtual void Register(const std::string& conflictId, const std::string& userId, const std::string& teamId,
                          ConflictCallback<PlayerState> callback) = 0;
    virtual void GetPlayer(const std::string& userId, const std::string& conflictId,
                           ConflictCallback<PlayerState> callback) = 0;
    virtual void GetTeamPlayersStat(const std::string& conflict, ConflictCallback<TeamPlayersStat> callback) = 0;
    virtual void SetName(const std::string& userId, const std::string& name, ConflictDone callback) = 0;
};

class IDonationStage {
public:
    virtual ~IDonationStage() = default;
    virtual void Donate(const std::string& userId, int amount, ConflictDone callback) = 0;
};

class IBattle {
public:
    virtual ~IBattle() = default;
    virtual void RegisterBattleResult(const std::string& playerId, int nodeId, bool win, Decimal winMod,
                                      Decimal loseMod, ConflictDone callback) = 0;
};

class ILeaderboards {
public:
    virtual ~ILeaderboards() = default;
    virtual void GetDonationTopMyPosition(const std::string& userId, bool myTeamOnly, const std::string& conflictId,
                                          ConflictCallback<std::int64_t> callback) = 0;
    virtual void GetDonationTop(const std::string& conflictId, const std::string& team, int page, int pageSize,
                                ConflictCallback<std::vector<PlayerState>> callback) = 0;
    virtual void GetWinPointsTopMyPosition(const std::string& userId, bool myTeamOnly, const std::string& conflictId,
                                           ConflictCallback<std::int64_t> callback) = 0;
    virtual void GetWinPointsTop(const std::string& conflictId, const std::string& teamId, int page, int pageSize,
                                 ConflictCallback<std::vector<PlayerState>> callback) = 0;
};

class IConflictResults {
public:
    virtual ~IConflictResults() = default;
    virtual void GetResult(const std::string& conflictId, ConflictCallback<S::ConflictResult> callback) = 0;
};

class IPointOfInterest {
public:
    virtual ~IPointOfInterest() = default;
    virtual void GetTeamPointsOfInterest(const std::string& conflictId, const std::string& teamId,
                                         ConflictCallback<std::vector<PointOfInterest>> callback) = 0;
    virtual void DeployPointOfInterest(const std::string& conflictId, const std::string& playerId,
                                       const std::string& team, int nodeId, const std::string& poiId,
                                       ConflictCallback<bool> callback) = 0;
};

class IDebug {
public:
    virtual ~IDebug() = default;
    virtual void AddTime(int secondsToAdd, ConflictDone callback) = 0;
    virtual void StartConflict(const std::string& id, ConflictCallback<std::string> callback) = 0;
    virtual void StartConflict(const GlobalConflictState& prototype, ConflictCallback<std::string> callback) = 0;
    virtual void ListConflictPrototypes(ConflictCallback<std::vector<std::string>> callback) = 0;
};

/// One implementation of each group of operations; a backend link would derive from it.
class GlobalConflictApi {
public:
    virtual ~GlobalConflictApi() = default;

    IConflictsSchedule* ConflictsScheduleApi() const { return _conflictsSchedule.get(); }
    IPlayers* PlayersApi() const { return _players.get(); }
    IDonationStage* DonationApi() const { return _donation.get(); }
    IBattle* BattleApi() const { return _battle.get(); }
    ILeaderboards* LeaderboardsApi() const { return _leaderboards.get(); }
    IConflictResults* ConflictResultsApi() const { return _conflictResults.get(); }
    IPointOfInterest* PointOfInterestApi() const { return _pointOfInterest.get(); }
    IDebug* DebugApi() const { return _debug.get(); }

protected:
    GlobalConflictApi() = default;

    std::unique_ptr<IConflictsSchedule> _conflictsSchedule;
    std::unique_ptr<IPlayers> _players;
    std::unique_ptr<IDonationStage> _donation;
    std::unique_ptr<IBattle> _battle;
    std::unique_ptr<ILeaderboards> _leaderboards;
    std::unique_ptr<IConflictResults> _conflictResults;
    std::unique_ptr<IPointOfInterest> _pointOfInterest;
    std::unique_ptr<IDebug> _debug;
};

/// The points of interest deployed now. Safe to share between threads; it only grows.
class DeployedPointsOfInterest {
public:
    /// Ignores nothing given, and with `skipExpired` a point whose NextDeploy has passed. A point may be added twice.
    void AddDeployed(const std::optional<PointOfInterest>& poi, bool skipExpired,
                     Ticks utcNow = SystemClock().UtcNow());
    std::optional<PointOfInterest> GetTeamPoi(const NullableString& poiId, const NullableString& team) const;
    bool HasTeamPoi(const NullableString& poiId, const NullableString& team) const;
    /// A copy, in the order of adding.
    std::vector<PointOfInterest> GetTeamPois(const NullableString& team) const;
    std::size_t Count() const;

private:
    mutable std::mutex _lock;
    std::vector<PointOfInterest> _points;
};

/// Chooses the node on which a team's point of interest goes.
class IPointOfInterestNodePicker {
public:
    virtual ~IPointOfInterestNodePicker() = default;
    virtual NodeState PickNode(const GlobalConflictState& conflictState, const std::string& team,
                               const PointOfInterest& point, const DeployedPointsOfInterest& occupiedPoints) = 0;
};

/// Marks the player's object in a conflict scene; it has no behaviour of its own.
class ConflictPlayer final : public Component {};

/// The rules on the records. Texts compare exactly; absent and empty differ except where emptiness is asked.
/// An operation that needs an absent map, node list or link list throws std::invalid_argument.
namespace GlobalConflictExtensions {

const std::vector<NodeState>& NodesOf(const GlobalConflictState& conflict);
/// Throws std::out_of_range when no node has the id.
const NodeState& GetNode(const GlobalConflictState& conflict, int id);
bool OwnedByTeam(const NodeState& node, const NullableString& team);
/// The nodes one link away from those that `team` holds, bases never; once for each link that reaches them.
std::vector<NodeState> GetReachableNodes(const GlobalConflictState& conflict, const NullableString& team,
                                         bool includeOwned);
bool IsGeneralPoi(const PointOfInterest& poi);
bool IsTeamValid(const PointOfInterest& poi, const PlayerState* player);
bool IsGeneralValid(const PointOfInterest& poi, const PlayerState* player);
/// On node `onNode` (0: any) at `dt` (by default now).
bool IsDeployed(const PointOfInterest& poi, std::optional<Ticks> dt = std::nullopt, int onNode = 0);
bool IsDeployable(const PointOfInterest& poi, const PlayerState* player, std::optional<Ticks> dt = std::nullopt);

} // namespace GlobalConflictExtensions
} // namespace kovar
