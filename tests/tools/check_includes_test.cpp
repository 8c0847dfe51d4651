/*
 * Runs the include checker as a child process on a folder that holds one source file, and compares
 * its exit code: 0 for an allowed include, 1 for a refused one.
 */
#include "engine/io/files.h"
#include "support/child_process.h"

#include <gtest/gtest.h>

namespace kovar {
namespace {

TEST(CheckIncludes, RefusesWhatPointsUpwardOrBypassesAWrapper) {
    struct Case {
        std::string File;
        std::string Header;
        int ExitCode;
    };
    const std::vector<Case> cases{
        {"match/bots/a.cpp", R"("ui/menu/b.h")", 0},   {"match/net/a.h", R"("match/bots/b.h")", 1},
        {"engine/core/a.h", R"("foundation/b.h")", 1}, {"engine/core/a.h", R"("engine/../app/b.h")", 1},
        {"engine/net/a.cpp", "<enet/enet.h>", 0},      {"match/net/a.cpp", "<enet/enet.h>", 1},
    };
    for (const auto& [file, header, exitCode] : cases) {
        // A folder of its own for each case keeps an earlier case's refused file from deciding the
        // exit code.
        const TemporaryFolder sources;
        Files::WriteAtomically(sources.Path() / file, "#include " + header + "\n");
        ChildProcess check(ShippedAssetsFolder().parent_path() / "tools/check_includes.py", {sources.Path()});
        EXPECT_EQ(check.Wait(), exitCode) << file << " " << header << " " << check.Output();
    }
}

} // namespace
} // namespace kovar
