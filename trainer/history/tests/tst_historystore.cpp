#include "historystore.h"
#include "otheruser.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <ctime>
#include <memory>
#include <tuple>
#include <vector>

#include <signal.h>
#include <sys/stat.h>

namespace {

AnswerRecord Sample(const QString &player, int n)
{
    AnswerRecord a;
    a.Player = player;
    a.Exercise = QStringLiteral("Exercise#%1").arg(1 + n % 6);
    a.When = QDateTime::fromMSecsSinceEpoch(1'800'000'000'000LL + n * 7'000LL);
    a.Seconds = n % 9;
    a.Correct = n % 4 != 0;
    a.Points = a.Correct ? 10 - n % 9 : -5;
    a.Board = QStringLiteral("sSg1,STf3");
    a.Squares = QuestionKey::SquaresOf(a.Board);
    a.Material = QuestionKey::MaterialOf(a.Board);
    a.Question = QStringLiteral("g1 -> f3");
    if (n % 5 != 0)
        a.Given = n % 2 ? QStringLiteral("Y") : QStringLiteral("Sxf3+");
    return a;
}

// Child modes, run by the tests below as separate processes:
//   --write <path> <player> <count> [<umask> <rights of>]: records count
//     answers, printing each number once its answer is committed; with a
//     umask (octal) and the file whose rights a new history takes.
//   --open <path>: exits 0 when the history opens.
// On a failure either prints why to stderr and exits 1.
int Child(const QStringList &args)
{
    if (args.size() >= 7)
        ::umask(mode_t(args.at(5).toUInt(nullptr, 8)));
    HistoryStore store;
    if (!store.Open(args.at(2), args.value(6))) {
        std::fprintf(stderr, "open failed: %s\n", qPrintable(store.Error()));
        return 1;
    }
    if (args.at(1) == QLatin1String("--open"))
        return 0;
    const int count = args.at(4).toInt();
    for (int n = 0; n < count; ++n) {
        if (!store.Record(Sample(args.at(3), n))) {
            std::fprintf(stderr, "answer %d failed: %s\n", n + 1, qPrintable(store.Error()));
            return 1;
        }
        std::printf("%d\n", n + 1);
        std::fflush(stdout);
    }
    return 0;
}

// Counts rows after SQLite's own integrity check; where is appended as it is and must start with a
// blank. A file that does not open or is damaged gives -1, which no expected count equals.
int RowCount(const QString &path, const QString &where = QString())
{
    int rows = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("count"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("PRAGMA integrity_check")) && query.next()
                && query.value(0).toString() == QLatin1String("ok")
                && query.exec(QStringLiteral("SELECT count(*) FROM answers") + where) && query.next())
                rows = query.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("count"));
    return rows;
}

} // namespace

class TestHistoryStore : public QObject
{
    Q_OBJECT
private slots:
    void recordsEachAnswerOnceWithEveryField();
    void removingAPlayerDeletesOnlyHisAnswers();
    void unusableFilesAreRefused_data();
    void unusableFilesAreRefused();
    void aFileTheUserCannotWriteIsRefused();
    void groupMembersRecordWhoeverMadeIt_data();
    void groupMembersRecordWhoeverMadeIt();
    void aMemberWhoMayOnlyReadLeavesNothingBehind();
    void sideFilesThatAReaderLeftAreRemoved_data();
    void sideFilesThatAReaderLeftAreRemoved();
    void anotherMembersLinkChangesNothingOfTheVictim_data();
    void anotherMembersLinkChangesNothingOfTheVictim();
    void killDuringAnswersLosesAtMostTheOneInFlight();
    void trainersWriteAtOnce_data();
    void trainersWriteAtOnce();
    void csvHasTheColumnsAndQuotes();
    void aFileOfEarlierVersionsIsUpgraded();
    void aFileOfALaterVersionIsUsedAsItIs();

private:
    // Shared by the tests, so each uses file names of its own and does not meet another's rows.
    QTemporaryDir Folder;
    QString Path(const QString &name) const { return Folder.filePath(name); }
};

