#include "inifile.h"

#include "diskfile.h"
#include "filelock.h"

#include <QDir>
#include <QFile>

#include <chrono>
#include <utility>

namespace {

// A write holds the lock for milliseconds. The system drops the lock of a
// program that dies, so only a program that hangs while writing keeps it longer.
constexpr int LockWaitMs = 12000;

qint64 NowNs()
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
}

// How close to the time of reading a modification time must lie for a change
// made in the same clock tick to go unnoticed by the stamp. File systems whose
// times carry only whole seconds (FAT keeps two) need a wide margin.
qint64 RacyMarginNs(const DiskFile::Stamp &stamp)
{
    return stamp.ModifiedNs % 1000000000 != 0 ? 100000000 : 2500000000;
}

} // namespace

IniFileError::IniFileError(const QString &fileName, const QString &reason)
    : std::runtime_error(
        QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(fileName), reason).toStdString())
    , File(fileName)
    , Why(reason)
{
}

QString IniFileError::Message() const
{
    return QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(File), Why);
}

struct IniFile::Private
{
    QString Path;
    Locking Lock = Locking::LockFileBeside;
    QByteArray NativePath; // for the stat of every read
    IniDocument Doc;
    DiskFile::Stamp Stamp;
    bool Loaded = false;
    // Why the file could not be read; empty when it was read or does not exist.
    QString ReadFailure;
    // Wall-clock time just before the bytes in Doc were read from (or written to) the file.
    qint64 ReadAtNs = 0;
    // Set while Update holds the writers' lock and Doc holds the file as read
    // under it: no writer can change the file then, so reads need no look at the disk.
    bool ReadUnderLock = false;

    // Makes Doc hold the file as it is now, parsing only when the bytes changed.
    const IniDocument &Refresh()
    {
        if (ReadUnderLock)
            return Doc;
        // A file that could not be read is tried again each time: its rights
        // may change without a new stamp.
        if (Loaded && ReadFailure.isEmpty()) {
            if (DiskFile::StampOf(NativePath) == Stamp && !MayHideChange())
                return Doc;
        }
        const qint64 readAt = NowNs();
        DiskFile::Stamp stamp;
        QByteArray bytes = DiskFile::ReadAll(Path, stamp, ReadFailure);
        if (!Loaded || bytes != Doc.Bytes())
            Doc.SetBytes(std::move(bytes));
        Stamp = stamp;
        ReadAtNs = readAt;
        Loaded = true;
        return Doc;
    }

    // A file modified in the same clock tick as our read can keep size, time and
    // inode; then only its bytes tell (the way version control treats "racily clean" files).
    bool MayHideChange() const
    {
        if (!Stamp.Regular)
            return false;
        const qint64 margin = RacyMarginNs(Stamp);
        return Stamp.ModifiedNs >= ReadAtNs - margin && Stamp.ModifiedNs <= ReadAtNs + margin;
    }

    // Takes the writers' lock into lock and makes Doc hold the file as it is
    // under it; throws IniFileError.
    void LockAndRead(FileLock &lock)
    {
        // Every path to the file (a link, "..", a bind mount) takes the lock
        // of the one file that is written.
        QString file;
        const QString refused = DiskFile::ResolveLinks(Path, file);
        if (!refused.isEmpty())
            throw IniFileError(Path, refused);
        const QString locked = Lock == Locking::NoLockFile ? lock.AcquireWithoutLockFile(file, LockWaitMs)
                                                           : lock.Acquire(file, LockWaitMs);
        if (!locked.isEmpty())
            throw IniFileError(Path, locked);
        Refresh();
        // Taken for empty, the file would lose everything it holds.
        if (!ReadFailure.isEmpty())
            throw IniFileError(Path, QStringLiteral("it cannot be read (%1)").arg(ReadFailure));
    }

