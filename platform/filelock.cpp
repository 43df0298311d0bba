#include "filelock.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

namespace {

// Waits between attempts start short, since the holder is usually done within
// a few milliseconds, and stay short so that a freed lock is seen soon.
constexpr int LongestLockPauseMs = 10;

// Why the lock file of the data file at path could not be opened, for the error.
QString LockFileFailure(const QString &path, bool denied)
{
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (!folder.isDir())
        return QStringLiteral("its folder does not exist");
    if (denied && !folder.isWritable())
        return QStringLiteral("its folder cannot be written");
    return QStringLiteral("its lock file %1 cannot be opened")
        .arg(QDir::toNativeSeparators(path + QStringLiteral(".lock")));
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
            return LockFileFailure(path, denied);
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
                                                 : LockFileFailure(path, false);
        }
        QThread::msleep(static_cast<unsigned long>(pauseMs));
        pauseMs = std::min(pauseMs * 2, LongestLockPauseMs);
    }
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
QString FileLock::Acquire(const QString &path, int waitMs)
{
    const QByteArray name = QFile::encodeName(path + QStringLiteral(".lock"));
    // 0666 less the umask, as for any new file; the data file has its own rights.
    int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) {
        const bool denied = errno == EACCES || errno == EPERM || errno == EROFS;
        // flock needs no write access, so a lock file that another user made
        // (0644 under the usual umask) in a shared folder locks just as well.
        if (denied)
            fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
        if (fd < 0)
            return LockFileFailure(path, denied);
    }
    const QDeadlineTimer deadline(waitMs);
    int pauseMs = 1;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EINTR)
            continue;
        if (error != EWOULDBLOCK || deadline.hasExpired()) {
            ::close(fd);
            return error == EWOULDBLOCK ? QStringLiteral("another program keeps it locked")
                                        : LockFileFailure(path, false);
        }
        QThread::msleep(static_cast<unsigned long>(pauseMs));
        pauseMs = std::min(pauseMs * 2, LongestLockPauseMs);
    }
    Fd = fd;
    return QString();
}

FileLock::~FileLock()
{
    if (Fd >= 0)
        ::close(Fd); // releases the lock
}
#endif