void TestHistoryStore::recordsEachAnswerOnceWithEveryField()
{
    HistoryStore store;
    QVERIFY2(store.Open(Path(QStringLiteral("once.history"))), qPrintable(store.Error()));
    QList<AnswerRecord> written;
    for (int n = 0; n < 12; ++n) {
        written << Sample(QStringLiteral("Anna"), n);
        QVERIFY(store.Record(written.back()));
    }
    const QList<AnswerRecord> read = store.Answers(QStringLiteral("anna"));
    QCOMPARE(read.size(), written.size());
    for (qsizetype i = 0; i < read.size(); ++i) {
        const AnswerRecord &a = read[i];
        const AnswerRecord &b = written[i];
        QCOMPARE(a.Exercise, b.Exercise);
        QCOMPARE(a.When, b.When);
        QCOMPARE(a.Seconds, b.Seconds);
        QCOMPARE(a.Correct, b.Correct);
        QCOMPARE(a.Points, b.Points);
        QCOMPARE(a.Squares, QStringLiteral("g1 f3"));
        QCOMPARE(a.Material, QStringLiteral("sS"));
        QCOMPARE(a.Board, b.Board);
        QCOMPARE(a.Question, b.Question);
        QCOMPARE(a.Given, b.Given);
    }
    QCOMPARE(store.Answers(QStringLiteral("Anna"), QStringLiteral("Exercise#2")).size(), 2);
    QCOMPARE(store.Exercises(QStringLiteral("ANNA")).size(), 6);
    // Reopened, as the next run of the trainer does: the same answers.
    store.Close();
    QVERIFY(store.Open(Path(QStringLiteral("once.history"))));
    QCOMPARE(store.Answers(QStringLiteral("Anna")).size(), written.size());
}

void TestHistoryStore::removingAPlayerDeletesOnlyHisAnswers()
{
    HistoryStore store;
    QVERIFY(store.Open(Path(QStringLiteral("remove.history"))));
    for (int n = 0; n < 5; ++n) {
        QVERIFY(store.Record(Sample(QStringLiteral("Anna"), n)));
        QVERIFY(store.Record(Sample(QStringLiteral("Annabel"), n)));
    }
    QVERIFY(store.RemovePlayer(QStringLiteral("ANNA")));
    QVERIFY(store.Answers(QStringLiteral("Anna")).isEmpty());
    QCOMPARE(store.Answers(QStringLiteral("Annabel")).size(), 5);
    // And the sums of the progress page with them.
    QVERIFY(store.Exercises(QStringLiteral("Anna")).isEmpty());
    QVERIFY(store.Figures(QStringLiteral("Anna"), QStringLiteral("Exercise#1"), true).SquareGroups.isEmpty());
    QCOMPARE(store.Figures(QStringLiteral("Annabel"), QStringLiteral("Exercise#1"), true).Sums.Parts.front().Answers,
             1);
}

void TestHistoryStore::unusableFilesAreRefused_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: a folder in the file's place
    QTest::newRow("not a database") << QByteArray("[Player]\r\nAnna=1\r\n").repeated(200);
    QTest::newRow("a folder") << QByteArray();
}

// Runs once per row of the data function. After a refused Open the store must give a reason, take
// no answer and return no rows.
void TestHistoryStore::unusableFilesAreRefused()
{
    QFETCH(QByteArray, content);
    const QString path = Path(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-'));
    if (content.isEmpty()) {
        QVERIFY(QDir().mkpath(path));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    HistoryStore store;
    QVERIFY(!store.Open(path));
    QVERIFY(!store.Error().isEmpty());
    QVERIFY(!store.Record(Sample(QStringLiteral("Anna"), 0)));
    QVERIFY(store.Answers(QStringLiteral("Anna")).isEmpty());
    if (!content.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), content); // a file that is not a history is left as it is
    }
}

