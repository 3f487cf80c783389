// A disk that fills up on cue: an SQLite file system over the default one that counts every write
// to every file (the store and its journal) and answers the chosen one as a full disk does: half the
// bytes land, and SQLITE_FULL. Either that one write fails and the disk has room again after it, or
// every write from it on fails, as a disk that stays full. While installed it is the default file
// system, so the store opens through it unchanged.
#pragma once

#include <sqlite3.h>

#include <cstring>

namespace hh::test {

class FullDiskVfs {
  public:
    FullDiskVfs() {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "hh-full-disk";
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &FullDiskVfs::open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FullDiskVfs() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
    }
    FullDiskVfs(const FullDiskVfs&) = delete;
    FullDiskVfs& operator=(const FullDiskVfs&) = delete;

    /// Starts counting writes from 0; write number `n` (1 for the first) fails, and with
    /// `staysFull` every later one too. 0 fails nothing.
    void failWrite(long n, bool staysFull) {
        writes_ = 0;
        failAt_ = n;
        staysFull_ = staysFull;
    }
    /// Writes asked for since the last failWrite, failed ones included.
    long writes() const { return writes_; }

  private:
    struct File {
        sqlite3_file base;
        FullDiskVfs* disk;
        sqlite3_file* real;  // the default file system's file, stored right after this struct
    };

    static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        auto* disk = static_cast<FullDiskVfs*>(vfs->pAppData);
        auto* mine = reinterpret_cast<File*>(file);
        mine->disk = disk;
        mine->real = reinterpret_cast<sqlite3_file*>(mine + 1);
        mine->base.pMethods = nullptr;
        const int rc = disk->real_->xOpen(disk->real_, name, mine->real, flags, outFlags);
        if (mine->real->pMethods != nullptr) {
            mine->base.pMethods = &kMethods;
        }
        return rc;
    }

    static int write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
        FullDiskVfs& disk = *reinterpret_cast<File*>(f)->disk;
        const long n = ++disk.writes_;
        if (disk.failAt_ > 0 && (n == disk.failAt_ || (disk.staysFull_ && n > disk.failAt_))) {
            real(f)->pMethods->xWrite(real(f), data, amount / 2, offset);
            return SQLITE_FULL;
        }
        return real(f)->pMethods->xWrite(real(f), data, amount, offset);
    }

    static int close(sqlite3_file* f) {
        const int rc = real(f)->pMethods->xClose(real(f));
        f->pMethods = nullptr;
        return rc;
    }
    static int read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
        return real(f)->pMethods->xRead(real(f), data, amount, offset);
    }
    static int truncate(sqlite3_file* f, sqlite3_int64 size) {
        return real(f)->pMethods->xTruncate(real(f), size);
    }
    static int sync(sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); }
    static int fileSize(sqlite3_file* f, sqlite3_int64* size) {
        return real(f)->pMethods->xFileSize(real(f), size);
    }
    static int lock(sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); }
    static int unlock(sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); }
    static int checkReservedLock(sqlite3_file* f, int* out) {
        return real(f)->pMethods->xCheckReservedLock(real(f), out);
    }
    static int fileControl(sqlite3_file* f, int op, void* arg) {
        return real(f)->pMethods->xFileControl(real(f), op, arg);
    }
    static int sectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
    static int deviceCharacteristics(sqlite3_file* f) {
        return real(f)->pMethods->xDeviceCharacteristics(real(f));
    }

    // Version 1: no shared memory (the store keeps the rollback journal) and no memory mapping.
    static constexpr sqlite3_io_methods kMethods = {1,
                                                    &close,
                                                    &read,
                                                    &write,
                                                    &truncate,
                                                    &sync,
                                                    &fileSize,
                                                    &lock,
                                                    &unlock,
                                                    &checkReservedLock,
                                                    &fileControl,
                                                    &sectorSize,
                                                    &deviceCharacteristics,
                                                    nullptr,
                                                    nullptr,
                                                    nullptr,
                                                    nullptr,
                                                    nullptr,
                                                    nullptr};

    sqlite3_vfs* real_;
    sqlite3_vfs vfs_;
    long writes_ = 0;
    long failAt_ = 0;
    bool staysFull_ = false;
};

}  // namespace hh::test
