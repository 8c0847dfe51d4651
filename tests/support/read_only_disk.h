#pragma once

namespace kovar {

/// While it lives, SQLite in this process meets a file system mounted read-only: a file cannot be opened for writing or
/// created, and SQLite opens what it can for reading only, as it does on such a disk. A connection opened meanwhile
/// stays read-only after the disk has become writable again; one opened before is left as it is. One at a time.
class ReadOnlyDisk {
public:
    ReadOnlyDisk();
    ReadOnlyDisk(const ReadOnlyDisk&) = delete;
    ReadOnlyDisk& operator=(const ReadOnlyDisk&) = delete;
    /// The disk is writable again.
    ~ReadOnlyDisk();
};

} // namespace kovar
