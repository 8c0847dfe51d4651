/*
 * Reads and replaces whole files through POSIX calls, moves or copies files out of the way under
 * new names, and looks up assets below the platform's assets folder. Failures become FileError
 * with the system's message, except where an error is deliberately ignored. CopyAside is built
 * from Read and WriteAtomically, and Assets::Read passes its checked path to Files::Read.
 */
#include "engine/io/files.h"

#include "engine/core/scope_exit.h"
#include "engine/scene/platform.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <array>

namespace kovar {

namespace fs = std::filesystem;

namespace {

// Tries .copy1, .copy2 and so on until one is not there. A failed check also counts as free, which
// ends the loop and leaves the error to the write or rename that follows.
fs::path FreeCopyName(const fs::path& path) {
    for (int number = 1;; ++number) {
        fs::path copy = path.string() + ".copy" + std::to_string(number);
        if (std::error_code ignored; !fs::exists(copy, ignored)) {
            return copy;
        }
    }
}

// The default argument is evaluated at the call, so errno is captured before building the message
// can change it.
[[noreturn]] void Fail(std::string_view action, const fs::path& path, int error = errno) {
    throw FileError(fmt::format("Cannot {} {}: {}", action, path.string(), std::generic_category().message(error)));
}

// write may take just a part: if 4 of 10 bytes go out, the loop goes on with the other 6. An
// interrupted call returns -1, counts as 0 bytes and is repeated.
bool WriteAll(int file, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = write(file, contents.data(), contents.size());
        if (written < 0 && errno != EINTR) {
            return false;
        }
        contents.remove_prefix(std::max<ssize_t>(written, 0));
    }
    return true;
}

} // namespace

std::string Files::Read(const fs::path& path, std::size_t sizeLimit) {
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        Fail("read", path);
    }
    const ScopeExit closeFile([&] { close(file); });

    std::string contents;
    std::array<char, 1 << 16> block;
    // 0 is the end of the file. An error is -1, which enters the loop; an interruption appends
    // nothing and reads again.
    while (const ssize_t count = read(file, block.data(), block.size())) {
        if (count < 0 && errno != EINTR) {
            Fail("read", path);
        }
        contents.append(block.data(), std::max<ssize_t>(count, 0));
        if (contents.size() > sizeLimit) {
            // A file of exactly `sizeLimit` bytes passes. EFBIG is given explicitly, as no system
            // call has failed here.
            Fail("read", path, EFBIG);
        }
    }
    return contents;
}

void Files::WriteAtomically(const fs::path& path, std::string_view contents) {
    std::error_code ignored; // a folder that could not be made fails the next step
    fs::create_directories(path.parent_path(), ignored);

    // The draft lies beside the target because rename cannot cross file systems. mkostemp replaces
    // the X's in this string, so `draft` then holds the real name.
    std::string draft = path.string() + ".XXXXXX";
    const int file = mkostemp(draft.data(), O_CLOEXEC);
    if (file < 0) {
        Fail("write", path);
    }
    const ScopeExit closeFile([&] { close(file); });
    // The order matters: the data must be on disk before the rename, or a crash could leave the
    // name on an incomplete file. Until the rename, readers see the old contents.
    if (!WriteAll(file, contents) || fsync(file) != 0 || rename(draft.c_str(), path.c_str()) != 0) {
        // Saved first, because unlink may overwrite errno.
        const int error = errno;
        unlink(draft.c_str());
        Fail("write", path, error);
    }
}

std::filesystem::path Files::CopyAside(const std::filesystem::path& path) {
    const fs::path copy = FreeCopyName(path);
    WriteAtomically(copy, Read(path));
    return copy;
}

std::filesystem::path Files::MoveAside(const std::filesystem::path& path) {
    const fs::path copy = FreeCopyName(path);
    std::error_code error;
    fs::rename(path, copy, error);
    if (error) {
        Fail("move aside", path, error.value());
    }
    return copy;
}

void Files::SetAside(const fs::path& path) {
    std::error_code ignored;
    // The name is fixed, so an earlier .damaged file is replaced. If the rename fails, the file
    // stays where it was.
    fs::rename(path, path.string() + ".damaged", ignored);
}

fs::path Assets::PathOf(std::string_view name) {
    const fs::path relative(name);
    // Compares whole path components: "a/../b" is refused, while "a..b" is an ordinary name.
    if (relative.is_absolute() || std::find(relative.begin(), relative.end(), "..") != relative.end()) {
        throw FileError(fmt::format("\"{}\" is not the name of an asset", name));
    }
    return Platform::Current().AssetsFolder / relative;
}

// False for a folder, but a name that PathOf refuses still throws.
bool Assets::Exists(std::string_view name) {
    std::error_code ignored;
    return fs::is_regular_file(PathOf(name), ignored);
}

std::string Assets::Read(std::string_view name) {
    return Files::Read(PathOf(name));
}

std::vector<std::string> Assets::List(std::string_view folder, std::string_view extension) {
    std::vector<std::string> names;
    std::error_code ignored; // a missing folder has no files
    for (const fs::directory_entry& entry : fs::directory_iterator(PathOf(folder), ignored)) {
        if (entry.is_regular_file() && entry.path().string().ends_with(extension)) {
            // The folder stays in front, so each name can be passed to Read as it is. Subfolders
            // are not searched.
            names.push_back(fs::path(folder) / entry.path().filename());
        }
    }
    // Directory order is unspecified; sorting makes the result repeatable.
    std::ranges::sort(names);
    return names;
}

} // namespace kovar
