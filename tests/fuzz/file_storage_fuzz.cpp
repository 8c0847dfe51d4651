// The input as the command log on disk, read and trimmed as the file store does it.

#include "engine/core/console.h"
#include "metaclient/storage/file_storage.h"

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
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("file_storage_fuzz." + std::to_string(getpid()));
    Console::SetPrinting(false);
    std::filesystem::create_directories(folder);
    Storage storage(folder, std::make_shared<QuietLog>(), std::make_shared<NoPreferences>());
    {
        std::ofstream out(storage.DiskLogPath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    try {
        const auto commands = storage.ReadAllCommandsFromDisk();
        if (!commands.empty()) {
            storage.RemoveCommandsRange(commands.front().SerialNumber, commands.back().SerialNumber);
        }
        Storage::DecodePayload(ByteView(data, size));
    } catch (const std::exception&) { // refusing is right; crashing is not
    }
    return 0;
}
