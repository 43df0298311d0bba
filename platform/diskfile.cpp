#include "diskfile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <io.h>
#include <qt_windows.h>
#endif

namespace {

constexpr int SuffixLength = 6;
const QLatin1String TempMarker(".~");

bool IsAlphanumeric(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

bool IsSuffix(QStringView text)
{
    return text.size() == SuffixLength && std::all_of(text.begin(), text.end(), IsAlphanumeric);
}

QString RandomSuffix()
{
    static const char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString suffix;
    for (int i = 0; i < SuffixLength; ++i)
        suffix += QLatin1Char(Letters[QRandomGenerator::global()->bounded(int(sizeof Letters - 1))]);
    return suffix;
}

#ifdef Q_OS_UNIX
QString ErrorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Why a file of this type is neither read nor replaced.
QString NotRegular(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("it is a folder, not a file");
    if (S_ISFIFO(mode))
        return QStringLiteral("it is a pipe (FIFO), not a regular file");
    if (S_ISSOCK(mode))
        return QStringLiteral("it is a socket, not a regular file");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("it is a device, not a regular file");
    return QStringLiteral("it is not a regular file");
}

// Whether the link (lstat'ed as link) in folder may be followed to next: no
// one but the folder's owner may have put it there, or it belongs to the
// owner of what it points to. Otherwise a member of a shared folder could
// send another user's writes into a file of that user's.
bool MayFollow(const struct stat &link, const QString &folder, const QString &next)
{
    struct stat place;
    if (::stat(QFile::encodeName(folder).constData(), &place) != 0)
        return false;
    if ((place.st_mode & (S_IWGRP | S_IWOTH)) == 0)
        return true;
    struct stat to;
    return ::lstat(QFile::encodeName(next).constData(), &to) == 0 && to.st_uid == link.st_uid;
}

void SyncFolder(const QByteArray &file)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(file)).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    // Some file systems refuse fsync on a folder; the rename is then as safe as they allow.
    ::fsync(fd);
    ::close(fd);
}

// Gives the new file the group, rights and owner of the file it replaces.
// Only the rights must succeed: a process may not hand a file to another user,
// and may keep the group only when it belongs to it.
bool TakeOverAttributes(int fd, const struct stat &old)
{
    if (old.st_gid != ::getegid() && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
        // Not a member of that group: the file keeps ours.
    }
    if (::fchmod(fd, old.st_mode & 07777) != 0)
        return false;
    if (old.st_uid != ::geteuid() && ::fchown(fd, old.st_uid, static_cast<gid_t>(-1)) != 0) {
        // Only a privileged process may give the file back to its owner.
    }
    return true;
}

QString ReplaceFile(const QString &target, const QByteArray &bytes)
{
    const QByteArray nativeTarget = QFile::encodeName(target);
    struct stat old;
    const bool replacing = ::lstat(nativeTarget.constData(), &old) == 0;
    if (replacing && !S_ISREG(old.st_mode))
        return NotRegular(old.st_mode);
    // A rename asks only the folder: without this, anyone who may write the
    // folder would replace a file that the system does not let them write.
    // access() judges as the system does (owner, group, others, ACLs) under
    // the real ids.
    if (replacing && ::access(nativeTarget.constData(), W_OK) != 0)
        return QStringLiteral("this user may not write it (%1)").arg(ErrorText(errno));

    QByteArray temp;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        temp = nativeTarget + TempMarker.latin1() + RandomSuffix().toLatin1();
        // 0666 less the umask, as for any new file; an existing file's rights follow.
        fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd < 0 && (errno != EEXIST || attempt == 100))
            return ErrorText(errno);
    }
    const auto fail = [&](int error) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(temp.constData());
        return ErrorText(error);
    };

    if (replacing && !TakeOverAttributes(fd, old))
        return fail(errno);
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(std::min<qsizetype>(left, 1 << 20)));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        if (written == 0)
            return fail(EIO);
        data += written;
        left -= written;
    }
    // A file system may accept the bytes into its cache and find out only now
    // that it has no room for them.
    if (::fsync(fd) != 0)
        return fail(errno);
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0)
        return fail(errno);
    if (::rename(temp.constData(), nativeTarget.constData()) != 0)
        return fail(errno);
    SyncFolder(nativeTarget);
    return QString();
}
#endif

