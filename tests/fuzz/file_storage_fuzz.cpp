// The input as the command log on disk, read and trimmed as the file store does it. Blind bytes would hardly ever pass
// the checksum, so an odd first byte frames the rest as the payload of two sound records.

#include "engine/core/console.h"
#include "metaclient/storage/file_storage.h"
#include "sharedlogic/core/crc32.h"

#include <unistd.h>

#include <fstream>

using namespace kovar;
using namespace kovar::FileSystemStorage;

namespace {

class QuietLog final : public ILog {
public:
    void LogWarning(std::string_view) override {}
    void LogError(std::string_view) override {}
    void Log(std::string_view) override {}
    void ServerLogError(std::string_view, std::string_view) override {}
    void ServerLogInfo(std::string_view, std::string_view) override {}
};

class NoPreferences final : public IPreferences {
public:
    void SetString(std::string_view, std::string_view) override {}
    std::string GetString(std::string_view, std::string_view defaultValue) override {
        return std::string(defaultValue);
    }
    void SetInt(std::string_view, int) override {}
    int GetInt(std::string_view, int defaultValue) override { return defaultValue; }
    bool HasKey(std::string_view) override { return false; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const struct Folder {
        std::filesystem::path Path =
            std::filesystem::temp_directory_path() / ("file_storage_fuzz." + std::to_string(getpid()));
        Folder() { std::filesystem::create_directories(Path); }
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(Path, ignored);
        }
    } folder;
    Console::SetPrinting(false);
    if (size == 0) {
        return 0;
    }
    Storage storage(folder.Path, std::make_shared<QuietLog>(), std::make_shared<NoPreferences>());
    const ByteView input(data + 1, size - 1);
    Bytes file;
    if (data[0] % 2 == 0) {
        file.assign(input.begin(), input.end());
    } else {
        for (int copy = 0; copy < 2; ++copy) {
            const auto put = [&](std::uint32_t value) {
                for (int shift = 0; shift < 32; shift += 8) {
                    file.push_back(static_cast<std::uint8_t>(value >> shift));
                }
            };
            put(static_cast<std::uint32_t>(input.size()));
            file.insert(file.end(), input.begin(), input.end());
            put(Crc32::Compute(input));
        }
    }
    {
        std::ofstream out(storage.DiskLogPath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    }
    try {
        const auto commands = storage.ReadAllCommandsFromDisk();
        if (!commands.empty()) {
            storage.RemoveCommandsRange(commands.front().SerialNumber, commands.back().SerialNumber);
        }
        Storage::DecodePayload(input);
    } catch (const std::exception&) { // refusing is right; crashing is not
    }
    // Damage is kept aside, and would pile up from one input to the next.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path)) {
        std::error_code ignored;
        std::filesystem::remove(entry.path(), ignored);
    }
    return 0;
}
