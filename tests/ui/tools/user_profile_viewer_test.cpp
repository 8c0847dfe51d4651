/*
 * Runs the profile viewer first without a shared logic and then with one registered in the global
 * container. After each step it refreshes the viewer and reads the lists it filled. The last part
 * compares the method lists with the command table of the shared logic, so a command shown as a
 * query fails the test.
 */
#include "foundation/injection/container.h"
#include "sharedlogic/core/shared_logic_utils.h"
#include "sharedlogic/modules/money_module.h"
#include "sharedlogic/shared_logic_core.h"
#include "support/test_engine.h"
#include "support/test_profile.h"
#include "ui/tools/user_profile_viewer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kovar {
namespace {

TEST(UserProfileViewerTest, ListsTheLiveProfileAndEachModulesStateOnceTheSharedLogicIsThere) {
    TestEngine engine;
    auto& viewer = Spawn<UserProfileViewer>();
    engine.RunSeconds(1);
    viewer.Refresh();
    // A refresh with no shared logic is allowed and leaves the state list empty.
    EXPECT_FALSE(viewer.HasSharedLogic());
    EXPECT_TRUE(viewer.modulesStates.empty());

    TestProfile profile;
    // The logic moves out of the test profile into shared ownership, since the container takes a
    // shared pointer. From here on use logic, not profile.Logic; profile.Profile is still read
    // below.
    const std::shared_ptr<SharedLogicCore> logic(std::move(profile.Logic));
    ContainerHolder::Container().RegisterInstance<ISharedLogic>(logic);
    // The viewer picks up the registered logic while frames run: the assertion after this comes
    // before the second refresh.
    engine.RunSeconds(0.5);
    ASSERT_TRUE(viewer.HasSharedLogic());
    viewer.Refresh();
    EXPECT_EQ(viewer.readonlyUserProfile.UserId, profile.Profile->UserId);
    EXPECT_EQ(viewer.modules.size(), logic->SerializableModules().size());
    const auto money = std::ranges::find(viewer.modulesStates, "MoneyModule", &UserProfileViewer::ModuleState::Module);
    ASSERT_NE(money, viewer.modulesStates.end());
    EXPECT_NE(money->Json.find("\"Tokens\""), std::string::npos) << money->Json;
    const auto identity =
        std::ranges::find(viewer.modulesStates, "PlayerIdentity", &UserProfileViewer::ModuleState::Module);
    ASSERT_NE(identity, viewer.modulesStates.end());
    // The key stays in the output with its value masked, so this checks both that the field is
    // listed and that its content is not.
    EXPECT_NE(identity->Json.find("\"Secret\":\"(hidden)\""), std::string::npos) << identity->Json;

    // Each module's queries, and never its commands.
    const std::vector<std::string>& analytics = viewer.ModulesPublicMethods.at("AnalyticsModule");
    EXPECT_NE(std::ranges::find(analytics, "int GetTotalSessions()"), analytics.end());
    EXPECT_TRUE(std::ranges::none_of(analytics,
                                     [](const std::string& query) { return query.find("Set") != std::string::npos; }));
    EXPECT_EQ(viewer.ModulesPublicMethods.at("MoneyModule"), std::vector<std::string>{"int Tokens()"});
    // No module lists a method of the command table among its queries.
    for (const auto& [identity, command] : SharedLogicCore::Classes().CommandCodeToType) {
        // A record name is the module name, one separator character and the method. MoneyModule
        // has 11 characters, so its method name starts at index 12.
        const std::string module(command.Module.Name());
        const std::string method = std::string(command.Record.Name()).substr(module.size() + 1);
        // Indexing adds an empty list for a module that has none, and the loop then has nothing to
        // check.
        for (const std::string& query : viewer.ModulesPublicMethods[module]) {
            // Strips a signature to its bare name: "int Tokens()" is cut at the bracket to "int
            // Tokens", and the part after the last space is "Tokens". Without a space, rfind gives
            // npos, which plus one wraps to 0 and keeps the whole text.
            const std::string name = query.substr(0, query.find('('));
            EXPECT_NE(name.substr(name.rfind(' ') + 1), method) << module;
        }
    }
}

} // namespace
} // namespace kovar
