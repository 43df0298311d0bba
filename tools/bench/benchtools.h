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