void TestHistoryStore::aFileTheUserCannotWriteIsRefused()
{
    if (const QString why = OtherUser::CannotSwitch(); !why.isEmpty())
        QSKIP(qPrintable(why));
    OtherUser::Place place;
    QVERIFY(place.IsValid());
    const QString path = place.FilePath(QStringLiteral("mox.history"));
    {
        HistoryStore store;
        QVERIFY(store.Open(path));
        QVERIFY(store.Record(Sample(QStringLiteral("Anna"), 0)));
    }
    ::chmod(QFile::encodeName(path).constData(), 0644);
    const QString program = place.Runnable(QCoreApplication::applicationFilePath());
    const OtherUser::Outcome outcome
        = OtherUser::Run(OtherUser::Anna, OtherUser::Club, program, {QStringLiteral("--open"), path});
    QVERIFY2(outcome.Finished, outcome.Err.constData());
    QCOMPARE(outcome.ExitCode, 1);
    QVERIFY(!outcome.Err.trimmed().isEmpty());
    QCOMPARE(RowCount(path), 1);
}

// The group folder of a shared player file (setgid, group-writable): the
// history made by any member under any umask takes the player file's rights,
// and every member records into it, one after the other and at once, with no
// side file left behind.
void TestHistoryStore::groupMembersRecordWhoeverMadeIt_data()
{
    QTest::addColumn<QString>("firstUmask");
    QTest::addColumn<QString>("secondUmask");
    QTest::newRow("made under 002, then 077") << "002"
                                              << "077";
    QTest::newRow("made under 077, then 002") << "077"
                                              << "002";
    QTest::newRow("made under 022, then 077") << "022"
                                              << "077";
}

void TestHistoryStore::groupMembersRecordWhoeverMadeIt()
{
    QFETCH(QString, firstUmask);
    QFETCH(QString, secondUmask);
    if (const QString why = OtherUser::CannotSwitch(); !why.isEmpty())
        QSKIP(qPrintable(why));
    OtherUser::Place place;
    QVERIFY(place.IsValid());
    const QString program = place.Runnable(QCoreApplication::applicationFilePath());
    const QString folder = place.FilePath(QStringLiteral("group"));
    QVERIFY(QDir().mkpath(folder));
    QCOMPARE(::chown(QFile::encodeName(folder).constData(), 0, OtherUser::Club), 0);
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 02775), 0);
    // The player file as the set-up leaves it: the group's, writable for it.
    const QString players = folder + QStringLiteral("/Varnel.plr");
    {
        QFile file(players);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QCOMPARE(::chown(QFile::encodeName(players).constData(), OtherUser::Anna, OtherUser::Club), 0);
    QCOMPARE(::chmod(QFile::encodeName(players).constData(), 0664), 0);
    const QString path = folder + QStringLiteral("/mox.history");
    const auto write = [&](uid_t user, const QString &umask, const QString &player, int count) {
        return OtherUser::Run(user, OtherUser::Club, program,
                              {QStringLiteral("--write"), path, player, QString::number(count), umask, players});
    };
    const auto succeeded = [](const OtherUser::Outcome &outcome) {
        return outcome.Finished && outcome.ExitCode == 0 && outcome.Err.isEmpty();
    };
    OtherUser::Outcome outcome = write(OtherUser::Anna, firstUmask, QStringLiteral("Anna"), 20);
    QVERIFY2(succeeded(outcome), outcome.Err.constData());
    struct stat made;
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &made), 0);
    QCOMPARE(made.st_mode & 07777, mode_t(0664));
    QCOMPARE(made.st_gid, OtherUser::Club);
    outcome = write(OtherUser::Bert, secondUmask, QStringLiteral("Bert"), 20);
    QVERIFY2(succeeded(outcome), outcome.Err.constData());
    outcome = write(OtherUser::Anna, firstUmask, QStringLiteral("Anna"), 20);
    QVERIFY2(succeeded(outcome), outcome.Err.constData());
    // At once: each started in a child of its own.
    QProcess anna;
    QProcess bert;
    for (auto [process, user, umask, player] :
         {std::tuple{&anna, OtherUser::Anna, firstUmask, QStringLiteral("Anna")},
          std::tuple{&bert, OtherUser::Bert, secondUmask, QStringLiteral("Bert")}}) {
        process->start(QStringLiteral("setpriv"),
                       {QStringLiteral("--reuid=%1").arg(user), QStringLiteral("--regid=%1").arg(OtherUser::Club),
                        QStringLiteral("--groups=%1").arg(OtherUser::Club), program, QStringLiteral("--write"), path,
                        player, QStringLiteral("150"), umask, players});
    }
    for (QProcess *process : {&anna, &bert}) {
        QVERIFY(process->waitForFinished(60000));
        QVERIFY2(process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0,
                 process->readAllStandardError().constData());
    }
    QCOMPARE(RowCount(path, QStringLiteral(" WHERE player = 'Anna'")), 190);
    QCOMPARE(RowCount(path, QStringLiteral(" WHERE player = 'Bert'")), 170);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             QStringList({QStringLiteral("Varnel.plr"), QStringLiteral("mox.history")}));
}

