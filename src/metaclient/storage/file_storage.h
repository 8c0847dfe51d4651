#pragma once

// A store in plain files: the command log and the profile in the data folder, the strings in the preferences. Nothing
// registers it; the game uses the SQLite store. It is kept as a format that a build can switch to.
//
//     commands.bin         records of [length N, int32 LE] [N bytes: a one-command CommandBatch] [CRC-32, uint32 LE]
//     saveRealtime.bin     the profile as given; the preference "SaveCRC" holds its CRC-32 (0: none known)
//     saveRealtime.bin.bak the profile before the last write
//
// A batch of 64 bytes or more is kept LZ4-compressed in MessagePack extension 99. The log can only lose commands at its
// head, and a query sees only the records that start in its first 10240 bytes. A wrong checksum empties the store and
// keeps all its files aside as "<name>.copyN"; a file that cannot be read, or a record cut short, changes nothing.

#include "metaclient/storage/storage.h"

#include <memory>
#include <string>

namespace kovar::FileSystemStorage {

/// Where the store reports.
class ILog {
public:
    virtual ~ILog() = default;
    virtual void LogWarning(std::string_view message) = 0;
    virtual void LogError(std::string_view message) = 0;
    virtual void Log(std::string_view message) = 0;
    virtual void ServerLogError(std::string_view tag, std::string_view message) = 0;
    virtual void ServerLogInfo(std::string_view tag, std::string_view message) = 0;
};

/// Where the strings and the profile's checksum are kept.
class IPreferences {
public:
    virtual ~IPreferences() = default;
    virtual void SetString(std::string_view key, std::string_view val) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) = 0;
    virtual void SetInt(std::string_view key, int val) = 0;
    virtual int GetInt(std::string_view key, int defaultValue) = 0;
    virtual bool HasKey(std::string_view key) = 0;
};

/// The console, and the remote log for what is meant for the server.
class EngineLog final : public ILog {
public:
    void LogWarning(std::string_view message) override;
    void LogError(std::string_view message) override;
    void Log(std::string_view message) override;
    void ServerLogError(std::string_view tag, std::string_view message) override;
    void ServerLogInfo(std::string_view tag, std::string_view message) override;
};

/// The engine's preference store.
class EnginePreferences final : public IPreferences {
public:
    void SetString(std::string_view key, std::string_view val) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) override;
    void SetInt(std::string_view key, int val) override;
    int GetInt(std::string_view key, int defaultValue) override;
    bool HasKey(std::string_view key) override;
};

class CommandLogException : public std::runtime_error {
public:
    enum class ExceptionType { WrongCRC = 0 };

    explicit CommandLogException(ExceptionType type) : std::runtime_error("Wrong CRC in the command log"), Type(type) {}

    ExceptionType Type;
};

class Storage final : public IStorage {
public:
    static constexpr std::int32_t MaxBytesPerRequest = 10240;
    static constexpr std::string_view SaveCrcKey = "SaveCRC";

    Storage(std::filesystem::path savePath, std::shared_ptr<ILog> log, std::shared_ptr<IPreferences> preferences);

    /// On the data folder, reporting to the engine.
    static std::shared_ptr<IStorage> MakeDefaultStorage();

    std::filesystem::path DiskLogPath() const { return _savePath.string() + "/commands.bin"; }
    std::filesystem::path SavePath() const { return _savePath.string() + "/saveRealtime.bin"; }
    std::filesystem::path SavePathBak() const { return SavePath().string() + ".bak"; }
    /// Only ever removed.
    std::filesystem::path JsonSavePath() const { return _savePath.string() + "/saveRealtime.json"; }

    void BeginTransaction() override;
    void Commit() override;
    void Rollback() override {}

    void AddCommand(const SaveSystem::Command& cmd) override;
    std::vector<SaveSystem::Command> GetCommands(int serialFrom, int serialTo) override;
    bool IsHaveAnyCommands() override;
    int FirstCommandSerial() override;
    int LastCommandSerial() override;
    int RemoveCommandsRange(int serialFrom, int serialTo) override;

    /// A wrong checksum removes the store and reads as none; a file that cannot be read throws StorageError.
    std::optional<Bytes> UserProfile() override;
    void SetUserProfile(ByteView profile) override { SaveSerializedStateOnDisk(profile); }
    bool HoldsProfileData() override;

    std::optional<std::string> FindString(const std::string& key) override;
    void SetString(const std::string& key, const std::string& val) override;

    /// The profile file, copied beside itself.
    std::filesystem::path CopyAside() override;
    void Dispose() override {}

    /// The commands of the records that start within the reading window.
    std::vector<SaveSystem::Command> ReadAllCommandsFromDisk();
    void RemoveFirstNBytesFromFile(const std::filesystem::path& path, std::int64_t n);
    void RemoveCachedFiles();
    /// What a wrong checksum does: the same files are moved aside, each to the first free "<name>.copyN".
    void SetDamageAside();
    static void TryDeleteFile(const std::filesystem::path& path);
    /// 0 when the file is missing.
    std::int64_t FileSize(const std::filesystem::path& path);
    void SaveSerializedStateOnDisk(ByteView data);

    /// A log record's payload: the batch's MessagePack, compressed when it is long. Public for the fuzz target.
    static Bytes EncodePayload(ByteView plain);
    /// Throws std::exception when the payload is malformed.
    static Bytes DecodePayload(ByteView payload);

private:
    struct Record {
        std::int64_t Size = 0;
        std::vector<SaveSystem::Command> Commands;
    };
    /// Calls `visit` with each record in the window until it returns false. Throws.
    template <class Visit>
    void ForEachRecord(Visit visit);

    std::shared_ptr<ILog> _log;
    std::shared_ptr<IPreferences> _preferences;
    std::filesystem::path _savePath;
};

} // namespace kovar::FileSystemStorage
