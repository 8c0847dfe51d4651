/*
 * Keeps the commands, the signed profile and the signed strings in one SQLite database. Queries
 * and writes go through Attempt, which reopens the file after an unwritable error, reports
 * failures and turns DatabaseError into StorageError; Open and Rollback use the connection
 * directly. While a transaction is open there is no reopening. _hasCommands caches one answer, so
 * code that changes the Command table or the connection has to reset it.
 */
#include "metaclient/storage/sqlite_storage.h"

#include "engine/core/console.h"
#include "engine/io/files.h"
#include "engine/scene/platform.h"
#include "foundation/config/config.h"
#include "foundation/injection/container.h"
#include "metaclient/remote_log/server_log.h"
#include "sharedlogic/core/crc32.h"

namespace kovar {

void StorageInitializer::TryInitStorage() {
    SQLiteStorage::Storage::TryRegisterDefaultSqLiteStorage();
}

namespace SQLiteStorage {
namespace {

// Run at every Open, hence "if not exists". A table that is already there is left as it is, so a
// column changed here does not reach existing databases. AddCommand, SetUserProfile and SetString
// insert by position and depend on the column order.
constexpr const char* Schema[] = {
    ("create table if not exists Command (SerialNumber integer primary key not null, SerializedCommandData blob, "
     "SharedLogicCrc bigint, DefinitionsVersion bigint, Hash integer, Timestamp bigint)"),
    "create unique index if not exists Command_SerialNumber on Command (SerialNumber)",
    "create table if not exists UserProfile (Id integer primary key not null, Data blob)",
    "create table if not exists StringPair (Key varchar primary key not null, Value varchar)",
    "create unique index if not exists StringPair_Key on StringPair (Key)",
};

constexpr std::string_view Tag = "Storage";

/// The value if it is a `T`, and else T's zero.
template <class T>
T ValueAs(const Database::Value& value) {
    const T* typed = std::get_if<T>(&value);
    return typed ? *typed : T();
}

// No row gives T's zero, and so does NULL: min(SerialNumber) over an empty table is one row
// holding NULL, which reads as 0.
template <class T>
T FirstValue(const std::vector<Database::Row>& rows) {
    return rows.empty() ? T() : ValueAs<T>(rows.front().front());
}

// The column numbers follow the select in GetCommands, so the two must change together.
SaveSystem::Command ToCommand(const Database::Row& row) {
    const auto number = [&](size_t column) { return ValueAs<std::int64_t>(row[column]); };
    // NULL means that the command has no hash; the zero from ValueAs would blur that with a hash
    // of 0.
    const bool hasHash = std::holds_alternative<std::int64_t>(row[4]);
    return {.SerialNumber = static_cast<int>(number(0)),
            .SerializedCommandData = ValueAs<Bytes>(row[1]),
            .SharedLogicCrc = static_cast<std::uint32_t>(number(2)),
            .DefinitionsVersion = static_cast<std::uint32_t>(number(3)),
            .Hash = hasHash ? std::optional(static_cast<int>(number(4))) : std::nullopt,
            .Timestamp = number(5)};
}

} // namespace

template <class Action>
auto Storage::Attempt(std::string_view tag, std::string_view what, Action action) {
    try {
        // Reopening inside a transaction would drop its earlier writes, so it waits until the
        // transaction has ended. The flag is cleared only once Open has succeeded; if Open throws,
        // the next call tries again.
        if (_mustReopen && !(_connection && _connection->IsInTransaction())) {
            Open();
            _mustReopen = false;
        }
        if (!_connection) {
            throw StorageError("The store is closed");
        }
        return action(*_connection);
    } catch (const DatabaseError& error) {
        _mustReopen = _mustReopen || error.IsUnwritable();
        const std::string report = std::string(what) + error.what();
        if (std::exchange(_lastReport, report) != report) { // a full disk fails the same way at every try
            ServerLog::LogException(tag, report);
        }
        throw StorageError(error.what(), error.IsUnwritable());
    }
}

Storage::Storage(std::filesystem::path path, MessageCoder coder) : _path(std::move(path)), _coder(std::move(coder)) {
    try {
        Open();
    } catch (const DatabaseError& error) {
        throw StorageError(fmt::format("{}: {}", _path.string(), error.what()), error.IsUnwritable());
    }
}

void Storage::Open() {
    _connection.reset();
    _hasCommands.reset();
    const auto open = [this](const std::filesystem::path& path) {
        _connection.emplace(path);
        for (const char* statement : Schema) {
            _connection->Execute(statement);
        }
    };
    try {
        open(_path);
    } catch (const DatabaseError& error) {
        _connection.reset();
        std::error_code unknown;
        // Only a file known to be missing leads to the empty store. If it exists, or its presence
        // cannot be told, the error goes on to the caller, since an empty store would hide data
        // that is still there.
        if (!error.IsUnwritable() || std::filesystem::exists(_path, unknown) || unknown) {
            throw;
        }
        // Nothing is stored, and the file cannot be made yet: the store reads as empty, and every write fails as on a
        // read-only file, so that it is tried on the file again.
        open(":memory:");
        // This comes last because the schema has to be written to the memory database first.
        _connection->Execute("pragma query_only = 1");
    }
}

void Storage::Dispose() {
    // Otherwise a pending reopen would let the next call open the store again; this way it gets
    // "The store is closed".
    _mustReopen = false;
    _connection.reset();
}

std::filesystem::path Storage::DefaultPath() {
    const Platform& platform = Platform::Current();
    // In the editor the suffix gives projects in different folders their own databases, even if
    // they share a data folder. Elsewhere the name is plain database.sqlite.
    const std::string suffix = platform.IsEditor ? std::to_string(Crc32::Compute(platform.AssetsFolder.string())) : "";
    return platform.DataFolder / fmt::format("database{}.sqlite", suffix);
}

std::shared_ptr<IStorage> Storage::MakeDefaultStorage() {
    return std::make_shared<Storage>(DefaultPath(),
                                     MessageCoder(ContainerHolder::Container().Resolve<Config>()->AuthKey));
}

void Storage::TryRegisterDefaultSqLiteStorage() {
    Container& container = ContainerHolder::Container();
    if (container.IsRegistred<IStorage>()) {
        return;
    }
    container.RegisterCustomSingleton<IStorage>([] {
        const std::shared_ptr<IStorage> storage = MakeDefaultStorage();
        SceneObject& holder = SceneObject::Create("IStorage");
        holder.MakePersistent();
        holder.Add<DisposableHandler>().Content = storage;
        return storage;
    });
}

void Storage::BeginTransaction() {
    // "Immediate" takes SQLite's write lock at the start, so a lock held elsewhere shows here and
    // not at the first write, halfway through the work.
    Attempt("SQLiteStorage.BeginTransaction", "", [](Database& database) { database.Execute("begin immediate"); });
}

void Storage::Commit() {
    Attempt("SQLiteStorage.Commit", "", [](Database& database) { database.Execute("commit"); });
}

void Storage::Rollback() {
    _hasCommands.reset();
    // SQLite ends a transaction by itself after some errors, such as a full disk, and a "rollback"
    // would then fail because none is open.
    if (_connection && _connection->IsInTransaction()) {
        Guarded([this] { _connection->Execute("rollback"); });
    }
}

void Storage::AddCommand(const SaveSystem::Command& cmd) {
    _hasCommands.reset();
    const Database::Value hash = cmd.Hash ? Database::Value(*cmd.Hash) : nullptr;
    // A serial that is already stored violates the primary key, so the insert fails and the stored
    // command is not replaced.
    Attempt(Tag, "AddCommand: ", [&](Database& database) {
        database.Execute("insert into Command values (?, ?, ?, ?, ?, ?)",
                         {cmd.SerialNumber, cmd.SerializedCommandData, cmd.SharedLogicCrc, cmd.DefinitionsVersion, hash,
                          cmd.Timestamp});
    });
}

std::vector<SaveSystem::Command> Storage::GetCommands(int serialFrom, int serialTo) {
    const std::vector<Database::Row> rows = Attempt(Tag, "GetCommands: ", [&](Database& database) {
        return database.Query("select SerialNumber, SerializedCommandData, SharedLogicCrc, DefinitionsVersion, Hash, "
                              "Timestamp from Command where SerialNumber between ? and ? order by SerialNumber",
                              {serialFrom, serialTo});
    });
    std::vector<SaveSystem::Command> commands(rows.size());
    std::ranges::transform(rows, commands.begin(), ToCommand);
    return commands;
}

bool Storage::IsHaveAnyCommands() {
    if (!_hasCommands) {
        // Counted once, then kept until a command is added, a range is removed, a rollback is made
        // or the file is reopened.
        _hasCommands = QueryNumber("select count(SerialNumber) from Command") > 0;
    }
    return *_hasCommands;
}

int Storage::FirstCommandSerial() {
    return QueryNumber("select min(SerialNumber) from Command");
}

int Storage::LastCommandSerial() {
    return QueryNumber("select max(SerialNumber) from Command");
}

int Storage::RemoveCommandsRange(int serialFrom, int serialTo) {
    // FirstCommandSerial and LastCommandSerial both give 0 for an empty table, and that range is
    // answered without a write.
    if (serialFrom == 0 && serialTo == 0) {
        return 0;
    }
    _hasCommands.reset();
    return Attempt(Tag, "RemoveCommand: ", [&](Database& database) {
        return database.Execute("delete from Command where SerialNumber between ? and ?", {serialFrom, serialTo});
    });
}

std::optional<Bytes> Storage::UserProfile() {
    const auto data = FirstValue<Bytes>(Attempt(Tag, "UserProfile.set", [](Database& database) {
        return database.Query("select Data from UserProfile where Id = 1");
    }));
    // A profile that fails the signature check reads as none, but its row stays, so
    // HoldsProfileData can still be true.
    return _coder.CheckSignature(data) ? std::optional(MessageCoder::GetData(data)) : std::nullopt;
}

void Storage::SetUserProfile(ByteView profile) {
    Attempt(Tag, "UserProfile.set", [&](Database& database) {
        database.Execute("insert or replace into UserProfile values (1, ?)", {_coder.AddSignature(profile)});
    });
}

bool Storage::HoldsProfileData() {
    return QueryNumber("select count(*) from UserProfile") > 0;
}

std::optional<std::string> Storage::FindString(const std::string& key) {
    return _coder.CheckStringSignature(FirstValue<std::string>(Attempt(Tag, "GetString", [&](Database& database) {
        return database.Query("select Value from StringPair where Key = ?", {key});
    })));
}

void Storage::SetString(const std::string& key, const std::string& val) {
    // An unchanged value costs a read but no write.
    if (GetString(key, "") == val) {
        return;
    }
    Attempt(Tag, "SetString", [&](Database& database) {
        database.Execute("insert or replace into StringPair values (?, ?)", {key, _coder.SignString(val)});
    });
}

std::filesystem::path Storage::CopyAside() {
    try {
        return Files::CopyAside(_path);
    } catch (const FileError& error) {
        throw StorageError(error.what());
    }
}

int Storage::QueryNumber(const char* sql) {
    const auto rows = Attempt(Tag, "Query: ", [&](Database& database) { return database.Query(sql); });
    return static_cast<int>(FirstValue<std::int64_t>(rows));
}

} // namespace SQLiteStorage
} // namespace kovar
