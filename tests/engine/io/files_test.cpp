/*
 * Checks file access, asset names, saved preferences and hashes against real files in temporary
 * folders. The preference tests go through a whole engine, because saving hangs on its focus and
 * quit events. What was saved is judged by a second engine that opens the same data folder.
 */
#include "engine/core/strings.h"
#include "engine/io/files.h"
#include "engine/io/hashes.h"
#include "engine/io/preferences.h"
#include "support/test_engine.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

TEST(Files, ReplacesAFileWholeAndBoundsWhatItReads) {
    const TemporaryFolder folder;
    // The folder "new" does not exist yet, so the write has to create it.
    const auto path = folder.Path() / "new/file";
    Files::WriteAtomically(path, "a longer text");
    // Shorter than the first text, so any leftover of the old content would show.
    Files::WriteAtomically(path, "short");

    EXPECT_EQ(Files::Read(path, 5), "short");
    EXPECT_THROW(Files::Read(path, 4), FileError);
    // This device never ends, so the limit has to hold while reading and cannot rely on a reported
    // size.
    EXPECT_THROW(Files::Read("/dev/zero", 1 << 20), FileError);
    EXPECT_THROW(Files::WriteAtomically(path.parent_path(), "onto a folder"), FileError);
    // Only the folder and its file remain: neither the writes nor the failed one may leave a
    // temporary file behind.
    EXPECT_EQ(std::ranges::distance(std::filesystem::recursive_directory_iterator(folder.Path())), 2);
}

TEST(Files, AnAssetNameCannotLeaveTheFolder) {
    const TestEngine engine;
    EXPECT_THAT(Assets::List("", ".json"), testing::Contains("config.json"));
    EXPECT_THROW(Assets::Read("../packages.txt"), FileError);
    EXPECT_THROW(Assets::Read("/etc/passwd"), FileError);
}

TEST(Preferences, AreSavedOnLossOfFocusAndOnQuit) {
    TestEngine engine;
    // The new engine becomes the current one, so the read sees what is on disk and not the first
    // engine's memory.
    const auto readBack = [&](auto read) {
        const TestEngine restarted({.DataFolder = engine.Folder.Path()});
        return read();
    };

    Preferences::SetFloat("a", 2);
    engine.SetFocused(false);
    EXPECT_EQ(readBack([] { return Preferences::GetFloat("a"); }), 2);
    // The value was stored as a float, so asking for an int gives the default.
    EXPECT_EQ(readBack([] { return Preferences::GetInt("a", 7); }), 7);

    // Needed because readBack made another engine current; otherwise the next value would go
    // elsewhere.
    engine.MakeCurrent();
    Preferences::SetString("b", "текст");
    engine.Quit();
    engine.RunFrames();
    EXPECT_EQ(readBack([] { return Preferences::GetString("b"); }), "текст");
}

TEST(Preferences, ADamagedFileIsSetAside) {
    // A document cut short, a valid one that is not an object, and one nested deep enough to
    // exhaust a recursive parser's stack.
    for (const std::string& damaged : {std::string(R"({"a": 1, )"), std::string("[1]"), std::string(100'000, '[')}) {
        const TestEngine engine;
        // Written after the engine has started, which works because preferences are loaded on
        // first use.
        Files::WriteAtomically(engine.Folder.Path() / "preferences.json", damaged);

        EXPECT_EQ(Preferences::GetInt("a", 5), 5);
        EXPECT_EQ(Logged("damaged"), 1);
        EXPECT_EQ(Files::Read(engine.Folder.Path() / "preferences.json.damaged"), damaged);
    }
}

TEST(Hashes, GiveThePublishedCheckValues) {
    // The inner call's result continues the outer one, so hashing in pieces must equal hashing
    // "123456789" at once.
    EXPECT_EQ(Hashes::Crc32(AsBytes("6789"), Hashes::Crc32(AsBytes("12345"))), 0xCBF43926);
    EXPECT_EQ(Strings::ToHex(Hashes::Md5(AsBytes("abc"))), "900150983cd24fb0d6963f7d28e17f72");
}

} // namespace
} // namespace kovar
