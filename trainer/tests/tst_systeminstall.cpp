// A system install: the programs in a folder that the user cannot write
// (<prefix>/lib/varnel), the settings in the system's file. The trainer must
// start there and keep the players in the data folder, never beside itself.
// As root the trainer runs as an ordinary user (setpriv); as an ordinary user
// the program folder is made read-only.

#include "filebytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

class TestSystemInstall : public QObject
{
    Q_OBJECT
private slots:
    void playersGoToTheDataFolder_data();
    void playersGoToTheDataFolder();
};

void TestSystemInstall::playersGoToTheDataFolder_data()
{
    QTest::addColumn<QByteArray>("systemSettings"); // null: no system settings file
    QTest::addColumn<bool>("documents"); // the user has a documents folder
    QTest::addColumn<QString>("expected"); // the player file, below the test folder
    QTest::newRow("no documents folder: the user's data folder")
        << QByteArray() << false << "home/.local/share/varnel/Varnel.plr";
    QTest::newRow("the user's documents folder")
        << QByteArray("; comments only\n") << true << "home/Documents/Varnel.plr";
    QTest::newRow("the data folder the system settings name")
        << QByteArray("[Folders]\nDataFolder=@/club\n") << true << "club/Varnel.plr";
}

void TestSystemInstall::playersGoToTheDataFolder()
{
    QFETCH(QByteArray, systemSettings);
    QFETCH(bool, documents);
    QFETCH(QString, expected);
    const bool root = ::geteuid() == 0;
    if (root && QStandardPaths::findExecutable("setpriv").isEmpty())
        QFAIL("setpriv is missing (util-linux)");
    const uid_t user = 42111;

    QTemporaryDir dir(QDir::tempPath() + "/systeminstall-XXXXXX");
    QVERIFY(dir.isValid());
    const QDir top(dir.path());
    QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
    const QString programs = dir.filePath("usr/lib/varnel");
    QVERIFY(QDir().mkpath(programs));
    const QString trainer = programs + "/mox";
    QVERIFY(QFile::copy(INSTALLED_TRAINER, trainer));
    QVERIFY(QDir().mkpath(dir.filePath("usr/bin")));
    QVERIFY(QFile::link("../lib/varnel/mox", dir.filePath("usr/bin/mox")));
    QVERIFY(QFile::copy(QStringLiteral(SHIPPED_LANGUAGES) + "/mox.lng.en", programs + "/mox.lng.en"));
    const QString systemFile = dir.filePath("etc/varnel.ini");
    QVERIFY(QDir().mkpath(dir.filePath("etc")));
    if (!systemSettings.isNull())
        WriteBytes(systemFile, systemSettings.replace('@', QFile::encodeName(dir.path())));
    const QString home = dir.filePath("home");
    QVERIFY(QDir().mkpath(documents ? home + "/Documents" : home));
    QVERIFY(QDir().mkpath(dir.filePath("club")));
    for (const QString &folder : {home, home + "/Documents", dir.filePath("club")}) {
        if (root && QFileInfo::exists(folder))
            QVERIFY(::chown(QFile::encodeName(folder).constData(), user, user) == 0);
    }
    QVERIFY(::chmod(QFile::encodeName(trainer).constData(), 0755) == 0);
    // The program folder is the installer's: root's, or read-only.
    QVERIFY(::chmod(QFile::encodeName(programs).constData(), root ? 0755 : 0555) == 0);
    const QStringList before = QDir(programs).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home);
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DOCUMENTS_DIR", "XDG_RUNTIME_DIR"})
        environment.remove(name);
    process.setProcessEnvironment(environment);
    const QStringList arguments{systemFile, "Anna"};
    // Started through the link, as from the menu.
    const QString link = dir.filePath("usr/bin/mox");
    if (root)
        process.start(
            "setpriv",
            QStringList{"--reuid=" + QString::number(user), "--regid=" + QString::number(user), "--clear-groups", link}
                + arguments);
    else
        process.start(link, arguments);
    QVERIFY(process.waitForFinished(60000));
    const QByteArray output = process.readAllStandardOutput().trimmed();
    ::chmod(QFile::encodeName(programs).constData(), 0755);
    QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
             process.readAllStandardError().constData());
    QCOMPARE(QString::fromLocal8Bit(output), dir.filePath(expected));
    QVERIFY(QFileInfo::exists(dir.filePath(expected)));
    QCOMPARE(QDir(programs).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
}

QTEST_GUILESS_MAIN(TestSystemInstall)
#include "tst_systeminstall.moc"
