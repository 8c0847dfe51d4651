/*
 * Makes SQLite believe the disk is read-only by swapping two entries in its table of system calls.
 * The constructor first saves the present calls and then installs replacements, which refuse
 * writing with EROFS and pass other requests on. The table belongs to the whole process, so the
 * destructor has to restore it.
 */
#include "support/read_only_disk.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace kovar {
namespace {

// SQLite's own file layer calls these through a table that may be changed, so it is its own fallback that is tried.
using OpenCall = int (*)(const char*, int, int);
using AccessCall = int (*)(const char*, int);

// Filled before the replacements go in, since these call through it. A second disk made meanwhile
// would save the replacement here, which would then call itself without end.
OpenCall systemOpen;
AccessCall systemAccess;

int OpenOnReadOnlyDisk(const char* path, int flags, int mode) {
    // O_RDONLY is zero on POSIX systems, so it cannot be tested as a bit; the access mode is
    // masked out and compared.
    if ((flags & O_ACCMODE) != O_RDONLY || (flags & (O_CREAT | O_TRUNC)) != 0) {
        errno = EROFS;
        return -1;
    }
    return systemOpen(path, flags, mode);
}

int AccessOnReadOnlyDisk(const char* path, int mode) {
    if ((mode & W_OK) != 0) {
        errno = EROFS;
        return -1;
    }
    return systemAccess(path, mode);
}

sqlite3_vfs& FileLayer() {
    // Null asks for the default layer, the one used by connections that name no other.
    sqlite3_vfs* layer = sqlite3_vfs_find(nullptr);
    if (!layer || !layer->xSetSystemCall) {
        throw std::logic_error("SQLite's file layer does not let its system calls be replaced");
    }
    return *layer;
}

void Replace(const char* name, sqlite3_syscall_ptr call) {
    sqlite3_vfs& layer = FileLayer();
    if (layer.xSetSystemCall(&layer, name, call) != SQLITE_OK) {
        throw std::logic_error(std::string("SQLite does not call ") + name + " through its table");
    }
}

} // namespace

ReadOnlyDisk::ReadOnlyDisk() {
    sqlite3_vfs& layer = FileLayer();
    systemOpen = reinterpret_cast<OpenCall>(layer.xGetSystemCall(&layer, "open"));
    systemAccess = reinterpret_cast<AccessCall>(layer.xGetSystemCall(&layer, "access"));
    Replace("open", reinterpret_cast<sqlite3_syscall_ptr>(&OpenOnReadOnlyDisk));
    Replace("access", reinterpret_cast<sqlite3_syscall_ptr>(&AccessOnReadOnlyDisk));
}

ReadOnlyDisk::~ReadOnlyDisk() {
    // Null puts back what SQLite was built with.
    sqlite3_vfs& layer = FileLayer();
    layer.xSetSystemCall(&layer, "open", nullptr);
    layer.xSetSystemCall(&layer, "access", nullptr);
}

} // namespace kovar
