#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kovar {

/// What the process was started as and where its files are. Fixed for the life of an engine.
struct Platform {
    /// The current engine's.
    static const Platform& Current();

    /// The command line, the program's name first.
    std::vector<std::string> Arguments;
    std::string Version;
    std::filesystem::path AssetsFolder;
    /// Survives restarts and updates.
    std::filesystem::path DataFolder;
    /// The user's language as the system names it, such as "ru_RU"; it may be empty.
    std::string SystemLocale;

    /// No window and no sound device: screens, animators and sounds run inert.
    bool IsHeadless = true;
    bool IsMobile = false;
    bool IsEditor = false;
    bool IsDebugBuild = false;
};

} // namespace kovar