#ifdef Q_OS_WIN
QString ReplaceFile(const QString &target, const QByteArray &bytes)
{
    QString temp;
    QFile file;
    for (int attempt = 0;; ++attempt) {
        temp = target + TempMarker + RandomSuffix();
        file.setFileName(temp);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            break;
        if (!QFile::exists(temp) || attempt == 100)
            return file.errorString();
    }
    const auto fail = [&](const QString &reason) {
        file.close();
        QFile::remove(temp);
        return reason;
    };
    if (file.write(bytes) != bytes.size())
        return fail(file.errorString());
    if (!FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()))))
        return fail(QStringLiteral("the file could not be flushed to the disk"));
    file.close();
    if (file.error() != QFileDevice::NoError)
        return fail(file.errorString());

    const std::wstring from = QDir::toNativeSeparators(temp).toStdWString();
    const std::wstring to = QDir::toNativeSeparators(target).toStdWString();
    // The rename fails for a moment while another program has the file open
    // (a virus scanner, say); try again briefly before giving up.
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (attempt > 0)
            QThread::msleep(50);
        // ReplaceFileW keeps the old file's security settings and attributes.
        const bool done = QFile::exists(target)
            ? ReplaceFileW(to.c_str(), from.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
            : MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
        if (done)
            return QString();
    }
    return fail(QStringLiteral("the new file could not take the place of the old one"));
}
#endif

// True for a temporary file that an earlier version of the writer left: six
// random letters or digits after the name, and rights for its owner only. A
// suffix of small letters alone could be a word ("backup"), so it is left
// alone; a random suffix is that only once in two hundred times.
#ifdef Q_OS_UNIX
bool IsEarlierLeftover(const struct stat &status, QStringView suffix)
{
    const bool random = std::any_of(suffix.begin(), suffix.end(), [](QChar c) { return !c.isLower(); });
    if (!IsSuffix(suffix) || !random)
        return false;
    return S_ISREG(status.st_mode) && (status.st_mode & 07777) == 0600 && status.st_uid == ::geteuid();
}
#else
bool IsEarlierLeftover(QStringView)
{
    return false;
}
#endif

} // namespace

