#pragma once

// What the benchmark programs share: synthetic player files, the plain atomic
// write they are measured against, and medians.

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QSaveFile>
#include <QString>

#include <algorithm>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace BenchTools {

inline QString PlayerName(int i)
{
    return QStringLiteral("Player%1").arg(i, 5, 10, QLatin1Char('0'));
}

// A password digest to fill files with; its value is never checked.
inline QByteArray SampleDigest()
{
    return QByteArrayLiteral("0cc175b9c0f1b6a831c399e269772661");
}

// The head of a player file: the language and the [Player] list.
inline QByteArray PlayerListBytes(int players)
{
    QByteArray text("[Language]\r\nInstallLanguage=en\r\n[Player]\r\n");
    for (int i = 0; i < players; ++i)
        text += PlayerName(i).toLatin1() + "=1\r\n";
    return text;
}

// The results keys of player i for the exercise at position e.
inline int SampleCount(int i, int e)
{
    return (i * 7 + e) % 50;
}
inline int SamplePoints(int i, int e)
{
    return (i * 13 + e) % 90 - 20;
}

// A player file of `players` players, each with a password, the results of
// every exercise named in exerciseIds, CScnt, and a CS that is not checked.
inline QByteArray SyntheticPlayerFile(int players, const QList<QByteArray> &exerciseIds)
{
    QByteArray text = PlayerListBytes(players);
    for (int i = 0; i < players; ++i) {
        text += "[" + PlayerName(i).toLatin1() + "]\r\nPassword=" + SampleDigest() + "\r\n";
        for (int e = 0; e < exerciseIds.size(); ++e) {
            text += exerciseIds[e] + "_c=" + QByteArray::number(SampleCount(i, e)) + "\r\n";
            text += exerciseIds[e] + "_p=" + QByteArray::number(SamplePoints(i, e)) + "\r\n";
        }
        text += "CScnt=" + QByteArray::number(exerciseIds.size()) + "\r\nCS=" + SampleDigest() + "\r\n";
    }
    return text;
}

// The yardstick of the write benchmarks: QSaveFile write and commit.
inline bool PlainAtomicWrite(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// The true floor of any durable replace of a file by these bytes: write them
// to a new file in the same folder, fsync it, rename it over the file, fsync
// the folder. Nothing that keeps a file safe through a power cut does less.
inline bool DurableReplace(const QString &path, const QByteArray &bytes)
{
    const QByteArray target = path.toLocal8Bit();
    const QByteArray temp = target + ".floor";
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (written <= 0) {
            ::close(fd);
            return false;
        }
        done += written;
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temp.constData(), target.constData()) != 0)
        return false;
    const QByteArray folder = target.left(std::max<qsizetype>(target.lastIndexOf('/'), 1));
    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return false;
    const bool synced = ::fsync(dir) == 0;
    ::close(dir);
    return synced;
}

inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

inline double Ms(const QElapsedTimer &timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

} // namespace BenchTools
