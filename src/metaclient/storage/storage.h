#pragma once

#include "engine/core/bytes.h"
#include "engine/core/ticks.h"
#include "foundation/updates/disposable_handler.h"

#include <filesystem>
#include <optional>
#include <stdexcept>

namespace kovar {

namespace SaveSystem {

/// A command as the log keeps it until the backend has acknowledged it.
struct Command {
    int SerialNumber = 0;
    Bytes SerializedCommandData;
    std::uint32_t SharedLogicCrc = 0;
    std::uint32_t DefinitionsVersion = 0;
    /// The state control hash after the command; only on the last of a group that was written together.
    std::optional<int> Hash;
    Ticks Timestamp = 0;

    bool operator==(const Command&) const = default;
};

/// The remote log's tag for all that concerns saving.
inline constexpr std::string_view LogTag = "SaveSystem";

} // namespace SaveSystem

/// The store could not be read or written. Never to be taken for "there is nothing there".
class StorageError : public std::runtime_error {
public:
    explicit StorageError(const std::string& what, bool isUnwritable = false)
        : std::runtime_error(what), _isUnwritable(isUnwritable) {}

    /// The store could not be written just then (read-only, locked, full): the same write may succeed later.
    bool IsUnwritable() const { return _isUnwritable; }

private:
    bool _isUnwritable;
};

/// The local store: the command log, the signed profile and signed strings. What fails its signature reads as
/// missing. Any operation may throw StorageError.
class IStorage : public IDisposable {
public:
    /// Transactions do not nest. Outside one, each write stands by itself.
    virtual void BeginTransaction() = 0;
    virtual void Commit() = 0;
    /// Undoes the open transaction, if there is one. Does not throw.
    virtual void Rollback() = 0;

    virtual void AddCommand(const SaveSystem::Command& cmd) = 0;
    /// Both ends included, ascending.
    virtual std::vector<SaveSystem::Command> GetCommands(int serialFrom, int serialTo) = 0;
    /// Cheap enough for every frame.
    virtual bool IsHaveAnyCommands() = 0;
    /// 0 when the log is empty, as is the last.
    virtual int FirstCommandSerial() = 0;
    virtual int LastCommandSerial() = 0;
    /// Returns how many were removed.
    virtual int RemoveCommandsRange(int serialFrom, int serialTo) = 0;

    virtual std::optional<Bytes> UserProfile() = 0;
    virtual void SetUserProfile(ByteView profile) = 0;
    /// Whether anything is stored in the profile's place, sound or not.
    virtual bool HoldsProfileData() = 0;

    virtual std::optional<std::string> FindString(const std::string& key) = 0;
    virtual void SetString(const std::string& key, const std::string& val) = 0;

    /// Copies the store as it is to a new name beside it, and returns that.
    virtual std::filesystem::path CopyAside() = 0;

    std::vector<SaveSystem::Command> AllCommands() { return GetCommands(FirstCommandSerial(), LastCommandSerial()); }
    void RemoveAllCommands() { RemoveCommandsRange(FirstCommandSerial(), LastCommandSerial()); }
    /// No valid profile is stored.
    bool IsStorageEmpty() { return !UserProfile(); }
    /// Missing counts as corrupted.
    bool IsUserProfileCorrupted() { return !UserProfile(); }
    bool IsStringCorrupted(const std::string& key) { return !FindString(key); }
    std::string GetString(const std::string& key, const std::string& defaultValue) {
        return FindString(key).value_or(defaultValue);
    }
};

namespace StorageInitializer {

/// Registers the SQLite store in the global container, unless some IStorage is registered already.
void TryInitStorage();

} // namespace StorageInitializer
} // namespace kovar
