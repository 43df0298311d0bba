#pragma once

// Test support for tests of rights, which CI runs as root: a program run in a
// child process as an ordinary user (through setpriv), in a folder that such a
// user can reach. Unix only.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace OtherUser {

// Ids that no account of the machine uses: two members of one group, and
// a third user outside it.
constexpr uid_t Anna = 42101;
constexpr uid_t Bert = 42102;
constexpr uid_t Mallory = 42103;
constexpr gid_t Club = 42100;

// Why this process cannot run programs as other users; empty when it can
// (it runs as root and setpriv is there).
inline QString CannotSwitch()
{
    if (::geteuid() != 0)
        return QStringLiteral("Running as another user needs root");
    if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        return QStringLiteral("setpriv is missing");
    return QString();
}

// A temporary folder that every user may enter and read (the test's own
// temporary folders are often closed to others), holding copies of programs.
class Place
{
public:
    Place()
        : Dir(QDir::tempPath() + QStringLiteral("/asuser-XXXXXX"))
    {
        if (Dir.isValid())
            ::chmod(QFile::encodeName(Dir.path()).constData(), 0755);
    }
    bool IsValid() const { return Dir.isValid(); }
    QString FilePath(const QString &name) const { return Dir.filePath(name); }

    // Copies program into the folder, runnable by everyone; its new path.
    QString Runnable(const QString &program)
    {
        const QString copy = Dir.filePath(QFileInfo(program).fileName());
        if (!QFile::exists(copy) && !QFile::copy(program, copy))
            return QString();
        ::chmod(QFile::encodeName(copy).constData(), 0755);
        return copy;
    }

private:
    QTemporaryDir Dir;
};

// How a program run as another user ended.
struct Outcome
{
    bool Finished = false; // ended by itself, not by a signal or the wait
    int ExitCode = -1;
    QByteArray Out;
    QByteArray Err;
};

// Runs program with arguments as user, with group as its only group (and
// primary group), and HOME in a folder of its own so that nothing it starts
// looks into root's.
inline Outcome Run(uid_t user, gid_t group, const QString &program, const QStringList &arguments,
                   const QString &home = QDir::tempPath())
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral("setpriv"),
                  QStringList{QStringLiteral("--reuid=%1").arg(user), QStringLiteral("--regid=%1").arg(group),
                              QStringLiteral("--groups=%1").arg(group), program}
                      + arguments);
    Outcome outcome;
    process.waitForFinished(60000);
    outcome.Finished = process.state() == QProcess::NotRunning && process.exitStatus() == QProcess::NormalExit;
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
    }
    outcome.ExitCode = process.exitCode();
    outcome.Out = process.readAllStandardOutput();
    outcome.Err = process.readAllStandardError();
    return outcome;
}

} // namespace OtherUser
