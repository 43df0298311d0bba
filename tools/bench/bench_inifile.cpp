// Speed of IniFile on a large player file.
//
//   bench_inifile [folder] [players]
//
// Builds a player file of `players` players (default 1000: a [Player] section
// with one key per player and a section per player with a password, 24 result
// keys, CScnt and CS; about 30,000 lines) in `folder` (default: a new temporary
// folder), then measures
//   - a first read, which parses the file,
//   - reads of keys of the unchanged file (a lookup each),
//   - WriteString of an existing key against a plain atomic write (QSaveFile
//     write + commit) of the same bytes, the two taken in turns in one run so
//     that disk and machine load hit both alike,
//   - a write that adds a key, and an Apply of a first login's 26 keys.

#include "benchtools.h"
#include "inifile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <vector>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace BenchTools;

namespace {

// The results keys of twelve exercises, Exercise#1 to Exercise#12.
QList<QByteArray> ExerciseIds()
{
    QList<QByteArray> ids;
    for (int e = 1; e <= 12; ++e)
        ids << "Exercise#" + QByteArray::number(e);
    return ids;
}

struct Stats
{
    double Median = 0;
    double Mean = 0;
};

Stats Summarise(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    Stats stats;
    stats.Median = values[values.size() / 2];
    stats.Mean = std::accumulate(values.begin(), values.end(), 0.0) / double(values.size());
    return stats;
}

// The parts of a write that the plain write lacks, for the breakdown.
void SyncFolder(const QString &folder)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(folder);
#endif
}

// What IniFile does to lock a write: open the lasting lock file, lock, close.
bool LockAndUnlock(const QString &path)
{
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path + QStringLiteral(".lock"));
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    const bool locked = ::flock(fd, LOCK_EX) == 0;
    ::close(fd);
    return locked;
#else
    Q_UNUSED(path);
    return true;
