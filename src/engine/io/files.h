#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kovar {

/// Its message names the file and the reason, in one line.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Whole files. Their contents are bytes in a string; see AsBytes and AsText. Failures throw FileError.
namespace Files {

inline constexpr std::size_t DefaultSizeLimit = 64 << 20;

std::string Read(const std::filesystem::path& path, std::size_t sizeLimit = DefaultSizeLimit);

/// Makes the folders on the way. Whatever happens, even a power cut, the file is the old one or the new one.
void WriteAtomically(const std::filesystem::path& path, std::string_view contents);

/// Renames a damaged file to "<name>.damaged", out of the way but not lost. Does not throw.
void SetAside(const std::filesystem::path& path);

/// Copies a file to the first free one of "<name>.copy1", "<name>.copy2" and so on, and returns that path.
std::filesystem::path CopyAside(const std::filesystem::path& path);
/// Renames a file to the first free one of those names, and returns that path. Needs no room on the disk.
std::filesystem::path MoveAside(const std::filesystem::path& path);

} // namespace Files

/// The files in the current engine's assets folder, by names such as "texts/menu.json". A name that leads out of the
/// folder throws FileError.
namespace Assets {

std::filesystem::path PathOf(std::string_view name);
bool Exists(std::string_view name);
std::string Read(std::string_view name);
/// The names of the files directly in `folder` that end in `extension` (".json"), sorted and ready for Read.
std::vector<std::string> List(std::string_view folder, std::string_view extension);

} // namespace Assets
} // namespace kovar