namespace DiskFile {

#ifdef Q_OS_UNIX
static Stamp StampFrom(const struct stat &info)
{
    Stamp stamp;
    stamp.Exists = true;
    stamp.Regular = S_ISREG(info.st_mode);
    stamp.Size = info.st_size;
#ifdef Q_OS_DARWIN
    stamp.ModifiedNs = qint64(info.st_mtimespec.tv_sec) * 1000000000 + info.st_mtimespec.tv_nsec;
#else
    stamp.ModifiedNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
#endif
    stamp.Inode = info.st_ino;
    stamp.Device = info.st_dev;
    return stamp;
}

QString ResolveLinks(const QString &path, QString &file)
{
    file.clear();
    QString current = path;
    // The system's own limit for a chain of links.
    for (int depth = 0; depth <= 40; ++depth) {
        const QByteArray native = QFile::encodeName(current);
        struct stat link;
        if (::lstat(native.constData(), &link) != 0 || !S_ISLNK(link.st_mode)) {
            file = current;
            return QString();
        }
        QByteArray target(qMax<qsizetype>(link.st_size, 255) + 1, Qt::Uninitialized);
        const ssize_t length = ::readlink(native.constData(), target.data(), static_cast<size_t>(target.size()));
        if (length < 0 || length >= target.size())
            return ErrorText(length < 0 ? errno : ENAMETOOLONG);
        target.truncate(length);
        const QString folder = QFileInfo(current).absolutePath();
        QString next = QFile::decodeName(target);
        if (QFileInfo(next).isRelative())
            next = folder + QLatin1Char('/') + next;
        if (!MayFollow(link, folder, next))
            return QStringLiteral("it is a link in a folder that other users may write, to a file of "
                                  "another owner (%1); it is not followed")
                .arg(QDir::toNativeSeparators(next));
        current = next;
    }
    return ErrorText(ELOOP);
}

Stamp StampOf(const QByteArray &nativePath)
{
    struct stat info;
    if (::stat(nativePath.constData(), &info) != 0)
        return Stamp();
    return StampFrom(info);
}

Stamp StampOf(const QString &path)
{
    return StampOf(QFile::encodeName(path));
}

QByteArray ReadAll(const QString &path, Stamp &stamp, QString &failure)
{
    stamp = Stamp();
    QString file;
    failure = ResolveLinks(path, file);
    if (!failure.isEmpty())
        return QByteArray();
    // O_NONBLOCK: opening a FIFO placed under the file's name must not wait
    // for a writer. O_NOFOLLOW: a link put in its place since it was resolved
    // is not followed.
    const int fd
        = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW);
    if (fd < 0) {
        const int error = errno;
        stamp = StampOf(file);
        if ((error != ENOENT && error != ENOTDIR) || stamp.Exists)
            failure = ErrorText(error);
        return QByteArray();
    }
    struct stat info;
    if (::fstat(fd, &info) != 0) {
        failure = ErrorText(errno);
        ::close(fd);
        return QByteArray();
    }
    stamp = StampFrom(info);
    if (!stamp.Regular) {
        failure = NotRegular(info.st_mode);
        ::close(fd);
        return QByteArray();
    }
    QByteArray bytes(stamp.Size, Qt::Uninitialized);
    qsizetype filled = 0;
    for (;;) {
        ssize_t got;
        if (filled == bytes.size()) {
            // At the size the file had: a small probe tells its end from
            // growth while it was being read, and the buffer stays the
            // file's size (it is kept as long as the file is).
            char probe[4096];
            got = ::read(fd, probe, sizeof probe);
            if (got > 0)
                bytes.append(probe, got);
        } else {
            got = ::read(fd, bytes.data() + filled, static_cast<size_t>(bytes.size() - filled));
        }
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            failure = ErrorText(errno);
            bytes.clear();
            break;
        }
        if (got == 0)
            break;
        filled += got;
    }
    if (failure.isEmpty())
        bytes.resize(filled);
    ::close(fd);
    return bytes;
}

#else
Stamp StampOf(const QString &path)
{
    const QFileInfo info(path);
    Stamp stamp;
    if (!info.exists())
        return stamp;
    stamp.Exists = true;
    stamp.Regular = info.isFile();
    stamp.Size = info.size();
    stamp.ModifiedNs = info.lastModified().toMSecsSinceEpoch() * 1000000;
    return stamp;
}

Stamp StampOf(const QByteArray &nativePath)
{
    return StampOf(QFile::decodeName(nativePath));
}

QString ResolveLinks(const QString &path, QString &file)
{
    file = path;
    return QString();
}

QByteArray ReadAll(const QString &path, Stamp &stamp, QString &failure)
{
    failure.clear();
    stamp = StampOf(path);
    if (!stamp.Exists)
        return QByteArray();
    if (!stamp.Regular) {
        failure = QStringLiteral("it is not a regular file");
        return QByteArray();
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        failure = file.errorString();
        return QByteArray();
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        failure = file.errorString();
        return QByteArray();
    }
    return bytes;
}
#endif

QString Replace(const QString &path, const QByteArray &bytes)
{
    QString file;
    const QString refused = ResolveLinks(path, file);
    return refused.isEmpty() ? ReplaceFile(file, bytes) : refused;
}