// A member who may only read the history (made before its rights were set)
// records nothing and leaves nothing beside it, so that its owner goes on
// writing it.
void TestHistoryStore::aMemberWhoMayOnlyReadLeavesNothingBehind()
{
    if (const QString why = OtherUser::CannotSwitch(); !why.isEmpty())
        QSKIP(qPrintable(why));
    OtherUser::Place place;
    QVERIFY(place.IsValid());
    const QString program = place.Runnable(QCoreApplication::applicationFilePath());
    const QString folder = place.FilePath(QStringLiteral("group"));
    QVERIFY(QDir().mkpath(folder));
    QCOMPARE(::chown(QFile::encodeName(folder).constData(), 0, OtherUser::Club), 0);
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 02775), 0);
    const QString path = folder + QStringLiteral("/mox.history");
    const auto write = [&](uid_t user, const QString &player) {
        return OtherUser::Run(
            user, OtherUser::Club, program,
            {QStringLiteral("--write"), path, player, QStringLiteral("3"), QStringLiteral("022"), QString()});
    };
    OtherUser::Outcome outcome = write(OtherUser::Bert, QStringLiteral("Bert"));
    QVERIFY2(outcome.Finished && outcome.ExitCode == 0, outcome.Err.constData());
    // As a history of an earlier version would be: in WAL mode.
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("wal"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral("PRAGMA journal_mode=WAL")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("wal"));
    QCOMPARE(::chown(QFile::encodeName(path).constData(), OtherUser::Bert, OtherUser::Club), 0);
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0644), 0);

    outcome = write(OtherUser::Anna, QStringLiteral("Anna"));
    QVERIFY2(outcome.Finished && outcome.ExitCode == 1, outcome.Out.constData());
    QVERIFY(!outcome.Err.trimmed().isEmpty());
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             QStringList{QStringLiteral("mox.history")});
    outcome = write(OtherUser::Bert, QStringLiteral("Bert"));
    QVERIFY2(outcome.Finished && outcome.ExitCode == 0, outcome.Err.constData());
    QCOMPARE(RowCount(path), 6);
}

// The side files of a history in WAL mode that a member who could only read
// it left with her own rights (as earlier versions let her): they hold
// nothing, and the history's owner writes it again. While a trainer still has
// the history open they are its own, and stay.
void TestHistoryStore::sideFilesThatAReaderLeftAreRemoved_data()
{
    QTest::addColumn<bool>("inUse");
    QTest::newRow("no one uses them") << false;
    QTest::newRow("a trainer has the history open") << true;
}

