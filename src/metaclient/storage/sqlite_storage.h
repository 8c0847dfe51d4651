#pragma once

#include "engine/io/database.h"
#include "metaclient/contract/message_coder.h"
#include "metaclient/storage/storage.h"

namespace kovar::SQLiteStorage {

/// The store in use: one SQLite file with the tables Command, UserProfile and StringPair.
class Storage final : public IStorage {
public:
    /// Creates what is missing. Throws StorageError; but a file that neither exists nor can be made yet, on a read-only
    /// disk, reads as an empty store that it tries to make at each write.
    Storage(std::filesystem::path path, MessageCoder coder);

    /// In the data folder. The editor has a file of its own for each checkout.
    static std::filesystem::path DefaultPath();
    /// At DefaultPath, signed with the configuration's key.
    static std::shared_ptr<IStorage> MakeDefaultStorage();
    static void TryRegisterDefaultSqLiteStorage();

    void BeginTransaction() override;
    void Commit() override;
    void Rollback() override;

    void AddCommand(const SaveSystem::Command& cmd) override;
    std::vector<SaveSystem::Command> GetCommands(int serialFrom, int serialTo) override;
    bool IsHaveAnyCommands() override;
    int FirstCommandSerial() override;
    int LastCommandSerial() override;
    int RemoveCommandsRange(int serialFrom, int serialTo) override;

    std::optional<Bytes> UserProfile() override;
    void SetUserProfile(ByteView profile) override;
    bool HoldsProfileData() override;

    std::optional<std::string> FindString(const std::string& key) override;
    void SetString(const std::string& key, const std::string& val) override;

    std::filesystem::path CopyAside() override;
    void Dispose() override;

private:
    /// Runs `action` on the connection; a database error goes to the remote log and on as a StorageError. After one
    /// that said the file could not be written, the next attempt outside a transaction opens the connection anew.
    template <class Action>
    auto Attempt(std::string_view tag, std::string_view what, Action action);
    /// Throws DatabaseError, and then leaves no connection.
    void Open();
    int QueryNumber(const char* sql);

    std::filesystem::path _path;
    MessageCoder _coder;
    std::optional<Database> _connection;
    std::optional<bool> _hasCommands;
    std::string _lastReport;
    /// SQLite opens a file that cannot be written read-only, and a connection never changes that by itself.
    bool _mustReopen = false;
};

} // namespace kovar::SQLiteStorage
