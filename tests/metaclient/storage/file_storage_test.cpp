#include "engine/io/files.h"
#include "metaclient/storage/file_storage.h"
#include "sharedlogic/core/crc32.h"
#include "support/folders.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

namespace kovar::FileSystemStorage {
namespace {

using testing::HasSubstr;

class RecordingLog final : public ILog {
public:
    void LogWarning(std::string_view message) override { Lines.emplace_back(message); }
    void LogError(std::string_view message) override { Lines.emplace_back(message); }
    void Log(std::string_view message) override { Lines.emplace_back(message); }
    void ServerLogError(std::string_view, std::string_view message) override { Lines.emplace_back(message); }
    void ServerLogInfo(std::string_view, std::string_view message) override { Lines.emplace_back(message); }

    std::string All() const { return fmt::format("{}", fmt::join(Lines, "\n")); }

    std::vector<std::string> Lines;
};

class MemoryPreferences final : public IPreferences {
public:
    void SetString(std::string_view key, std::string_view val) override { _texts[std::string(key)] = val; }
    std::string GetString(std::string_view key, std::string_view defaultValue) override {
        const auto found = _texts.find(std::string(key));
        return found == _texts.end() ? std::string(defaultValue) : found->second;
    }
    void SetInt(std::string_view key, int val) override { _numbers[std::string(key)] = val; }
    int GetInt(std::string_view key, int defaultValue) override {
        const auto found = _numbers.find(std::string(key));
        return found == _numbers.end() ? defaultValue : found->second;
    }
    bool HasKey(std::string_view key) override {
        return _texts.contains(std::string(key)) || _numbers.contains(std::string(key));
    }

private:
    std::map<std::string, std::string> _texts;
    std::map<std::string, int> _numbers;
};

SaveSystem::Command CommandOf(int serial, std::size_t dataSize = 20) {
    Bytes data(dataSize);
    for (std::size_t at = 0; at < dataSize; ++at) {
        data[at] = static_cast<std::uint8_t>(at * 7 + serial);
    }
    return {.SerialNumber = serial,
            .SerializedCommandData = data,
            .SharedLogicCrc = 0xdeadbeef,
            .DefinitionsVersion = 12,
            .Hash = serial * 11,
            .Timestamp = 1000 + serial};
}

class FileStorageTest : public testing::Test {
protected:
    std::string LogFile() const { return Files::Read(storage.DiskLogPath()); }
    void AddCommands(int from, int to, std::size_t dataSize = 20) {
        for (int serial = from; serial <= to; ++serial) {
            storage.AddCommand(CommandOf(serial, dataSize));
        }
    }
    std::vector<int> Serials() {
        std::vector<int> serials;
        for (const auto& command : storage.AllCommands()) {
            serials.push_back(command.SerialNumber);
        }
        return serials;
    }
    bool AnyFileLeft() const {
        return std::ranges::any_of(
            std::initializer_list{storage.DiskLogPath(), storage.SavePath(), storage.SavePathBak()},
            [](const auto& path) { return std::filesystem::exists(path); });
    }

