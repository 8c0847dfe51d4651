/*
 * Runs the built program as a child process and judges it from outside, by its exit code and
 * output. A server that is stopped by a signal must exit with 0, while a start that cannot succeed
 * must exit with 1 after a single line that names the cause.
 */
#include "engine/io/files.h"
#include "support/child_process.h"
#include "support/dedicated_server_line.h"
#include "support/free_port.h"

#include <gmock/gmock.h>

#include <csignal>

namespace kovar {
namespace {

using testing::HasSubstr;

std::vector<std::string> Headless(std::vector<std::string> arguments = {}) {
    return DedicatedServerLine(FreePort(), "Test_Shooting", std::move(arguments));
}

// Waits for the exit first, so that the output is complete when its line breaks are counted; a
// second line of any kind fails the test.
void ExpectOneLineAndFailure(ChildProcess& program, const std::string& text) {
    EXPECT_EQ(program.Wait(), 1);
    EXPECT_THAT(program.Output(), HasSubstr(text));
    EXPECT_EQ(std::ranges::count(program.Output(), '\n'), 1) << program.Output();
}

TEST(Program, ASignalIsAnOrdinaryQuit) {
    for (const int signal : {SIGTERM, SIGINT}) {
        ChildProcess server("kovar", Headless());
        // A signal that came before the program handles it would kill the process by default, and
        // the exit code would not be 0.
        ASSERT_TRUE(server.WaitForOutput("SharedLogicCrc")) << server.Output();
        server.Signal(signal);
        EXPECT_EQ(server.Wait(), 0) << server.Output();
        EXPECT_THAT(server.Output(), Not(HasSubstr(" error ")));
    }
}

TEST(Program, ABadCommandLineGivesOneLineAndFails) {
    const TemporaryFolder folder;
    const std::string garbage = folder.Path() / "garbage.json";
    // Readable but cut off after a key, so it fails in parsing, unlike the missing file.
    Files::WriteAtomically(garbage, "{\n\"SpawnBots\":\n");
    const std::map<std::string, std::vector<std::string>> cases{
        {"Cannot read /no/such.json", {"-config", "/no/such.json"}},
        {"garbage.json is not a valid configuration", {"-config", garbage}},
        {"-config needs a value", {"-config"}},
        {"There is no scene named \"nowhere\"", {"-scene", "nowhere"}},
    };
    for (const auto& [text, arguments] : cases) {
        ChildProcess program("kovar", Headless(arguments));
        ExpectOneLineAndFailure(program, text);
    }
}

TEST(Program, MissingAssetsGiveOneLineAndFail) {
    const TemporaryFolder folder;
    // The temporary folder holds nothing but this copy, so there are no assets around it.
    const auto copy = folder.Path() / "build/release/kovar";
    create_directories(copy.parent_path());
    copy_file(ProgramsFolder() / "kovar", copy);

    ChildProcess program(copy, Headless());
    ExpectOneLineAndFailure(program, "The assets folder is missing");
}

} // namespace
} // namespace kovar
