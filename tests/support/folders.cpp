#include "support/folders.h"

#include <cstdlib>

namespace kovar {

namespace fs = std::filesystem;

fs::path ProgramsFolder() {
    return fs::read_symlink("/proc/self/exe").parent_path();
}

fs::path ShippedAssetsFolder() {
    return ProgramsFolder().parent_path().parent_path() / "assets";
}

TemporaryFolder::TemporaryFolder() {
    std::string name = fs::temp_directory_path() / "kovar-test-XXXXXX";
    if (!mkdtemp(name.data())) {
        throw std::system_error(errno, std::generic_category(), name);
    }
    _path = name;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    fs::remove_all(_path, ignored);
}

} // namespace kovar