void TestHistoryStore::sideFilesThatAReaderLeftAreRemoved()
{
    QFETCH(bool, inUse);
    if (const QString why = OtherUser::CannotSwitch(); !why.isEmpty())
        QSKIP(qPrintable(why));
    OtherUser::Place place;
    QVERIFY(place.IsValid());
    const QString program = place.Runnable(QCoreApplication::applicationFilePath());
    const QString folder = place.FilePath(QStringLiteral("group"));
    QVERIFY(QDir().mkpath(folder));
    QCOMPARE(::chown(QFile::encodeName(folder).constData(), 0, OtherUser::Club), 0);
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 02775), 0);
    const QString path = folder + QStringLiteral("/mox.history");
    const auto write = [&] {
        return OtherUser::Run(OtherUser::Bert, OtherUser::Club, program,
                              {QStringLiteral("--write"), path, QStringLiteral("Bert"), QStringLiteral("3"),
                               QStringLiteral("022"), QString()});
    };
    OtherUser::Outcome outcome = write();
    QVERIFY2(outcome.Finished && outcome.ExitCode == 0, outcome.Err.constData());
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("wal"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral("PRAGMA journal_mode=WAL")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("wal"));
    for (const char *suffix : {"-wal", "-shm"}) {
        const QString side = path + QLatin1String(suffix);
        QFile file(side);
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (QLatin1String(suffix) == QLatin1String("-shm"))
            file.write(QByteArray(32768, '\0'));
        file.close();
        QCOMPARE(::chown(QFile::encodeName(side).constData(), OtherUser::Anna, OtherUser::Club), 0);
        QCOMPARE(::chmod(QFile::encodeName(side).constData(), 0644), 0);
    }
    QCOMPARE(::chown(QFile::encodeName(path).constData(), OtherUser::Bert, OtherUser::Club), 0);
    if (inUse) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("open"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral("SELECT count(*) FROM answers")));
        // SQLite run by root gave the side files to the history's owner.
        for (const char *suffix : {"-wal", "-shm"})
            QCOMPARE(
                ::chown(QFile::encodeName(path + QLatin1String(suffix)).constData(), OtherUser::Anna, OtherUser::Club),
                0);
        const QByteArray shm = QFile::encodeName(path + QStringLiteral("-shm"));
        struct stat before;
        QCOMPARE(::stat(shm.constData(), &before), 0);
        outcome = write();
        struct stat after;
        QCOMPARE(::stat(shm.constData(), &after), 0);
        QCOMPARE(after.st_ino, before.st_ino);
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("open"));
    if (inUse)
        return;
    outcome = write();
    QVERIFY2(outcome.Finished && outcome.ExitCode == 0, outcome.Err.constData());
    QCOMPARE(RowCount(path), 6);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             QStringList{QStringLiteral("mox.history")});
}

// Another member puts a link in place of the history, to a database of the
// victim's or to a file that is not there yet in her private folder. Her
// trainer refuses it, and nothing of hers changes.
void TestHistoryStore::anotherMembersLinkChangesNothingOfTheVictim_data()
{
    QTest::addColumn<bool>("targetExists");
    QTest::newRow("a link to her database") << true;
    QTest::newRow("a link to a missing file in her folder") << false;
}

