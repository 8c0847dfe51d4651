#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kovar {

/// The engine's own part of the command line. Whatever else is there is left for the game to read from the Platform.
struct Options {
    /// `arguments` begins with the program's name. Throws std::invalid_argument if an option lacks its value.
    static Options Parse(std::vector<std::string> arguments);
    /// What -help prints.
    static std::string_view Usage();

    std::vector<std::string> Arguments;
    std::optional<std::filesystem::path> ConfigFile;
    std::optional<std::string> Scene;
    bool Headless = false;
    bool Touch = false;
    bool Editor = false;
    bool Help = false;
};

} // namespace kovar
