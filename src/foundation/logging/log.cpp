#include "foundation/logging/log.h"

#include "engine/core/console.h"
#include "engine/core/date_time.h"
#include "engine/core/format.h"
#include "engine/io/files.h"
#include "engine/scene/platform.h"
#include "engine/scene/time.h"

namespace kovar {

std::filesystem::path Log::GetPathToLogFolder() const {
    return Platform::Current().DataFolder / "Logs" / _logCategory / "";
}

void Log::Dump() {
    if (_logData.IsEmpty()) {
        return;
    }
    const std::filesystem::path folder = GetPathToLogFolder();
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    if (failure) {
        Console::Error("Can't dump log: {}", failure.message());
        return;
    }

    const std::string now = DateTime::FromTicks(ToLocalTime(Time::UtcNow())).ToString("yyMMdd_HHmmss");
    LogData page = _logData;
    page.AddHeader(Separator);
    page.AddHeader(FormatText("{0, -10} | {1, -10} | {2}", "Frame", "Time", "Message"));
    try {
        Files::WriteAtomically(folder / (_logCategory + "_" + now + ".txt"), page.GetData());
        _logData.Clear();
    } catch (const FileError& error) {
        Console::Error("Failed to write log info: {}", error.what());
    }
}

} // namespace kovar
