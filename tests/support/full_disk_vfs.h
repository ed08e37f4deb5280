#pragma once

namespace vantora::test {

// A SQLite VFS around the system's default one, installed as the default for as long as
// the object lives, so that the store's own code opens its files through it. While
// setFull(true), it answers as the default VFS does on a disk without space: a write
// fails with SQLITE_FULL, and a -shm file that has to grow with SQLITE_IOERR_SHMSIZE and
// errno ENOSPC ("disk I/O error"). Otherwise it passes everything through. Connections
// opened through it must be closed before it goes.
class FullDiskVfs
{
public:
    FullDiskVfs();
    ~FullDiskVfs();
    FullDiskVfs(const FullDiskVfs &) = delete;
    FullDiskVfs &operator=(const FullDiskVfs &) = delete;

    void setFull(bool full);
};

} // namespace vantora::test