void TestHistoryStore::anotherMembersLinkChangesNothingOfTheVictim()
{
    QFETCH(bool, targetExists);
    if (const QString why = OtherUser::CannotSwitch(); !why.isEmpty())
        QSKIP(qPrintable(why));
    OtherUser::Place place;
    QVERIFY(place.IsValid());
    const QString program = place.Runnable(QCoreApplication::applicationFilePath());
    const QString folder = place.FilePath(QStringLiteral("group"));
    const QString privateFolder = place.FilePath(QStringLiteral("anna"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QDir().mkpath(privateFolder));
    QCOMPARE(::chown(QFile::encodeName(folder).constData(), 0, OtherUser::Club), 0);
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 02775), 0);
    const QString target = privateFolder + QStringLiteral("/app.db");
    QByteArray before;
    if (targetExists) {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("victim"));
            db.setDatabaseName(target);
            QVERIFY(db.open());
            QSqlQuery query(db);
            QVERIFY(query.exec(QStringLiteral("CREATE TABLE notes (text TEXT)")));
            QVERIFY(query.exec(QStringLiteral("INSERT INTO notes VALUES ('mine')")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("victim"));
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        before = file.readAll();
        QCOMPARE(::chown(QFile::encodeName(target).constData(), OtherUser::Anna, OtherUser::Anna), 0);
    }
    QCOMPARE(::chown(QFile::encodeName(privateFolder).constData(), OtherUser::Anna, OtherUser::Anna), 0);
    QCOMPARE(::chmod(QFile::encodeName(privateFolder).constData(), 0700), 0);
    const QString path = folder + QStringLiteral("/mox.history");
    QVERIFY(QFile::link(target, path));
    QCOMPARE(::lchown(QFile::encodeName(path).constData(), OtherUser::Mallory, OtherUser::Club), 0);

    const OtherUser::Outcome outcome = OtherUser::Run(OtherUser::Anna, OtherUser::Club, program,
                                                      {QStringLiteral("--write"), path, QStringLiteral("Anna"),
                                                       QStringLiteral("1"), QStringLiteral("022"), QString()});
    QVERIFY2(outcome.Finished && outcome.ExitCode == 1, outcome.Out.constData());
    QVERIFY2(outcome.Err.contains("link"), outcome.Err.constData());
    QVERIFY(QFileInfo(path).isSymLink());
    QCOMPARE(QDir(privateFolder).entryList(QDir::Files | QDir::Hidden),
             targetExists ? QStringList{QStringLiteral("app.db")} : QStringList());
    if (targetExists) {
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
    }
}

void TestHistoryStore::killDuringAnswersLosesAtMostTheOneInFlight()
{
    const QString path = Path(QStringLiteral("killed.history"));
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--write"), path, QStringLiteral("Anna"), QStringLiteral("1000000")});
    QVERIFY(child.waitForStarted());
    int committed = 0;
    QByteArray pending;
    while (committed < 200 && child.waitForReadyRead(10000)) {
        pending += child.readAllStandardOutput();
        const qsizetype end = pending.lastIndexOf('\n');
        if (end >= 0) {
            const QList<QByteArray> lines = pending.left(end).split('\n');
            committed = lines.back().trimmed().toInt();
        }
    }
    QVERIFY(committed >= 200);
    ::kill(pid_t(child.processId()), SIGKILL);
    child.waitForFinished();
    pending += child.readAllStandardOutput();
    const QList<QByteArray> lines = pending.trimmed().split('\n');
    committed = lines.back().trimmed().toInt();
    // Every answer reported committed is there; at most the one being
    // written when the kill came is there besides; the file is sound.
    const int rows = RowCount(path);
    QVERIFY2(rows == committed || rows == committed + 1,
             qPrintable(QStringLiteral("%1 rows, %2 committed").arg(rows).arg(committed)));
    HistoryStore store;
    QVERIFY(store.Open(path));
    QVERIFY(store.Record(Sample(QStringLiteral("Anna"), 0)));
}

void TestHistoryStore::trainersWriteAtOnce_data()
{
    QTest::addColumn<QStringList>("players");
    QTest::newRow("two trainers") << QStringList{QStringLiteral("Anna"), QStringLiteral("Bert")};
    QTest::newRow("three trainers") << QStringList{QStringLiteral("Anna"), QStringLiteral("Bert"),
                                                   QStringLiteral("Carl")};
}

