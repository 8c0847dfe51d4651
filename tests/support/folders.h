#pragma once

#include <filesystem>

namespace kovar {

/// The build folder that the running test program is in, beside `kovar` and the other programs.
std::filesystem::path ProgramsFolder();
/// The shipped assets.
std::filesystem::path ShippedAssetsFolder();

/// A new empty folder, removed with all that is in it.
class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

} // namespace kovar
