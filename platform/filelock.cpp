#include "filelock.h"

#include "diskfile.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

namespace {

// Waits between attempts start short, since the holder is usually done within
// a few milliseconds, and stay short so that a freed lock is seen soon.
constexpr int LongestLockPauseMs = 10;

// Why the lock file of the data file at path could not be opened, for the
// error; reason is the system's word for it, such as that no space (or no free
// inode) is left for a new file.
QString LockFileFailure(const QString &path, bool denied, const QString &reason)
{
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (!folder.isDir())
        return QStringLiteral("its folder does not exist");
    if (denied && !folder.isWritable())
        return QStringLiteral("its folder cannot be written");
    return QStringLiteral("its lock file %1 cannot be opened (%2)")
        .arg(QDir::toNativeSeparators(path + QStringLiteral(".lock")), reason);
}

} // namespace

#ifdef Q_OS_WIN
QString FileLock::Acquire(const QString &path, int waitMs)
{
    const std::wstring name = QDir::toNativeSeparators(path + QStringLiteral(".lock")).toStdWString();
    const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    HANDLE handle = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, share, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const bool denied = GetLastError() == ERROR_ACCESS_DENIED;
        if (denied)
            handle = CreateFileW(name.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                 nullptr);
        if (handle == INVALID_HANDLE_VALUE)
            return LockFileFailure(path, denied, QStringLiteral("error %1").arg(GetLastError()));
    }
    const QDeadlineTimer deadline(waitMs);
    int pauseMs = 1;
    for (;;) {
        OVERLAPPED at = {};
        if (LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
            Handle = handle;
            return QString();
        }
        const DWORD error = GetLastError();
        if (error != ERROR_LOCK_VIOLATION || deadline.hasExpired()) {
            CloseHandle(handle);
            return error == ERROR_LOCK_VIOLATION ? QStringLiteral("another program keeps it locked")
                                                 : LockFileFailure(path, false, QStringLiteral("error %1").arg(error));
        }
        QThread::msleep(static_cast<unsigned long>(pauseMs));
        pauseMs = std::min(pauseMs * 2, LongestLockPauseMs);
    }
}

QString FileLock::AcquireWithoutLockFile(const QString &path, int waitMs)
{
    return Acquire(path, waitMs);
}

FileLock::~FileLock()
{
    if (!Handle)
        return;
    OVERLAPPED at = {};
    UnlockFileEx(Handle, 0, 1, 0, &at);
    CloseHandle(Handle);
}
#else
namespace {

QString ErrorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Takes the lock of the open file fd, waiting until deadline. Returns 0 or
// the error (EWOULDBLOCK when another keeps it past the deadline).
int LockOpenFile(int fd, const QDeadlineTimer &deadline)
{
    int pauseMs = 1;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EINTR)
            continue;
        if (error != EWOULDBLOCK || deadline.hasExpired())
            return error;
        QThread::msleep(static_cast<unsigned long>(pauseMs));
        pauseMs = std::min(pauseMs * 2, LongestLockPauseMs);
    }
    return 0;
}

} // namespace

QString FileLock::Acquire(const QString &path, int waitMs)
{
    // A link in the lock file's place is followed only where the data file's
    // would be: opening it would make a file wherever it points.
    QString lockFile;
    const QString refused = DiskFile::ResolveLinks(path + QStringLiteral(".lock"), lockFile);
    if (!refused.isEmpty())
        return LockFileFailure(path, false, refused);
    // Made with the data file's rights, so that the members of a group who
    // share the data file share its lock whatever the umask of its maker.
    const QString notMade = DiskFile::MakeShared(lockFile, path);
    const QByteArray name = QFile::encodeName(lockFile);
    int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
    if (fd < 0 && errno == ENOENT && !notMade.isEmpty())
        return LockFileFailure(path, true, notMade);
    if (fd < 0) {
        const int error = errno;
        const bool denied = error == EACCES || error == EPERM || error == EROFS;
        // flock needs no write access, so a lock file that another user made
        // (0644 under the usual umask) in a shared folder locks just as well.
        if (denied)
            fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
        if (fd < 0)
            return LockFileFailure(path, denied, ErrorText(error));
    }
    const int error = LockOpenFile(fd, QDeadlineTimer(waitMs));
    if (error != 0) {
        ::close(fd);
        return error == EWOULDBLOCK ? QStringLiteral("another program keeps it locked")
                                    : LockFileFailure(path, false, ErrorText(error));
    }
    Fd = fd;
    return QString();
}

QString FileLock::AcquireWithoutLockFile(const QString &path, int waitMs)
{
    const QByteArray file = QFile::encodeName(path);
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const QDeadlineTimer deadline(waitMs);
    for (;;) {
        // O_NONBLOCK: a pipe in the file's place must not hold the writer up.
        int fd = ::open(file.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW);
        const bool missing = fd < 0 && errno == ENOENT;
        if (missing)
            fd = ::open(folder.constData(), O_RDONLY | O_CLOEXEC | O_DIRECTORY);
        if (fd < 0) {
            return missing ? QStringLiteral("its folder cannot be opened to lock it (%1)").arg(ErrorText(errno))
                           : QStringLiteral("it cannot be opened to lock it (%1)").arg(ErrorText(errno));
        }
        const int error = LockOpenFile(fd, deadline);
        if (error != 0) {
            ::close(fd);
            return error == EWOULDBLOCK ? QStringLiteral("another program keeps it locked")
                                        : QStringLiteral("it cannot be locked (%1)").arg(ErrorText(error));
        }
        // The holder before us may have made the file, or put a new one in its
        // place: then this lock guards nothing, and the new file is locked.
        struct stat locked;
        struct stat now;
        const bool exists = ::lstat(file.constData(), &now) == 0;
        const bool current = missing
            ? !exists
            : exists && ::fstat(fd, &locked) == 0 && locked.st_dev == now.st_dev && locked.st_ino == now.st_ino;
        if (current) {
            Fd = fd;
            return QString();
        }
        ::close(fd);
        if (deadline.hasExpired())
            return QStringLiteral("another program keeps it locked");
    }
}

FileLock::~FileLock()
{
    if (Fd >= 0)
        ::close(Fd); // releases the lock
}
#endif
