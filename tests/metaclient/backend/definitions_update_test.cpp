/*
 * Starts a whole game client against an in-process backend and checks how it takes an update of
 * the game's definitions. The update reaches the client in two ways: as a packed file already
 * lying in the data folder, or attached to the backend's answers. The tests then compare the pages
 * the client serves with the version it sends in its request headers. The fixture keeps one data
 * folder across starts, so a second start sees what the first one saved.
 */
#include "engine/canvas/label.h"
#include "engine/io/files.h"
#include "engine/io/message_pack.h"
#include "engine/scene/scenes.h"
#include "foundation/localization/localization.h"
#include "metaclient/backend/request_queue.h"
#include "metaclient/commands/shared_logic_command.h"
#include "sharedlogic/definitions/definitions.h"
#include "support/profile_client.h"
#include "support/stand_in_backend.h"
#include "ui/framework/dialogs/generic_message_box_view.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

using testing::HasSubstr;

constexpr int BuildVersion = 1;
constexpr int NewVersion = 7;
constexpr std::string_view GoodMaps = R"([{"Id": "new_map", "TextureName": "minimap_new", "TextureArea": 4}])";

// Names and texts belong together by position: pages[0] is the name of json[0]. The lengths are
// not compared here, which lets a row below pass two names with one text.
S::DefsData Update(std::vector<std::string> pages, std::vector<std::string> json, int version = NewVersion) {
    return {std::move(pages), std::move(json), version};
}

std::string UpdateFile(std::vector<std::string> pages, std::vector<std::string> json) {
    return std::string(AsText(ToMessagePack(Update(std::move(pages), std::move(json)))));
}

struct DefinitionsUpdate : testing::Test {
    std::filesystem::path File() const { return data->Path() / "definitions_mp.bin"; }

    bool Start(StandInBackend& backend) {
        // The running client ends before the next one opens the same folder.
        game.reset();
        game.emplace(TestApplicationSetup{.Config = backend.ClientConfig(false), .DataFolder = data->Path()}, &backend);
        return game->Load();
    }

    std::string Page(std::string_view name) { return game->Resolve<IGameDefinitions>()->PageJson(name); }

    // Declared before the client and so destroyed after it: the folder outlives the game that uses
    // it. Being optional, it can also be replaced by an empty folder within one test.
    std::optional<TemporaryFolder> data{std::in_place};
    std::optional<ProfileClient> game;
};

TEST_F(DefinitionsUpdate, ASavedUpdateIsAppliedWholeOrNotAtAllAndItsVersionIsClaimedEither) {
    const std::string shippedSettings = [&] {
        StandInBackend backend;
        EXPECT_TRUE(Start(backend));
        return Page("Settings");
    }();
    struct Row {
        std::string_view Name;
        std::string File;
        bool Applies;
        int Claimed;
        std::string_view Logged;
    };
    // A record that decodes has its version claimed even when its contents are refused, so those
    // rows expect 7. The undecodable file yields no version, and the client falls back to 1. In
    // the mixed row the Maps page is good, yet it must not show up, because Settings repeats an
    // Id.
    const Row rows[] = {
        {"good", UpdateFile({"Maps"}, {std::string(GoodMaps)}), true, NewVersion, ""},
        {"bad JSON", UpdateFile({"Maps"}, {"[{\"Id\": "}), false, NewVersion, "Invalid definitions data"},
        {"a row without an Id", UpdateFile({"Maps"}, {R"([{"TextureName": "x"}])"}), false, NewVersion,
         "Invalid definitions data"},
        {"an Id twice", UpdateFile({"Maps"}, {R"([{"Id": "a"}, {"Id": "a"}])"}), false, NewVersion,
         "Invalid definitions data"},
        {"a good page and a bad one",
         UpdateFile({"Maps", "Settings"}, {std::string(GoodMaps), R"([{"Id": "s"}, {"Id": "s"}])"}), false, NewVersion,
         "Invalid definitions data"},
        {"fewer pages than names", UpdateFile({"Maps", "Settings"}, {std::string(GoodMaps)}), false, NewVersion,
         "Invalid definitions data"},
        {"undecodable", "\xC1 no record", false, BuildVersion, "definitions_mp.bin"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        data.emplace();
        Files::WriteAtomically(File(), row.File);
        StandInBackend backend;
        ASSERT_TRUE(Start(backend));
        EXPECT_EQ(Page("Maps").find("new_map") != std::string::npos, row.Applies);
        // No row may change this page, not even the one that brings a Settings text of its own.
        EXPECT_EQ(Page("Settings"), shippedSettings);
        EXPECT_EQ(backend.Calls.at(0).Header.DefsVersion, row.Claimed);
        if (!row.Logged.empty()) {
            EXPECT_EQ(Logged(row.Logged), 1);
        }
        EXPECT_EQ(Files::Read(File()), row.File); // it stays for the next start
        // Ends the client while its backend and its folder still exist, since the next pass
        // replaces both.
        game.reset();
    }
}

TEST_F(DefinitionsUpdate, TheFirstAnswersUpdateIsUsedAtOnceALaterOneAfterARestart) {
    StandInBackend backend;
    S::DefsData update = Update({"Maps"}, {std::string(GoodMaps)});
    // The lambda holds a reference to the local update, so assigning to that variable later
    // changes what all following answers carry.
    backend.Tamper = [&](const StandInBackend::Call& /*call*/, StandInBackend::Answer& answer) {
        answer.Response.DefsData = update;
    };
    ASSERT_TRUE(Start(backend));
    EXPECT_THAT(Page("Maps"), HasSubstr("new_map"));
    ASSERT_TRUE(game->Await([&] { return backend.CommandsRun.size() == 1; })); // its answer repeats the update
    // Leaves a few frames for a freeze to show: an update of the version already in use must not
    // cause one.
    game->RunFrames(3);
    EXPECT_FALSE(game->Resolve<RequestQueue>()->IsFrozen());

    // Version 8 now differs from the 7 in use. The command below gives the backend something to
    // answer, and that answer brings the update.
    update = Update({"Maps"}, {R"([{"Id": "newer_map"}])"}, NewVersion + 1);
    SharedLogicCommand::MoneyModule::AddTokens(1);
    ASSERT_TRUE(game->Await([&] { return game->Resolve<RequestQueue>()->IsFrozen(); }));
    game->RunFrames(3);
    const auto views = Scenes::FindComponents<GenericMessageBoxView>();
    ASSERT_EQ(views.size(), 1);
    EXPECT_EQ(views[0]->Caption->Text, game->Resolve<ILocalization>()->Get("SystemDefinitionsUpdateCaption"));
    // The running game keeps the page it started with, although the newer one has arrived.
    EXPECT_THAT(Page("Maps"), HasSubstr("new_map"));

    // With no update in the answers any more, the newer page can only come from the data folder.
    backend.Tamper = nullptr;
    ASSERT_TRUE(Start(backend));
    EXPECT_THAT(Page("Maps"), HasSubstr("newer_map"));
    EXPECT_EQ(backend.Calls.back().Header.DefsVersion, NewVersion + 1);
}

} // namespace
} // namespace kovar