    void Rewrite(const std::function<QByteArray(const IniDocument &)> &rewrite)
    {
        FileLock lock;
        LockAndRead(lock);
        QByteArray bytes;
        try {
            bytes = rewrite(Doc);
        } catch (const IniChangeRefused &refused) {
            throw IniFileError(Path, refused.Reason());
        }
        if (bytes == Doc.Bytes())
            return;
        Doc.SetBytes(std::move(bytes));
        try {
            Save();
        } catch (...) {
            Loaded = false; // Doc holds bytes the file does not have
            throw;
        }
    }

    void Update(const std::function<QList<IniChange>()> &decide)
    {
        FileLock lock;
        LockAndRead(lock);
        ReadUnderLock = true;
        QList<IniChange> changes;
        try {
            changes = decide();
        } catch (...) {
            ReadUnderLock = false;
            throw;
        }
        ReadUnderLock = false;
        bool changed = false;
        try {
            changed = Doc.Apply(changes);
        } catch (const IniChangeRefused &refused) {
            throw IniFileError(Path, refused.Reason());
        }
        if (!changed)
            return;
        try {
            Save();
        } catch (...) {
            Loaded = false; // Doc holds bytes the file does not have
            throw;
        }
    }

    void Save()
    {
        const qint64 writtenAt = NowNs();
        // A writer killed between making its temporary copy and the rename
        // leaves that copy behind; with the lock held no other writer is using one.
        DiskFile::RemoveLeftovers(Path);
        const QString failure = DiskFile::Replace(Path, Doc.Bytes());
        if (!failure.isEmpty())
            throw IniFileError(Path, failure);
        Stamp = DiskFile::StampOf(NativePath);
        ReadAtNs = writtenAt;
    }
};

IniFile::IniFile(const QString &fileName, Locking locking)
    : d(std::make_unique<Private>())
{
    d->Path = fileName;
    d->Lock = locking;
    d->NativePath = QFile::encodeName(fileName);
}

IniFile::~IniFile() = default;

QString IniFile::FileName() const
{
    return d->Path;
}

QString IniFile::ReadError() const
{
    d->Refresh();
    if (d->ReadFailure.isEmpty())
        return QString();
    return QStringLiteral("Cannot read %1: %2").arg(QDir::toNativeSeparators(d->Path), d->ReadFailure);
}

QString IniFile::ReadString(const QString &section, const QString &key, const QString &def) const
{
    return d->Refresh().ReadString(section, key, def);
}

int IniFile::ReadInteger(const QString &section, const QString &key, int def) const
{
    return d->Refresh().ReadInteger(section, key, def);
}

QStringList IniFile::ReadSection(const QString &section) const
{
    return d->Refresh().ReadSection(section);
}

bool IniFile::SectionExists(const QString &section) const
{
    return d->Refresh().SectionExists(section);
}

bool IniFile::ValueExists(const QString &section, const QString &key) const
{
    return d->Refresh().ValueExists(section, key);
}

void IniFile::Read(const std::function<void(const IniDocument &)> &read) const
{
    read(d->Refresh());
}

void IniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    Apply({IniChange::WriteValue(section, key, value)});
}

void IniFile::WriteInteger(const QString &section, const QString &key, qint64 value)
{
    Apply({IniChange::WriteInteger(section, key, value)});
}

void IniFile::DeleteKey(const QString &section, const QString &key)
{
    Apply({IniChange::Delete(section, key)});
}

void IniFile::EraseSection(const QString &section)
{
    Apply({IniChange::Erase(section)});
}

void IniFile::Apply(const QList<IniChange> &changes)
{
    d->Update([&changes] { return changes; });
}

void IniFile::Update(const std::function<QList<IniChange>()> &decide)
{
    d->Update(decide);
}

void IniFile::Rewrite(const std::function<QByteArray(const IniDocument &)> &rewrite)
{
    d->Rewrite(rewrite);
}

QByteArray IniFile::Encode(const QString &text) const
{
    return d->Refresh().Encode(text);
}