void TestHistoryStore::trainersWriteAtOnce()
{
    // All of them start at once on a history that does not exist yet, so that
    // they also meet while making it.
    QFETCH(QStringList, players);
    const QString path = Path(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-'));
    constexpr int each = 400;
    std::vector<std::unique_ptr<QProcess>> trainers;
    for (const QString &player : players) {
        trainers.push_back(std::make_unique<QProcess>());
        trainers.back()->start(QCoreApplication::applicationFilePath(),
                               {QStringLiteral("--write"), path, player, QString::number(each)});
    }
    for (const auto &trainer : trainers) {
        QVERIFY(trainer->waitForFinished(60000));
        const QByteArray why = trainer->readAllStandardError();
        QVERIFY2(trainer->exitStatus() == QProcess::NormalExit && trainer->exitCode() == 0, why.constData());
    }
    for (const QString &player : players)
        QCOMPARE(RowCount(path, QStringLiteral(" WHERE player = '%1'").arg(player)), each);
}

void TestHistoryStore::csvHasTheColumnsAndQuotes()
{
    AnswerRecord a = Sample(QStringLiteral("Anna"), 1);
    a.Exercise = QStringLiteral("=HYPERLINK(\"x\")");
    a.Question = QStringLiteral("%K%e1, %T%h1\n\rWhite to move, \"best\"?");
    a.Points = -5;
    a.Board = QStringLiteral("wKe1,wTh1,sKe8,wBa2,STd4,sDd8");
    a.Squares = QuestionKey::SquaresOf(a.Board);
    // Shown in local time with its offset, however it was given.
    a.When = QDateTime(QDate(2026, 12, 1), QTime(17, 30, 5), Qt::UTC);
    a.Given = QStringLiteral("-Txh8");
    AnswerRecord older = Sample(QStringLiteral("Anna"), 0);
    older.When = a.When;
    QVERIFY(!older.Given);
    const QByteArray csv = HistoryCsv({a, older}, [](const QString &question) {
        return QString(question)
            .replace(QStringLiteral("%K%"), QStringLiteral("K"))
            .replace(QStringLiteral("%T%"), QStringLiteral("R"));
    });
    // A byte-order mark, so that spreadsheets read UTF-8.
    QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
    const QList<QByteArray> lines = csv.mid(3).split('\n');
    QCOMPARE(lines.first(),
             QByteArray("player,exercise,date_time,seconds,answer,correct,points,squares,position,"
                        "question\r"));
    QCOMPARE(HistoryCsvColumns().size(), 10);
    // The position as a FEN, in English letters, without the marker; the
    // question as the player saw it.
    const QByteArray expected
        = "Anna,\"'=HYPERLINK(\"\"x\"\")\",2026-12-01T18:30:05+01:00,1,'-Txh8,1,-5,"
          "e1 h1 e8 a2 d4 d8,3qk3/8/8/8/8/8/P7/4K2R,\"Ke1, Rh1\n\rWhite to move, \"\"best\"\"?\"\r\n"
          "Anna,Exercise#1,2026-12-01T18:30:05+01:00,0,(unknown),0,-5,g1 f3,8/8/8/8/8/8/8/6n1,"
          "g1 -> f3\r\n";
    QCOMPARE(csv.mid(csv.indexOf('\n') + 1), expected);
}

namespace {

qint64 UserVersion(const QString &path, const QString &statement = QString())
{
    qint64 version = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("version"));
        db.setDatabaseName(path);
        QSqlQuery query(db);
        if (db.open() && (statement.isEmpty() || query.exec(statement))
            && query.exec(QStringLiteral("PRAGMA user_version")) && query.next())
            version = query.value(0).toLongLong();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("version"));
    return version;
}

} // namespace

