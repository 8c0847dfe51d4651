/*
 * Reads the shared rules description from the assets when the container injects the config, and
 * logs a failure instead of passing it on.
 */
#include "foundation/config/config.h"

#include "engine/core/console.h"
#include "engine/core/strings.h"
#include "engine/io/files.h"
#include "engine/io/json_record.h"

namespace kovar {

void Config::OnInjected() {
    constexpr std::string_view name = "sharedConfig.json";
    if (!Assets::Exists(name)) {
        Console::Error("sharedConfig.json not found in resources folder!");
        return;
    }
    try {
        const std::string text = Assets::Read(name);
        Console::Write(LogType::Info, Strings::Trim(text));
        // Assigned only after a successful parse, so an exception leaves the field as it was.
        SharedConfig = FromJson<kovar::SharedConfig>(text);
    } catch (const std::exception& error) {
        ParseError(error, name);
    }
}

void Config::ParseError(const std::exception& error, std::string_view configName) {
    Console::Error("Can't parse {} {}", configName, error.what());
}

} // namespace kovar