    TemporaryFolder folder;
    std::shared_ptr<RecordingLog> log = std::make_shared<RecordingLog>();
    std::shared_ptr<MemoryPreferences> preferences = std::make_shared<MemoryPreferences>();
    Storage storage{folder.Path(), log, preferences};
};

TEST_F(FileStorageTest, ProfileStringsAndCommandsRoundTrip) {
    EXPECT_FALSE(storage.UserProfile());
    EXPECT_FALSE(storage.HoldsProfileData());
    storage.SetUserProfile(Bytes{1, 2, 3});
    storage.SetUserProfile(Bytes{4, 5});
    EXPECT_EQ(storage.UserProfile(), (Bytes{4, 5}));
    EXPECT_EQ(Files::Read(storage.SavePathBak()), "\x01\x02\x03");
    EXPECT_EQ(static_cast<std::uint32_t>(preferences->GetInt("SaveCRC", 0)), Crc32::Compute(Bytes{4, 5}));

    EXPECT_FALSE(storage.FindString("name"));
    storage.SetString("name", "Vesna");
    EXPECT_EQ(storage.GetString("name", "?"), "Vesna");

    EXPECT_FALSE(storage.IsHaveAnyCommands());
    EXPECT_EQ(storage.LastCommandSerial(), 0);
    const std::vector<SaveSystem::Command> commands{CommandOf(1), CommandOf(2, 300), CommandOf(3)};
    for (const auto& command : commands) {
        storage.AddCommand(command);
    }
    EXPECT_TRUE(storage.IsHaveAnyCommands());
    EXPECT_EQ(storage.AllCommands(), commands);
    EXPECT_EQ(storage.GetCommands(2, 9), std::vector(commands.begin() + 1, commands.end()));

    // A short batch is kept as it is; a long one in the compressed extension.
    const std::string file = LogFile();
    const auto length = static_cast<std::uint8_t>(file[0]);
    EXPECT_EQ(file.substr(1, 3), std::string(3, '\0'));
    EXPECT_LT(length, 64);
    EXPECT_EQ(static_cast<std::uint8_t>(file[4]), 0x95); // the batch's own array
    EXPECT_EQ(static_cast<std::uint8_t>(file[4 + length + 8]), 0xc9);
    EXPECT_EQ(file[4 + length + 8 + 5], 99);
}

TEST_F(FileStorageTest, CommandsLeaveOnlyFromTheHead) {
    AddCommands(1, 5);
    storage.RemoveCommandsRange(1, 2);
    EXPECT_EQ(Serials(), (std::vector{3, 4, 5}));

    storage.RemoveCommandsRange(4, 4); // not the head: refused in words, but the head still goes
    EXPECT_THAT(log->All(), HasSubstr("doesn't support removing not from the first command"));
    EXPECT_EQ(Serials(), (std::vector{5}));

    storage.RemoveCommandsRange(5, 99);
    EXPECT_THAT(log->All(), HasSubstr("Can't find command with serialTo = 99"));
    EXPECT_EQ(Serials(), (std::vector{5}));

    storage.RemoveAllCommands();
    EXPECT_TRUE(Serials().empty());
    EXPECT_FALSE(storage.IsHaveAnyCommands());
}

TEST_F(FileStorageTest, QueriesSeeOnlyRecordsThatStartInTheWindow) {
    AddCommands(1000, 1399); // records of one size
    const std::size_t recordSize = LogFile().size() / 400;
    ASSERT_EQ(LogFile().size() % 400, 0U);
    const auto visible = static_cast<int>((Storage::MaxBytesPerRequest + recordSize - 1) / recordSize);
    ASSERT_LT(visible, 300);
    EXPECT_EQ(storage.LastCommandSerial(), 999 + visible);
    storage.RemoveCommandsRange(1000, 1099);
    EXPECT_EQ(storage.FirstCommandSerial(), 1100);
    EXPECT_EQ(storage.LastCommandSerial(), 1099 + visible);
}

TEST_F(FileStorageTest, DamageRemovesTheStoreButACutShortFileStays) {
    struct Case {
        const char* name;
        std::function<void(std::string&)> spoil;
        bool removesAll;
        const char* logged;
    };
    const std::vector<Case> cases{
        {"flipped payload byte", [](std::string& file) { file[file.size() / 2 + 6] ^= 1; }, true, "wrong CRC"},
        {"cut off inside the last record", [](std::string& file) { file.resize(file.size() - 3); }, false,
         "Can't restore serialized SL commands from disk. "},
        {"a length beyond the file", [](std::string& file) { file[file.size() / 2 + 2] = '\x7f'; }, false,
         "beyond the file"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        storage.RemoveCachedFiles();
        storage.SetUserProfile(Bytes{9});
        AddCommands(1, 2);
        std::string file = LogFile();
        ASSERT_EQ(file.size() % 2, 0U);
        test.spoil(file);
        Files::WriteAtomically(storage.DiskLogPath(), file);

        const auto commands = storage.ReadAllCommandsFromDisk();
        ASSERT_EQ(commands.size(), 1U);
        EXPECT_EQ(commands[0], CommandOf(1));
        EXPECT_THAT(log->All(), HasSubstr(test.logged));
        if (test.removesAll) {
            EXPECT_FALSE(AnyFileLeft());
            // Nothing is lost: the damaged log and the profile with it are kept aside, as the SQLite store keeps its.
            EXPECT_EQ(Files::Read(storage.DiskLogPath().string() + ".copy1"), file);
            EXPECT_EQ(Files::Read(storage.SavePath().string() + ".copy1"), "\x09");
        } else {
            EXPECT_EQ(LogFile(), file);
            EXPECT_EQ(storage.UserProfile(), Bytes{9});
        }
    }
}

TEST_F(FileStorageTest, AWrongProfileChecksumRemovesTheStoreAnUnreadableFileDoesNot) {
    storage.SetUserProfile(Bytes{1});
    storage.SetUserProfile(Bytes{2});
    AddCommands(1, 1);
    const std::string logBefore = LogFile();
    Files::WriteAtomically(storage.SavePath(), "\x03");
    EXPECT_FALSE(storage.UserProfile());
    EXPECT_THAT(log->All(), HasSubstr("wrong CRC, returning null!"));
    EXPECT_FALSE(AnyFileLeft());
    EXPECT_EQ(Files::Read(storage.SavePath().string() + ".copy1"), "\x03");
    EXPECT_EQ(Files::Read(storage.SavePathBak().string() + ".copy1"), "\x01");
    EXPECT_EQ(Files::Read(storage.DiskLogPath().string() + ".copy1"), logBefore);

    AddCommands(1, 1);
    std::filesystem::create_directories(storage.SavePath()); // there, but not a file that can be read
    EXPECT_THROW(storage.UserProfile(), StorageError);
    EXPECT_TRUE(std::filesystem::exists(storage.DiskLogPath()));
}

} // namespace
} // namespace kovar::FileSystemStorage