// A history made before the history counted versions (no version, no
// answer given) opens, keeps its answers, marked as of an unknown answer,
// and from then on keeps the answers given.
void TestHistoryStore::aFileOfEarlierVersionsIsUpgraded()
{
    const QString path = Path(QStringLiteral("earlier.history"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("earlier"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery query(db);
        for (const char *statement :
             {"CREATE TABLE answers (id INTEGER PRIMARY KEY, player TEXT NOT NULL COLLATE NOCASE,"
              " exercise TEXT NOT NULL, answered_at INTEGER NOT NULL, seconds INTEGER NOT NULL,"
              " correct INTEGER NOT NULL, points INTEGER NOT NULL, squares TEXT NOT NULL, material TEXT NOT NULL,"
              " board TEXT NOT NULL, question TEXT NOT NULL)",
              "CREATE INDEX answers_by_player ON answers (player, exercise, answered_at)",
              "INSERT INTO answers (player, exercise, answered_at, seconds, correct, points, squares, material,"
              " board, question) VALUES ('Anna', 'Exercise#1', 1800000000000, 3, 1, 10, 'e4', '', 'STe4', 'e4?')"})
            QVERIFY2(query.exec(QString::fromLatin1(statement)), statement);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("earlier"));
    QCOMPARE(UserVersion(path), 0);
    {
        HistoryStore store;
        QVERIFY2(store.Open(path), qPrintable(store.Error()));
        AnswerRecord given = Sample(QStringLiteral("Anna"), 1);
        QVERIFY(given.Given);
        QVERIFY(store.Record(given));
        const QList<AnswerRecord> read = store.Answers(QStringLiteral("Anna"));
        QCOMPARE(read.size(), 2);
        QCOMPARE(read[0].Question, QStringLiteral("e4?"));
        QVERIFY(!read[0].Given);
        QCOMPARE(read[1].Given, given.Given);
        // The progress page's sums hold the answers from before the upgrade.
        const HistoryStore::ExerciseFigures figures
            = store.Figures(QStringLiteral("ANNA"), QStringLiteral("Exercise#1"), true);
        QCOMPARE(figures.Sums.Parts.size(), 1);
        QCOMPARE(figures.Sums.Parts[0].Answers, 1);
        QCOMPARE(figures.Sums.Parts[0].Points, 10.0);
        QCOMPARE(figures.SquareGroups.size(), 1);
        QCOMPARE(figures.SquareGroups[0].Squares, QStringLiteral("e4"));
        QCOMPARE(store.Exercises(QStringLiteral("Anna")), (QStringList{"Exercise#1", "Exercise#2"}));
    }
    const qint64 upgraded = UserVersion(path);
    QVERIFY(upgraded > 0);
    // Opened again: nothing left to do, nothing done twice.
    HistoryStore again;
    QVERIFY2(again.Open(path), qPrintable(again.Error()));
    QCOMPARE(again.Answers(QStringLiteral("Anna")).size(), 2);
    QCOMPARE(UserVersion(path), upgraded);
}

// A later trainer may have added columns and tables and raised the version:
// this one reads and writes the file as it is, and leaves the version alone.
void TestHistoryStore::aFileOfALaterVersionIsUsedAsItIs()
{
    const QString path = Path(QStringLiteral("later.history"));
    {
        HistoryStore store;
        QVERIFY(store.Open(path));
        QVERIFY(store.Record(Sample(QStringLiteral("Anna"), 1)));
    }
    const qint64 current = UserVersion(path);
    QVERIFY(current > 0);
    QCOMPARE(UserVersion(path, QStringLiteral("ALTER TABLE answers ADD COLUMN mood TEXT NOT NULL DEFAULT 'calm'")),
             current);
    QCOMPARE(UserVersion(path, QStringLiteral("CREATE TABLE notes (text TEXT)")), current);
    QCOMPARE(UserVersion(path, QStringLiteral("PRAGMA user_version=1000")), 1000);
    HistoryStore store;
    QVERIFY2(store.Open(path), qPrintable(store.Error()));
    QVERIFY2(store.Record(Sample(QStringLiteral("Anna"), 2)), qPrintable(store.Error()));
    QCOMPARE(store.Answers(QStringLiteral("Anna")).size(), 2);
    QCOMPARE(store.Figures(QStringLiteral("Anna"), QStringLiteral("Exercise#3"), true).Sums.Parts.size(), 1);
    QCOMPARE(store.Figures(QStringLiteral("Anna"), QStringLiteral("Exercise#2"), true).Sums.Parts.size(), 1);
    store.Close();
    QCOMPARE(UserVersion(path), 1000);
}

int main(int argc, char *argv[])
{
    // A zone an hour ahead of UTC in winter, for the times of the CSV.
    qputenv("TZ", "Europe/Berlin");
    tzset();
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Child processes are recognised before the tests start; other arguments go on to Qt Test.
    // --write reads two more arguments, the player and the count.
    if (args.size() >= 3 && (args[1] == QLatin1String("--write") || args[1] == QLatin1String("--open")))
        return Child(args);
    TestHistoryStore test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_historystore.moc"
