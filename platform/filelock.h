#pragma once

#include <QString>

// The writers' lock of one data file, held for as long as the object lives.
//
// The lock is a system lock (flock, LockFileEx) on the file "<file>.lock"
// beside the data file, not the data file itself, which a write replaces by
// rename. The system releases it when the holder closes the file or dies, so
// nothing is ever left locked. The lock file stays in place: deleting it would
// let a second writer lock a new file of the same name while a third still
// holds the old one. Locks belong to one open of the file, so two objects in
// one program exclude each other just as two programs do. A lock file that
// another user made and this process may only read locks just as well. A new
// lock file takes the data file's rights and group (DiskFile::MakeShared()),
// and a link in its place is followed only where DiskFile::ResolveLinks()
// would follow the data file's.
class FileLock
{
public:
    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    // Takes the lock of the data file at path, waiting up to waitMs for another
    // holder. Returns an empty text on success, else why the lock could not be
    // taken (the lock file cannot be opened, or another program keeps it).
    // An object takes one lock in its life.
    QString Acquire(const QString &path, int waitMs);
    // The same without a lock file: locks the data file itself, or its folder
    // while the file does not exist, and leaves nothing behind. A writer
    // that replaces the file by rename thereby frees the lock; the next holder
    // finds the new file and locks that. The file must be readable. Every
    // writer of one file must use the same kind of lock. Windows takes the
    // lock file all the same.
    QString AcquireWithoutLockFile(const QString &path, int waitMs);

private:
#ifdef Q_OS_WIN
    void *Handle = nullptr;
#else
    int Fd = -1;
#endif
};