#ifdef Q_OS_UNIX
QString MakeShared(const QString &path, const QString &model)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat like;
    const bool hasModel = !model.isEmpty() && ::stat(QFile::encodeName(model).constData(), &like) == 0;
    struct stat now;
    if (::lstat(native.constData(), &now) == 0) {
        if (!S_ISREG(now.st_mode))
            return NotRegular(now.st_mode);
        const mode_t wanted = now.st_mode | (hasModel ? like.st_mode & 0666 : 0);
        if (now.st_uid == ::geteuid() && (now.st_mode & 07777) != (wanted & 07777)) {
            // Only widened: a failure leaves the file as usable as it was.
            ::chmod(native.constData(), wanted & 07777);
        }
        return QString();
    }
    if (errno != ENOENT)
        return ErrorText(errno);
    // Made under another name and linked into place with its rights set, so
    // that no one finds it with the umask's rights in between. Without a
    // model, 0666 less the umask, as for any new file.
    const mode_t first = hasModel ? 0600 : 0666;
    QByteArray temp;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        temp = native + TempMarker.latin1() + RandomSuffix().toLatin1();
        fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, first);
        if (fd < 0 && (errno != EEXIST || attempt == 100))
            return ErrorText(errno);
    }
    if (hasModel) {
        if (like.st_gid != ::getegid() && ::fchown(fd, static_cast<uid_t>(-1), like.st_gid) != 0) {
            // Not a member of that group: the file keeps ours.
        }
        ::fchmod(fd, like.st_mode & 0666);
    }
    ::close(fd);
    const int error = ::link(temp.constData(), native.constData()) == 0 ? 0 : errno;
    ::unlink(temp.constData());
    if (error == EEXIST)
        return QString(); // another writer made it first
    if (error == EPERM || error == ENOTSUP || error == EOPNOTSUPP) {
        // A file system without hard links: made in place, its rights set at once.
        fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW, first);
        if (fd < 0)
            return errno == EEXIST ? QString() : ErrorText(errno);
        if (hasModel)
            ::fchmod(fd, like.st_mode & 0666);
        ::close(fd);
        return QString();
    }
    return error == 0 ? QString() : ErrorText(error);
}
#else
QString MakeShared(const QString &, const QString &)
{
    return QString();
}
#endif

void ReportFileSizeLimit()
{
#ifdef Q_OS_UNIX
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

void RemoveLeftovers(const QString &path)
{
    QString file;
    if (!ResolveLinks(path, file).isEmpty())
        return;
    const QFileInfo target(file);
    const QString prefix = target.fileName() + QLatin1Char('.');
#ifdef Q_OS_UNIX
    // Runs on every write: the names are matched as bytes, and only the few
    // that match are looked at further.
    const QByteArray folder = QFile::encodeName(target.absolutePath());
    const QByteArray nativePrefix = QFile::encodeName(prefix);
    DIR *entries = ::opendir(folder.constData());
    if (!entries)
        return;
    while (const dirent *entry = ::readdir(entries)) {
        const QByteArrayView name(entry->d_name);
        if (!name.startsWith(nativePrefix) || entry->d_type == DT_DIR)
            continue;
        const QString rest = QFile::decodeName(name.sliced(nativePrefix.size()).toByteArray());
        const bool oursByName = rest.startsWith(u'~') && IsSuffix(QStringView(rest).mid(1));
        if (!oursByName && !IsSuffix(rest))
            continue; // the lock file, say
        const QByteArray entryPath = folder + '/' + QByteArray(entry->d_name);
        struct stat status;
        if (::lstat(entryPath.constData(), &status) != 0 || S_ISDIR(status.st_mode))
            continue;
        const bool ours = oursByName && !S_ISLNK(status.st_mode);
        if (ours || IsEarlierLeftover(status, rest))
            ::unlink(entryPath.constData());
    }
    ::closedir(entries);
#else
    QDirIterator entries(target.absolutePath(), QDir::Files | QDir::Hidden | QDir::System);
    while (entries.hasNext()) {
        entries.next();
        const QFileInfo entry = entries.fileInfo();
        const QString name = entry.fileName();
        if (!name.startsWith(prefix))
            continue;
        const QStringView rest = QStringView(name).mid(prefix.size());
        const bool ours = rest.startsWith(u'~') && IsSuffix(rest.mid(1)) && !entry.isSymLink();
        if (ours || IsEarlierLeftover(rest))
            QFile::remove(entry.filePath());
    }
#endif
}

} // namespace DiskFile
