/*
 * Appends commands to a checksummed binary log, reads and trims that log, and keeps the profile in
 * a file beside it with its checksum in the preferences. AddCommand frames one batch and
 * EncodePayload compresses a long one; ForEachRecord walks the frames back, and both reading and
 * removal go through it, so they accept the same records. A checksum mismatch ends in
 * SetDamageAside, while other read errors leave the files in place. No copy of the log is held in
 * memory, so the serial queries read the file again at each call.
 */
#include "metaclient/storage/file_storage.h"

#include "engine/core/console.h"
#include "engine/io/files.h"
#include "engine/io/lz4_block.h"
#include "engine/io/message_pack.h"
#include "engine/io/preferences.h"
#include "engine/scene/platform.h"
#include "metaclient/remote_log/server_log.h"
#include "sharedlogic/core/crc32.h"
#include "sharedlogic/core/records.h"

#include <fstream>

namespace kovar::FileSystemStorage {
namespace {

constexpr std::string_view Tag = SaveSystem::LogTag;
// Plain MessagePack of 63 bytes is stored as it is, and 64 bytes are already compressed.
// DecodePayload tells the two apart by the first byte and not by this limit, so a new limit leaves
// old logs readable.
constexpr std::size_t CompressAbove = 64;
constexpr std::int8_t Lz4Extension = 99;

// The frame's length and checksum are little-endian, while numbers inside the MessagePack payload
// are big-endian as that format requires, hence two pairs of helpers. 0x01020304 goes out as 04 03
// 02 01 here and as 01 02 03 04 from PutBig.
void PutLittle(Bytes& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

void PutBig(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

std::uint32_t Little(ByteView bytes) {
    return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

std::uint32_t Big(ByteView bytes) {
    return (static_cast<std::uint32_t>(bytes[0]) << 24) | (bytes[1] << 16) | (bytes[2] << 8) | bytes[3];
}

/// A record that does not fit the file it is in; not a damaged one.
class CutShort : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace

void EngineLog::LogWarning(std::string_view message) {
    Console::Warning("{}", message);
}

void EngineLog::LogError(std::string_view message) {
    Console::Error("{}", message);
}

void EngineLog::Log(std::string_view message) {
    Console::Info("{}", message);
}

void EngineLog::ServerLogError(std::string_view tag, std::string_view message) {
    ServerLog::LogError(tag, message);
}

void EngineLog::ServerLogInfo(std::string_view tag, std::string_view message) {
    ServerLog::LogInfo(tag, message);
}

void EnginePreferences::SetString(std::string_view key, std::string_view val) {
    Preferences::SetString(key, val);
}

std::string EnginePreferences::GetString(std::string_view key, std::string_view defaultValue) {
    return Preferences::GetString(key, defaultValue);
}

void EnginePreferences::SetInt(std::string_view key, int val) {
    Preferences::SetInt(key, val);
}

int EnginePreferences::GetInt(std::string_view key, int defaultValue) {
    return Preferences::GetInt(key, defaultValue);
}

bool EnginePreferences::HasKey(std::string_view key) {
    return Preferences::HasKey(key);
}

Storage::Storage(std::filesystem::path savePath, std::shared_ptr<ILog> log, std::shared_ptr<IPreferences> preferences)
    : _log(std::move(log)), _preferences(std::move(preferences)), _savePath(std::move(savePath)) {}

std::shared_ptr<IStorage> Storage::MakeDefaultStorage() {
    return std::make_shared<Storage>(Platform::Current().DataFolder, std::make_shared<EngineLog>(),
                                     std::make_shared<EnginePreferences>());
}

Bytes Storage::EncodePayload(ByteView plain) {
    if (plain.size() < CompressAbove) {
        return Bytes(plain.begin(), plain.end());
    }
    const Bytes block = Lz4Block::Compress(plain);
    // MessagePack's ext 32 is 0xc9, a four-byte length, the type and the data. The data here is
    // 0xd2 (int 32) with the plain size, then the block. If 100 plain bytes shrink to 60, the
    // length is 65 and the whole payload takes 71 bytes; the 5 extra bytes carry the size that
    // decompression needs.
    Bytes payload{0xc9};
    PutBig(payload, static_cast<std::uint32_t>(block.size() + 5));
    payload.push_back(static_cast<std::uint8_t>(Lz4Extension));
    payload.push_back(0xd2);
    PutBig(payload, static_cast<std::uint32_t>(plain.size()));
    payload.insert(payload.end(), block.begin(), block.end());
    return payload;
}

Bytes Storage::DecodePayload(ByteView payload) {
    // A batch that was not compressed starts with a byte other than 0xc9 and passes through
    // unchanged, as does an empty payload.
    if (payload.empty() || payload[0] != 0xc9) {
        return Bytes(payload.begin(), payload.end());
    }
    if (payload.size() < 11 || static_cast<std::int8_t>(payload[5]) != Lz4Extension || payload[6] != 0xd2) {
        throw std::runtime_error("Not an LZ4 extension");
    }
    const std::size_t dataLength = Big(payload.subspan(1, 4));
    // The length counts from byte 6: a 71-byte payload may claim at most 65, which leaves a block
    // of 60 bytes at offset 11. Below 5 the subtraction for the block's size would wrap round, and
    // the test above has made sure that 6 can be taken from the payload's size.
    if (dataLength < 5 || dataLength > payload.size() - 6) {
        throw std::runtime_error("The LZ4 extension is longer than its record");
    }
    return Lz4Block::Decompress(payload.subspan(11, dataLength - 5), Big(payload.subspan(7, 4)));
}

// Takes a record in the order length, payload, checksum, and decodes it last. What was visited
// before a throw stays with the visitor, so callers must expect a partial result.
// CommandLogException means a wrong checksum; a missing file, a short read, a frame that does not
// fit and a malformed payload come out as other exceptions, which the callers do not treat as
// damage.
template <class Visit>
void Storage::ForEachRecord(Visit visit) {
    const std::filesystem::path path = DiskLogPath();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw FileError("Can't open " + path.string());
    }
    const auto fileSize = static_cast<std::int64_t>(std::filesystem::file_size(path));
    std::int64_t position = 0;
    Bytes frame(4);
    const auto readInto = [&](Bytes& bytes) {
        if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
            throw FileError("Can't read " + path.string());
        }
    };
    while (position < fileSize && position < MaxBytesPerRequest) {
        if (fileSize - position < 8) {
            throw CutShort(fmt::format("the record at byte {} is cut short", position));
        }
        readInto(frame);
        const auto length = static_cast<std::int32_t>(Little(frame));
        // The length comes from the file, so it is checked before a buffer of that size is made; a
        // negative one would turn into a huge size. With 100 bytes left, it may be at most 92,
        // which leaves room for its own 4 bytes and the 4 of the checksum.
        if (length < 0 || length > fileSize - position - 8) {
            throw CutShort(fmt::format("the record at byte {} claims {} bytes, beyond the file", position, length));
        }
        Bytes payload(static_cast<std::size_t>(length));
        readInto(payload);
        readInto(frame);
        const std::uint32_t stored = Little(frame);
        // Computed over the payload as stored, compressed or not, just as AddCommand does. A
        // damaged payload is thus found out before its bytes reach the decompressor.
        const std::uint32_t computed = Crc32::Compute(payload);
        if (stored != computed) {
            _log->ServerLogError(Tag, fmt::format("Broken command in log, wrong CRC {} {}", stored, computed));
            throw CommandLogException(CommandLogException::ExceptionType::WrongCRC);
        }
        const auto batch = FromMessagePack<CommandBatch>(DecodePayload(payload));
        Record record{.Size = length + 8};
        for (const SharedLogicBase::Command& command : batch.commandsList) {
            record.Commands.push_back({.SerialNumber = command.SerialNumber,
                                       .SerializedCommandData = command.SerializedCommandData,
                                       .SharedLogicCrc = batch.SharedLogicCrc,
                                       .DefinitionsVersion = batch.DefinitionsVersion,
                                       .Timestamp = command.Timestamp});
        }
        // A batch has one control hash, which goes to its last command; earlier ones keep none. In
        // the one-command batches of AddCommand that is the command itself.
        if (!record.Commands.empty()) {
            record.Commands.back().Hash = batch.controlHash;
        }
        position += record.Size;
        if (!visit(record)) {
            return;
        }
    }
}

// Writes take effect at once, so a later Rollback undoes nothing. The caller gets a line in the
// log and no error.
void Storage::BeginTransaction() {
    _log->Log("FileSystemStorage.Storage doesn't support transactions");
}

void Storage::Commit() {
    _log->Log("FileSystemStorage.Storage doesn't support transactions");
}

void Storage::AddCommand(const SaveSystem::Command& cmd) {
    const CommandBatch batch{
        .commandsList = {SharedLogicBase::Command{cmd.Timestamp, cmd.SerialNumber, cmd.SerializedCommandData}},
        .controlHash = cmd.Hash.value_or(0),
        .SharedLogicCrc = cmd.SharedLogicCrc,
        .DefinitionsVersion = cmd.DefinitionsVersion};
    const Bytes payload = EncodePayload(ToMessagePack(batch));
    Bytes record;
    record.reserve(payload.size() + 8);
    PutLittle(record, static_cast<std::uint32_t>(payload.size()));
    record.insert(record.end(), payload.begin(), payload.end());
    PutLittle(record, Crc32::Compute(payload));
    try {
        std::filesystem::create_directories(_savePath);
        std::ofstream out(DiskLogPath(), std::ios::binary | std::ios::app);
        // The flush brings out an error in buffered data here; left to the stream's destructor, it
        // would go unnoticed.
        if (!out.write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size())) ||
            !out.flush()) {
            throw FileError("the write failed");
        }
    } catch (const std::exception& error) {
        _log->ServerLogError(Tag, fmt::format("CommandProcessor: Can't append commands to binary log {} exception: {}",
                                              DiskLogPath().string(), error.what()));
        throw StorageError(error.what()); // a command that is not in the log would never reach the backend
    }
    _log->ServerLogInfo(Tag, fmt::format("CommandProcessor: Added {} bytes to log", record.size()));
}

std::vector<SaveSystem::Command> Storage::ReadAllCommandsFromDisk() {
    std::vector<SaveSystem::Command> result;
    if (!std::filesystem::exists(DiskLogPath())) {
        return result;
    }
    try {
        ForEachRecord([&](Record& record) {
            std::ranges::move(record.Commands, std::back_inserter(result));
            return true;
        });
    } catch (const CommandLogException&) {
        // This handler has to stand before the general one, which would also catch
        // CommandLogException and leave the damaged files in place. Commands read ahead of the
        // broken record are still returned, although the log itself has been moved away.
        SetDamageAside();
        _log->ServerLogError(Tag, "CommandProcessor: File commands.bin corrupted!Please restart the game.");
    } catch (const std::exception& error) {
        _log->ServerLogError(Tag, std::string("CommandProcessor: Can't restore serialized SL commands from disk. ") +
                                      error.what());
    }
    return result;
}

std::vector<SaveSystem::Command> Storage::GetCommands(int serialFrom, int serialTo) {
    std::vector<SaveSystem::Command> commands = ReadAllCommandsFromDisk();
    std::erase_if(commands, [&](const SaveSystem::Command& command) {
        return command.SerialNumber < serialFrom || command.SerialNumber > serialTo;
    });
    return commands;
}

bool Storage::IsHaveAnyCommands() {
    // Looks at the size alone, so no record is read, and a log whose records cannot be decoded
    // counts as well.
    return FileSize(DiskLogPath()) > 0;
}

int Storage::FirstCommandSerial() {
    const auto commands = ReadAllCommandsFromDisk();
    // 0 stands for an empty log, and also for one whose first record cannot be read.
    return commands.empty() ? 0 : commands.front().SerialNumber;
}

int Storage::LastCommandSerial() {
    const auto commands = ReadAllCommandsFromDisk();
    return commands.empty() ? 0 : commands.back().SerialNumber;
}

// Finds the record whose first command is serialTo and cuts the log just behind it. With serials
// 5, 6 and 7 in records of 50 bytes, a serialTo of 6 stops the walk at a count of 100, and 7
// becomes the head of the log.
int Storage::RemoveCommandsRange(int serialFrom, int serialTo) {
    if (serialFrom != FirstCommandSerial()) {
        _log->LogError("FileSystemStorage.Storage doesn't support removing not from the first command");
    }
    if (!std::filesystem::exists(DiskLogPath())) {
        return serialTo - serialFrom;
    }
    std::int64_t count = 0;
    bool found = false;
    try {
        ForEachRecord([&](const Record& record) {
            if (record.Commands.empty()) {
                return true;
            }
            count += record.Size;
            found = record.Commands.front().SerialNumber == serialTo;
            return !found;
        });
    } catch (const CommandLogException&) {
        SetDamageAside();
        _log->ServerLogError(Tag, "CommandProcessor: File commands.bin corrupted!Please restart the game.");
        return serialTo - serialFrom;
    } catch (const std::exception& error) {
        _log->ServerLogError(Tag, std::string("CommandProcessor: Can't restore serialized SL commands from disk. ") +
                                      error.what());
        return serialTo - serialFrom;
    }
    // Nothing is cut unless the end of the range was met. Otherwise the count covers all that was
    // walked, and commands outside the range would be lost.
    if (found) {
        RemoveFirstNBytesFromFile(DiskLogPath(), count);
    } else {
        _log->LogError("Can't find command with serialTo = " + std::to_string(serialTo));
    }
    return serialTo - serialFrom;
}

void Storage::RemoveFirstNBytesFromFile(const std::filesystem::path& path, std::int64_t n) {
    try {
        const std::string contents = Files::Read(path);
        // The clamp keeps the offset within the contents: asked to drop 150 of 100 bytes, it
        // leaves an empty file, where substr would throw for an offset past the end.
        const auto from = static_cast<std::size_t>(std::clamp<std::int64_t>(n, 0, std::ssize(contents)));
        Files::WriteAtomically(path, std::string_view(contents).substr(from));
    } catch (const FileError& error) {
        _log->ServerLogError(Tag, error.what());
        throw StorageError(error.what());
    }
}

void Storage::RemoveCachedFiles() {
    for (const auto& path : {DiskLogPath(), SavePath(), SavePathBak(), JsonSavePath()}) {
        TryDeleteFile(path);
    }
}

void Storage::SetDamageAside() {
    // The store is emptied as if its files were removed, but each goes to the first free "<name>.copyN": the damage
    // may lie in one record, and the rest, the backup of the profile among it, can still be recovered.
    for (const auto& path : {DiskLogPath(), SavePath(), SavePathBak(), JsonSavePath()}) {
        if (std::error_code ignored; !std::filesystem::exists(path, ignored)) {
            continue;
        }
        try {
            _log->LogWarning("The damaged store's file is kept in " + Files::MoveAside(path).string());
        } catch (const FileError& error) {
            _log->ServerLogError(Tag, error.what());
            TryDeleteFile(path); // a damaged file left in place would be met again at every read
        }
    }
}

void Storage::TryDeleteFile(const std::filesystem::path& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

std::int64_t Storage::FileSize(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        return 0;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        _log->ServerLogError(Tag, "Can't get file size from " + path.string() + " exception: " + error.message());
        return 0;
    }
    return static_cast<std::int64_t>(size);
}

void Storage::SaveSerializedStateOnDisk(ByteView data) {
    try {
        // The old file is copied and not moved, so a profile stays in place if a later step fails.
        // A failed copy throws before the checksum is touched, and the current profile is still
        // the one that the checksum describes.
        if (std::filesystem::exists(SavePath())) {
            std::filesystem::copy_file(SavePath(), SavePathBak(), std::filesystem::copy_options::overwrite_existing);
        }
        // No checksum is known while the file changes, so a write cut short is not taken for damage.
        _preferences->SetInt(SaveCrcKey, 0);
        Files::WriteAtomically(SavePath(), AsText(data));
        // The checksum is kept as an int and UserProfile casts it back, so 0xFFFFFFFF is stored as
        // -1 and compares equal again.
        _preferences->SetInt(SaveCrcKey, static_cast<int>(Crc32::Compute(data)));
    } catch (const std::exception& error) {
        _log->LogWarning(std::string("Error writing save: ") + error.what());
        throw StorageError(error.what());
    }
}

std::optional<Bytes> Storage::UserProfile() {
    if (!std::filesystem::exists(SavePath())) {
        return std::nullopt;
    }
    std::string contents;
    try {
        contents = Files::Read(SavePath());
    } catch (const FileError& error) {
        // Not damage: the file stays for the next attempt.
        _log->ServerLogError(Tag, "FileSystemStorage.Storage: can't read UserProfile bytes from file, returning null");
        throw StorageError(error.what());
    }
    const Bytes bytes(contents.begin(), contents.end());
    const auto known = static_cast<std::uint32_t>(_preferences->GetInt(SaveCrcKey, 0));
    // 0 is found after a save that did not finish, or when the preference is missing; the bytes
    // are then returned unchecked.
    if (known != 0 && known != Crc32::Compute(bytes)) {
        _log->ServerLogError(Tag, "FileSystemStorage.Storage: file with UserProfile has wrong CRC, returning null!");
        SetDamageAside();
        return std::nullopt;
    }
    return bytes;
}

bool Storage::HoldsProfileData() {
    return std::filesystem::exists(SavePath());
}

std::optional<std::string> Storage::FindString(const std::string& key) {
    // The key is asked for first, because a default value alone could not tell a missing string
    // from a stored empty one.
    return _preferences->HasKey(key) ? std::optional(_preferences->GetString(key, "")) : std::nullopt;
}

void Storage::SetString(const std::string& key, const std::string& val) {
    _preferences->SetString(key, val);
}

std::filesystem::path Storage::CopyAside() {
    try {
        return Files::CopyAside(SavePath());
    } catch (const FileError& error) {
        throw StorageError(error.what());
    }
}

} // namespace kovar::FileSystemStorage
