#include "metaclient/contract/global_conflict_validation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kovar {
namespace {

using GlobalConflictExtensions::GetReachableNodes;
using GlobalConflictExtensions::IsDeployable;
using GlobalConflictExtensions::IsDeployed;
using testing::ElementsAre;
using testing::ElementsAreArray;

NodeState Node(int id, NodeStatus status, NullableString baseFor, NullableString owner, std::vector<int> links) {
    return {.Id = id,
            .BaseForTeam = std::move(baseFor),
            .WinPoints = 10,
            .LinkedNodes = std::move(links),
            .NodeStatus = status,
            .Owner = std::move(owner)};
}

/// Passes every check.
GlobalConflictState SoundConflict() {
    GlobalConflictState state;
    state.Id = "autumn";
    state.Teams = {"A", "B"};
    state.MaxPointsOfInterestAtNode = 3;
    state.MaxSameTypePointsOfInterestAtNode = 1;
    state.Map =
        MapState{.TextureId = "map",
                 .Nodes = std::vector{Node(1, NodeStatus::Base, "A", {}, {3}), Node(2, NodeStatus::Base, "B", {}, {3}),
                                      Node(3, NodeStatus::Neutral, {}, {}, {1, 2})}};
    state.Map->Nodes->at(0).PositionX = -1;
    state.Map->Nodes->at(1).PositionY = 1;
    state.Stages = {{StageType::Donation, 5}, {StageType::Battle, 5}, {StageType::Final, 5}};
    state.DonationBonusLevels = {{1, true, 100}, {1, false, 10}};
    state.DonationBonuses = {{.Team = true, .Level = 1}, {.Team = false, .Level = 1}};
    state.GeneralsCount = 1;
    state.PointsOfInterest = {{.Id = "tower",
                               .BonusTime = 1,
                               .DeployCooldown = 1,
                               .GeneralLevel = 1,
                               .Bonuses = std::vector{PointOfInterestBonus{}}}};
    state.Quests = {
        {.Id = "q", .QuestLevel = 0, .ClientType = "kill", .ActiveTime = 1, .DeployCooldown = 1, .Weight = 1}};
    return state;
}

std::vector<std::string> Texts(const ValidatorMessageCollection& messages) {
    std::vector<std::string> texts;
    for (const auto& message : messages) {
        texts.push_back(message.Message);
    }
    return texts;
}

TEST(GlobalConflict, ReachableNodesDeploymentAndTheStore) {
    GlobalConflictState state = SoundConflict();
    state.Map->Nodes->push_back(Node(4, NodeStatus::Captured, {}, "A", {3, 2}));
    std::vector<int> ids;
    for (const auto& node : GetReachableNodes(state, "A", false)) {
        ids.push_back(node.Id);
    }
    EXPECT_THAT(ids, ElementsAre(3, 3)); // once per link; never B's base
    EXPECT_EQ(GetReachableNodes(state, "B", true).size(), 1U);
    state.Map->Nodes->at(0).LinkedNodes->push_back(9);
    EXPECT_THROW(GetReachableNodes(state, "A", false), std::out_of_range);

    const Ticks now = 1000 * TicksPerSecond;
    PointOfInterest point{.NodeId = 4, .OwnerTeam = "A", .NextDeploy = {now + 1}};
    EXPECT_TRUE(IsDeployed(point, now, 0));
    EXPECT_TRUE(IsDeployed(point, now, 4));
    EXPECT_FALSE(IsDeployed(point, now, 5));
    EXPECT_FALSE(IsDeployed(point, now + 1, 0));
    point.NodeId = 0;
    EXPECT_FALSE(IsDeployed(point, now, 0));

    PlayerState player{.TeamId = "A", .GeneralLevel = 2};
    EXPECT_FALSE(IsDeployable(point, &player, now));
    EXPECT_TRUE(IsDeployable(point, &player, now + 1)); // NextDeploy exactly now
    EXPECT_FALSE(IsDeployable(point, nullptr, now + 1));
    point.OwnerTeam = "";
    EXPECT_TRUE(IsDeployable(point, nullptr, now + 1));
    point.GeneralLevel = 2;
    EXPECT_FALSE(IsDeployable(point, nullptr, now + 1));
    EXPECT_TRUE(IsDeployable(point, &player, now + 1));
    point.Auto = true;
    EXPECT_FALSE(IsDeployable(point, &player, now + 1));

    DeployedPointsOfInterest deployed;
    const PointOfInterest tower{.Id = "tower", .OwnerTeam = "A", .NextDeploy = {now - 1}};
    deployed.AddDeployed(tower, true, now);
    deployed.AddDeployed(std::nullopt, false, now);
    EXPECT_EQ(deployed.Count(), 0U);
    deployed.AddDeployed(tower, false, now);
    deployed.AddDeployed(tower, false, now);
    EXPECT_EQ(deployed.Count(), 2U);
    EXPECT_TRUE(deployed.HasTeamPoi("tower", "A"));
    EXPECT_FALSE(deployed.HasTeamPoi("tower", "B"));
    EXPECT_EQ(deployed.GetTeamPois("A").size(), 2U);
}

TEST(GlobalConflictValidation, EachRuleSaysWhatIsWrong) {
    struct Case {
        const char* name;
        std::function<void(GlobalConflictState&)> spoil;
        std::vector<std::string> messages;
    };
    const auto nodes = [](GlobalConflictState& state) -> std::vector<NodeState>& { return *state.Map->Nodes; };
    const std::vector<Case> cases{
        {"sound", [](GlobalConflictState&) {}, {}},
        {"basics",
         [&](GlobalConflictState& state) {
             state.Id = "";
             state.PrizePlaces = 0;
             state.PrizesCount = -1;
             state.MaxPointsOfInterestAtNode = 0;
             state.MaxSameTypePointsOfInterestAtNode = 0;
             state.Map->TextureId.reset();
             nodes(state)[2].PositionX = 1.5F;
             nodes(state)[2].WinPoints = 0;
             nodes(state)[0].WinPoints = 0; // a base may have none
         },
         {"Conflict ID not set", "PrizePlaces must be greater than 0", "PrizesCount must be greater than 0",
          "MaxPointsOfInterestAtNode must be greater than 0",
          "MaxSameTypePointsOfInterestAtNode must be greater than 0", "Map ID not set",
          "3 position (1.5,0) is out of the map.", "3 WinPoints = 0"}},
        {"bases and teams",
         [&](GlobalConflictState& state) {
             nodes(state)[1].BaseForTeam = "C";
             nodes(state)[0].BaseForTeam = "";
         },
         {"Set BaseForTeam for Node#1.", "A dont have base node (Node Status).", "B dont have base node (Node Status).",
          "Node#2.BaseForTeam has invalid value 'C'."}},
        {"no teams",
         [](GlobalConflictState& state) { state.Teams->clear(); },
         {"Conflict must have at least one team"}},
        {"donations without their stage",
         [](GlobalConflictState& state) { state.Stages->erase(state.Stages->begin()); },
         {"Conflict dont has 'donation' stage but defines donation levels. Remove donations from conflict or switch "
          "on donation stage",
          "Conflict dont has 'donation' stage but defines donation bonuses. Remove donations from conflict or switch "
          "on donation stage"}},
        {"donation levels and bonuses that do not match",
         [](GlobalConflictState& state) {
             state.DonationBonusLevels = {{1, true, 0}, {1, true, 0}, {2, true, 0}, {0, false, 0}};
             state.DonationBonuses = {{.Team = true, .Level = 2}, {.Team = false, .Level = 3}};
         },
         {"Team donation level 1 dont has bonuses.", "Team donation level 1 dont has bonuses.",
          "Personal donation level 0 dont has bonuses.",
          "Personal donation bonus for level 3 defined by has no level definition.",
          "Donation level can't have zero level. Start assign levels from 1."}},
        {"no donations at all",
         [](GlobalConflictState& state) {
             state.DonationBonusLevels->clear();
             state.DonationBonuses->clear();
         },
         {"No donation bonus levels defined. Switch off donation stage or define levels.",
          "No donation bonuses defined. Switch off donation stage or define dontion bonuses."}},
        {"stage periods",
         [](GlobalConflictState& state) {
             for (StageDef& stage : *state.Stages) {
                 stage.Period = 0;
             }
         },
         {"Donation stage period is invalid.", "Battle stage period is invalid.", "Final stage period is invalid."}},
        {"no final stage",
         [](GlobalConflictState& state) { state.Stages->pop_back(); },
         {"Conflict must contain 'battle' and 'final' stages."}},
        {"points of interest",
         [](GlobalConflictState& state) {
             state.GeneralsCount = 3;
             state.PointsOfInterest->push_back(
                 {.Id = "gate", .GeneralLevel = 3, .Bonuses = std::vector<PointOfInterestBonus>()});
         },
         {"gate has no bonuses defined", "gate deploy time can't be 0", "gate deploy time can't be 0",
          "PointOfInterest for general lvl 2 not defined. Remove generals or add PointOfInterest for each general "
          "level"}},
        {"quests",
         [](GlobalConflictState& state) {
             state.Quests->push_back({.QuestLevel = 3, .ClientType = "x", .ActiveTime = 1, .DeployCooldown = 1});
             state.Quests->push_back({.Id = "r", .QuestLevel = 0, .Weight = -1});
         },
         {"Quest has no name.", "Total weight of all quests t lvl 0 is 0.", "Total weight of all quests t lvl 3 is 0.",
          "Quest level 1 is missed in the sequence.", "Quest level 2 is missed in the sequence.",
          "Quest r. Set quest Type.", "Quest r active time can't be zero", "Quest r de[loy cooldown can't be zero"}},
        {"quests from one",
         [](GlobalConflictState& state) {
             state.Quests = {
                 {.Id = "a", .QuestLevel = 1, .ClientType = "x", .ActiveTime = 1, .DeployCooldown = 1, .Weight = 1},
                 {.Id = "b", .QuestLevel = 2, .ClientType = "x", .ActiveTime = 1, .DeployCooldown = 1, .Weight = 1}};
         },
         {"Quest level 0 must be minimum level"}},
        {"no map",
         [](GlobalConflictState& state) { state.Map.reset(); },
         {"ValidateBasics validator failed with error Map is absent\n",
          "ValidateBaseNodeForTeam validator failed with error Map is absent\n",
          "ValidateTeams validator failed with error Map is absent\n"}},
        {"a team twice",
         [](GlobalConflictState& state) { state.Teams->push_back("A"); },
         {"ValidateBaseNodeForTeam validator failed with error Team A is listed twice\n"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        GlobalConflictState state = SoundConflict();
        test.spoil(state);
        ValidatorMessageCollection messages;
        EXPECT_EQ(GlobalConflictValidatorDummy().IsValid(state, messages), test.messages.empty());
        EXPECT_THAT(Texts(messages), ElementsAreArray(test.messages));
        EXPECT_EQ(messages.Errors(), std::ssize(test.messages));
        EXPECT_EQ(messages.Warnings(), 0);
    }

    ValidatorMessageCollection earlier;
    earlier.Add(MessageLevel::Error, "from before");
    EXPECT_FALSE(ValidateStages().IsValid(SoundConflict(), earlier));
    EXPECT_EQ(earlier.size(), 1U);
}

} // namespace
} // namespace kovar
