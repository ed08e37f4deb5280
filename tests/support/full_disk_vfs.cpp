/*
 * Puts a thin layer between SQLite and the system's VFS that can pretend the disk is full. Opening
 * a file places a small wrapper in SQLite's memory with the system's file behind it, and each file
 * method then forwards to that inner file. Just writeFile() and mapShared() look at the shared
 * g_full flag; the rest forward whatever its value. SQLite calls plain functions, so the state is
 * global and one FullDiskVfs may live at a time: a second would find g_vfs as the default and
 * forward to itself.
 */
#include "support/full_disk_vfs.h"

#include <sqlite3.h>

#include <atomic>
#include <cerrno>

namespace vantora::test {

namespace {

sqlite3_vfs *g_system = nullptr;
sqlite3_vfs g_vfs;
sqlite3_io_methods g_methods;
// Atomic because a test may switch it while connections on other threads are writing.
std::atomic<bool> g_full{false};

// The system's file follows ours in the memory SQLite gives for a file.
struct File
{
    // Must stay the first member: SQLite passes a sqlite3_file pointer, which systemFile() casts
    // back to File.
    sqlite3_file base;
    sqlite3_file *system;
};

sqlite3_file *systemFile(sqlite3_file *file)
{
    return reinterpret_cast<File *>(file)->system;
}

const sqlite3_io_methods &systemMethods(sqlite3_file *file)
{
    return *systemFile(file)->pMethods;
}

int closeFile(sqlite3_file *file)
{
    // Frees nothing, since the memory of both files belongs to SQLite.
    return systemMethods(file).xClose(systemFile(file));
}

int readFile(sqlite3_file *file, void *buffer, int amount, sqlite3_int64 offset)
{
    return systemMethods(file).xRead(systemFile(file), buffer, amount, offset);
}

int writeFile(sqlite3_file *file, const void *buffer, int amount, sqlite3_int64 offset)
{
    // Refuses the whole write, even one that would only overwrite existing bytes, and leaves the
    // file untouched.
    if (g_full) {
        errno = ENOSPC;
        return SQLITE_FULL;
    }
    return systemMethods(file).xWrite(systemFile(file), buffer, amount, offset);
}

int truncateFile(sqlite3_file *file, sqlite3_int64 size)
{
    return systemMethods(file).xTruncate(systemFile(file), size);
}

int syncFile(sqlite3_file *file, int flags)
{
    return systemMethods(file).xSync(systemFile(file), flags);
}

int fileSize(sqlite3_file *file, sqlite3_int64 *size)
{
    return systemMethods(file).xFileSize(systemFile(file), size);
}

int lockFile(sqlite3_file *file, int level)
{
    return systemMethods(file).xLock(systemFile(file), level);
}

int unlockFile(sqlite3_file *file, int level)
{
    return systemMethods(file).xUnlock(systemFile(file), level);
}

int checkReservedLock(sqlite3_file *file, int *result)
{
    return systemMethods(file).xCheckReservedLock(systemFile(file), result);
}

int fileControl(sqlite3_file *file, int operation, void *argument)
{
    return systemMethods(file).xFileControl(systemFile(file), operation, argument);
}

int sectorSize(sqlite3_file *file)
{
    return systemMethods(file).xSectorSize(systemFile(file));
}

int deviceCharacteristics(sqlite3_file *file)
{
    return systemMethods(file).xDeviceCharacteristics(systemFile(file));
}

// The system's VFS writes to a -shm file to make it grow; a region it has already is
// mapped without writing.
int mapShared(sqlite3_file *file, int region, int size, int extend, void volatile **mapped)
{
    if (g_full && extend) {
        // With extend 0 the system maps a region that exists, but answers SQLITE_OK and a null
        // pointer for one that does not. If region 0 is there and region 1 is not, the first is
        // mapped as usual and the second ends in the error below.
        const int rc = systemMethods(file).xShmMap(systemFile(file), region, size, 0, mapped);
        if (rc != SQLITE_OK || *mapped)
            return rc;
        errno = ENOSPC;
        return SQLITE_IOERR_SHMSIZE;
    }
    return systemMethods(file).xShmMap(systemFile(file), region, size, extend, mapped);
}

int lockShared(sqlite3_file *file, int offset, int count, int flags)
{
    return systemMethods(file).xShmLock(systemFile(file), offset, count, flags);
}

void sharedBarrier(sqlite3_file *file)
{
    systemMethods(file).xShmBarrier(systemFile(file));
}

int unmapShared(sqlite3_file *file, int deleteFlag)
{
    return systemMethods(file).xShmUnmap(systemFile(file), deleteFlag);
}

int fetch(sqlite3_file *file, sqlite3_int64 offset, int amount, void **pages)
{
    return systemMethods(file).xFetch(systemFile(file), offset, amount, pages);
}

int unfetch(sqlite3_file *file, sqlite3_int64 offset, void *pages)
{
    return systemMethods(file).xUnfetch(systemFile(file), offset, pages);
}

int openFile(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *file, int flags, int *outFlags)
{
    File *wrapper = reinterpret_cast<File *>(file);
    // The first byte after the wrapper. With 8-byte pointers File takes 16 bytes, so the system's
    // file starts at offset 16.
    wrapper->system = reinterpret_cast<sqlite3_file *>(wrapper + 1);
    // Cleared first, so that a non-null value after xOpen shows that the system set it.
    wrapper->system->pMethods = nullptr;
    const int rc = g_system->xOpen(g_system, name, wrapper->system, flags, outFlags);
    // SQLite reads the version to decide whether the shared memory and fetch methods may be
    // called, so ours must not promise more than the system's file has.
    if (wrapper->system->pMethods)
        g_methods.iVersion = wrapper->system->pMethods->iVersion;
    // SQLite calls xClose whenever pMethods is set, even after a failed open, so ours is set
    // exactly when the system's is.
    wrapper->base.pMethods = wrapper->system->pMethods ? &g_methods : nullptr;
    return rc;
}

int deleteFile(sqlite3_vfs *, const char *name, int syncFolder)
{
    return g_system->xDelete(g_system, name, syncFolder);
}

int accessFile(sqlite3_vfs *, const char *name, int flags, int *result)
{
    return g_system->xAccess(g_system, name, flags, result);
}

int fullPathname(sqlite3_vfs *, const char *name, int size, char *out)
{
    return g_system->xFullPathname(g_system, name, size, out);
}

int randomness(sqlite3_vfs *, int size, char *out)
{
    return g_system->xRandomness(g_system, size, out);
}

int sleepFor(sqlite3_vfs *, int microseconds)
{
    return g_system->xSleep(g_system, microseconds);
}

int currentTime(sqlite3_vfs *, double *now)
{
    return g_system->xCurrentTime(g_system, now);
}

int lastError(sqlite3_vfs *, int size, char *out)
{
    return g_system->xGetLastError(g_system, size, out);
}

int currentTimeInt64(sqlite3_vfs *, sqlite3_int64 *now)
{
    return g_system->xCurrentTimeInt64(g_system, now);
}

} // namespace

FullDiskVfs::FullDiskVfs()
{
    // Has to come before the registration below, after which the default would be g_vfs itself.
    g_system = sqlite3_vfs_find(nullptr);
    g_methods = sqlite3_io_methods{3, closeFile, readFile, writeFile, truncateFile, syncFile, fileSize, lockFile,
                                   unlockFile, checkReservedLock, fileControl, sectorSize, deviceCharacteristics,
                                   mapShared, lockShared, sharedBarrier, unmapShared, fetch, unfetch};
    g_vfs = sqlite3_vfs{};
    // Version 2 is the first with xCurrentTimeInt64; the system call methods of version 3 are not
    // offered.
    g_vfs.iVersion = 2;
    // SQLite allocates this much per file, so it must cover the wrapper and the system's file
    // behind it.
    g_vfs.szOsFile = int(sizeof(File)) + g_system->szOsFile;
    g_vfs.mxPathname = g_system->mxPathname;
    g_vfs.zName = "vantora-test-full-disk";
    g_vfs.xOpen = openFile;
    g_vfs.xDelete = deleteFile;
    g_vfs.xAccess = accessFile;
    g_vfs.xFullPathname = fullPathname;
    g_vfs.xRandomness = randomness;
    g_vfs.xSleep = sleepFor;
    g_vfs.xCurrentTime = currentTime;
    g_vfs.xGetLastError = lastError;
    g_vfs.xCurrentTimeInt64 = currentTimeInt64;
    // The 1 makes it the default, used by connections that name no VFS.
    sqlite3_vfs_register(&g_vfs, 1);
}

FullDiskVfs::~FullDiskVfs()
{
    // The flag is global and would otherwise still be set for the next object.
    g_full = false;
    // Makes the system's VFS the default again explicitly, rather than leaving the choice to
    // SQLite when ours is removed.
    sqlite3_vfs_register(g_system, 1);
    sqlite3_vfs_unregister(&g_vfs);
}

void FullDiskVfs::setFull(bool full)
{
    // Takes effect from the next call, also for files that are already open.
    g_full = full;
}

} // namespace vantora::test
