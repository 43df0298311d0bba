#include "filebytes.h"
#include "otheruser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// Two players with passwords and results: what a lost player file takes with it.
const QByteArray PlayerFile = "[Player]\r\nAnna=1\r\nBert=1\r\n[Anna]\r\nPassword=5f4dcc3b5aa765d61d8327deb882cf99\r\n"
                              "Exercise#1_c=12\r\nExercise#1_p=80\r\n[Bert]\r\nExercise#1_c=3\r\nExercise#1_p=-15\r\n";

QStringList FilesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

// The trainer's start against player files it must not lose, as the user
// who starts it: in a child process, as another user where rights matter.
class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void playerFileThatCannotBeReadIsReportedAndKept_data();
    void playerFileThatCannotBeReadIsReportedAndKept();
    void fileSizeLimitIsReportedNotFatal();
};

void TestStartup::playerFileThatCannotBeReadIsReportedAndKept_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("no read rights for this user") << "rights";
    QTest::newRow("a folder in its place") << "folder";
    QTest::newRow("a pipe in its place") << "fifo";
    QTest::newRow("a device in its place") << "device";
}

// A user who may write the shared folder but not read the player file (a
// colleague made it with umask 077) starts the trainer: the start says the
// file cannot be read, the program goes on, and the file stays byte for byte.
void TestStartup::playerFileThatCannotBeReadIsReportedAndKept()
{
    QFETCH(QString, what);
    const bool asOther = what == "rights";
    if (asOther) {
        if (const QString why = OtherUser::CannotSwitch(); !why.isEmpty())
            QSKIP(qPrintable(why));
    }
    OtherUser::Place place;
    QVERIFY(place.IsValid());
    const QString start = place.Runnable(TRAINER_START);
    // The installation folder, writable by the whole group.
    const QString folder = place.FilePath("varnel");
    QVERIFY(QDir().mkpath(folder));
    QCOMPARE(::chown(QFile::encodeName(folder).constData(), 0, OtherUser::Club), 0);
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 02775), 0);
    QVERIFY(QFile::copy(LANGUAGE_FILE, folder + "/mox.lng.en"));
    const QString path = folder + "/mox.plr";
    const QByteArray nativePath = QFile::encodeName(path);
    if (what == "folder") {
        QVERIFY(QDir().mkdir(path));
    } else if (what == "fifo") {
        QCOMPARE(::mkfifo(nativePath.constData(), 0666), 0);
    } else if (what == "device") {
        if (::mknod(nativePath.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            QSKIP("This machine lets no test make a device node");
    } else {
        WriteBytes(path, PlayerFile);
        QCOMPARE(::chown(QFile::encodeName(path).constData(), OtherUser::Bert, OtherUser::Club), 0);
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0600), 0);
    }

    OtherUser::Outcome outcome;
    if (asOther) {
        outcome = OtherUser::Run(OtherUser::Anna, OtherUser::Club, start, {folder + "/mox"}, place.FilePath(""));
    } else {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(environment);
        process.start(start, {folder + "/mox"});
        QVERIFY(process.waitForFinished(60000));
        outcome.Finished = process.exitStatus() == QProcess::NormalExit;
        outcome.ExitCode = process.exitCode();
        outcome.Out = process.readAllStandardOutput();
        outcome.Err = process.readAllStandardError();
    }
    QVERIFY2(outcome.Finished && outcome.ExitCode == 0, outcome.Err.constData());
    // One box at the start, which names the file and says it cannot be read.
    const QByteArray expected = "Cannot read " + QFile::encodeName(QDir::toNativeSeparators(path));
    QVERIFY2(outcome.Out.startsWith(expected), outcome.Out.constData());
    QCOMPARE(outcome.Out.count('\n'), 1);
    struct stat info;
    QCOMPARE(::lstat(nativePath.constData(), &info), 0);
    if (what == "folder")
        QVERIFY(S_ISDIR(info.st_mode));
    else if (what == "fifo")
        QVERIFY(S_ISFIFO(info.st_mode));
    else if (what == "device")
        QVERIFY(S_ISCHR(info.st_mode));
    else
        QCOMPARE(ReadBytes(path), PlayerFile);
}

// Under a file-size limit (ulimit -f) a write past the limit must fail with
// its message, as on a full disk, not end the program without a word.
void TestStartup::fileSizeLimitIsReportedNotFatal()
{
    OtherUser::Place place;
    QVERIFY(place.IsValid());
    const QString folder = place.FilePath("varnel");
    QVERIFY(QDir().mkpath(folder));
    const QString program = folder + "/mox";
    QVERIFY(QFile::copy(TRAINER_PROGRAM, program));
    QVERIFY(QFile::copy(LANGUAGE_FILE, folder + "/mox.lng.en"));
    // Larger than the limit, and without the language, which the start writes.
    QByteArray players = PlayerFile;
    for (int i = 0; players.size() < 40 * 1024; ++i)
        players += "[P" + QByteArray::number(i) + "]\r\nExercise#1_c=1\r\n";
    const QString path = folder + "/mox.plr";
    WriteBytes(path, players);

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("VARNEL_QUIT_WHEN_SHOWN", "1");
    process.setProcessEnvironment(environment);
    process.setChildProcessModifier([] {
        struct rlimit limit;
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 16 * 1024;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    process.start(program);
    QVERIFY(process.waitForFinished(60000));
    QVERIFY2(process.exitStatus() == QProcess::NormalExit, "the trainer was killed by the file-size limit");
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(ReadBytes(path), players);
    QCOMPARE(FilesIn(folder), QStringList({"mox", "mox.lng.en", "mox.plr", "mox.plr.lock"}));
}

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