#endif
}

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTemporaryDir temporary;
    const QString folder = args.size() > 1 ? args[1] : temporary.path();
    const int players = args.size() > 2 ? args[2].toInt() : 1000;
    if (folder.isEmpty() || !QDir(folder).exists() || players < 1) {
        std::fprintf(stderr, "usage: bench_inifile [existing folder] [players]\n");
        return 2;
    }
    const QString path = QDir(folder).filePath(QStringLiteral("bench.plr"));
    const QString baselinePath = QDir(folder).filePath(QStringLiteral("baseline.plr"));
    const QByteArray text = SyntheticPlayerFile(players, ExerciseIds());
    if (!PlainAtomicWrite(path, text)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    int lines = 0;
    for (char c : text)
        lines += c == '\n';
    std::printf("player file: %d players, %d lines, %lld bytes, in %s\n", players, lines,
                static_cast<long long>(text.size()), qPrintable(folder));

    // Names made up front, so that the reads measure the lookup alone.
    QStringList sections;
    QStringList keys;
    for (int i = 0; i < players; ++i)
        sections += PlayerName(i);
    const QList<QByteArray> exerciseIds = ExerciseIds();
    for (const QByteArray &id : exerciseIds) {
        keys += QString::fromLatin1(id + "_c");
        keys += QString::fromLatin1(id + "_p");
    }

    QElapsedTimer timer;
    {
        std::vector<double> parses;
        for (int round = 0; round < 20; ++round) {
            timer.start();
            const IniFile fresh(path);
            fresh.ReadString(QStringLiteral("Language"), QStringLiteral("InstallLanguage"), QString());
            parses.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        const Stats stats = Summarise(parses);
        std::printf("first read (reads and parses the file): median %.3f ms, mean %.3f ms\n", stats.Median, stats.Mean);
    }

    IniFile ini(path);
    // A file modified a moment ago is compared byte for byte on each read; let it
    // settle so that the reads below see a plainly unchanged file.
    QThread::msleep(300);
    {
        const int reads = 200000;
        long long sum = 0;
        ini.ReadInteger(sections[0], keys[0], 0);
        timer.start();
        for (int i = 0; i < reads; ++i)
            sum += ini.ReadInteger(sections[(i * 7919) % players], keys[i % keys.size()], 0);
        const double perRead = double(timer.nsecsElapsed()) / reads;
        std::printf("read of a key of the unchanged file: %.0f ns per read (%d reads, checksum %lld)\n", perRead, reads,
                    sum);
#ifdef Q_OS_UNIX
        const QByteArray native = QFile::encodeName(path);
        struct stat info;
        timer.start();
        for (int i = 0; i < reads; ++i)
            ::stat(native.constData(), &info);
        std::printf("  of which the stat that looks for changes on disk: about %.0f ns\n",
                    double(timer.nsecsElapsed()) / reads);
#endif
        timer.start();
        QStringList list;
        for (int i = 0; i < 100; ++i)
            list = ini.ReadSection(QStringLiteral("Player"));
        std::printf("ReadSection of %lld players: %.1f us\n", static_cast<long long>(list.size()),
                    double(timer.nsecsElapsed()) / 100 / 1e3);
    }

    {
        const int rounds = 150;
        std::vector<double> ours;
        std::vector<double> plain;
        std::vector<double> locks;
        std::vector<double> folderSyncs;
        for (int round = 0; round < rounds; ++round) {
            const QString &section = sections[(round * 37) % players];
            const QString &key = keys[round % keys.size()];
            // Alternate between two values of the same length, so that every write changes the file.
            const QString value = (round / keys.size()) % 2 ? QStringLiteral("77") : QStringLiteral("88");
            timer.start();
            ini.WriteString(section, key, value);
            ours.push_back(double(timer.nsecsElapsed()) / 1e3);

            const QByteArray bytes = ReadAll(path);
            timer.start();
            if (!PlainAtomicWrite(baselinePath, bytes)) {
                std::fprintf(stderr, "plain write failed\n");
                return 1;
            }
            plain.push_back(double(timer.nsecsElapsed()) / 1e3);

            timer.start();
            LockAndUnlock(baselinePath);
            locks.push_back(double(timer.nsecsElapsed()) / 1e3);
            PlainAtomicWrite(baselinePath, bytes);
            timer.start();
            SyncFolder(folder);
            folderSyncs.push_back(double(timer.nsecsElapsed()) / 1e3);
        }
        const Stats o = Summarise(ours);
        const Stats p = Summarise(plain);
        std::printf("WriteString of an existing key: median %.0f us, mean %.0f us\n", o.Median, o.Mean);
        std::printf("plain atomic write of the same bytes: median %.0f us, mean %.0f us\n", p.Median, p.Mean);
        std::printf("ratio WriteString / plain write: %.2f (medians), %.2f (means)\n", o.Median / p.Median,
                    o.Mean / p.Mean);
        const Stats l = Summarise(locks);
        const Stats f = Summarise(folderSyncs);
        std::printf("  of which the lock (open the lock file, flock, close): median %.0f us\n", l.Median);
        std::printf("  of which the folder sync after the rename: median %.0f us\n", f.Median);
        std::printf("  the rest (re-read check, edit, index): about %.0f us\n",
                    o.Median - p.Median - l.Median - f.Median);
    }

    {
        std::vector<double> adds;
        for (int round = 0; round < 30; ++round) {
            timer.start();
            ini.WriteString(sections[(round * 101) % players], QStringLiteral("Added%1").arg(round),
                            QStringLiteral("1"));
            adds.push_back(double(timer.nsecsElapsed()) / 1e3);
        }
        const Stats stats = Summarise(adds);
        std::printf("WriteString of a new key: median %.0f us, mean %.0f us\n", stats.Median, stats.Mean);

        QList<IniChange> login;
        for (const QString &key : keys)
            login += IniChange::WriteInteger(QStringLiteral("Newcomer"), key, 0);
        login += IniChange::WriteInteger(QStringLiteral("Newcomer"), QStringLiteral("CScnt"), int(exerciseIds.size()));
        login += IniChange::WriteValue(QStringLiteral("Newcomer"), QStringLiteral("CS"),
                                       QString::fromLatin1(SampleDigest()));
        timer.start();
        ini.Apply(login);
        std::printf("Apply of a first login's %lld keys: %.0f us\n", static_cast<long long>(login.size()),
                    double(timer.nsecsElapsed()) / 1e3);
    }
    QFile::remove(baselinePath);
    return 0;
}
