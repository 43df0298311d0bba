#include "inifile.h"
#include "installsettings.h"
#include "mainwindow.h"
#include "onlinelinks.h"
#include "playerfile.h"
#include "programfiles.h"
#include "resultsstore.h"
#include "registry.h"
#include "shell.h"
#include "submission.h"
#include "testexercises.h"
#include "textkeys.h"
#include "trainerprobe.h"
#include "version.h"
#include "widgets.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QDir>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

// Held without a slash at the end, so the tests can append "/submit.php" and the like; init writes
// it with a slash to show that reading drops it.
const QString Project = QStringLiteral("https://varnel.example.org");
const QString Reference = QStringLiteral("https://example.net/blindfold?lang=en");

// The checksum made without the program's digest: MD5 of the single-byte
// text, or of a zero byte and the UTF-8 bytes for a text beyond Latin-1.
QString IndependentMd5(const QString &text)
{
    // One character above 255 switches the whole text to the second form. "Zoë" is hashed with the
    // single byte EB for its last letter, while "Жук" is hashed as UTF-8. The zero byte then
    // stands before the entire text, so before the prefix, not before the name.
    const bool singleBytes = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 256; });
    const QByteArray bytes = singleBytes ? text.toLatin1() : QByteArray(1, '\0') + text.toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

// Whether the system's decimal separator is the comma asked for in main().
// Only Unix takes the locale from the environment.
bool CommaLocale()
{
    // Asks for the system locale rather than the default one, because the environment set in
    // main() shows up there.
    return QLocale::system().decimalPoint() == QStringLiteral(",");
}

// Replaces the whole file, so a key left out of online is missing afterwards and not left over
// from an earlier call. The QFile closes on return, which puts the text on disk before the caller
// reads the settings.
void WriteSettings(const QString &path, const QByteArray &online)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[Online]\r\n" + online);
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data supplies
// the rows for the slot of the same name, which then runs once per row with init and cleanup
// around it.
class TestOnline : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    // The addresses, without a window.
    void scoresAreFormattedForTheServer_data();
    void scoresAreFormattedForTheServer();
    void settingsAreReadWithTheirDefaults();
    void submissionAddressCarriesTheChecksum_data();
    void submissionAddressCarriesTheChecksum();

    // The menu items of the window.
    void menuItemsOpenTheirPages_data();
    void menuItemsOpenTheirPages();
    void submitSendsTheRankingScore_data();
    void submitSendsTheRankingScore();
    void submitOnlyWhileLoggedIn();
    void missingAddressNamesTheSetting_data();
    void missingAddressNamesTheSetting();
    void referencePageAndItsLink();
    void editorIsStartedBesideTheTrainer();

private:
    // Removed from disk with the test object, along with the settings, player and editor files the
    // tests put there.
    QTemporaryDir Folder;
    QString SettingsPath() const { return Folder.filePath(QStringLiteral("varnel.ini")); }
    // No test creates this file. The path is passed to the window and to ProgramFiles, and the
    // player and editor files lie in the same folder.
    QString ProgramPath() const { return Folder.filePath(QStringLiteral("mox")); }
    QString PlayerFilePath() const { return Folder.filePath(QStringLiteral("mox.plr")); }
    // Filled by the handler in the order the calls arrive, and emptied by init, not between steps
    // of one test.
    QList<Shell::Request> Requests;
    // What the handler returns: true for a shell that accepts the request, false for one that
    // refuses it. The request is recorded either way.
    bool ShellTakes = true;
    // Grows over several CollectingMessages calls in one test. A second step that compares the
    // whole list needs it empty beforehand.
    QStringList Messages;
    // Null while no window is open. The tests that read only settings or addresses leave it so.
    TForm1 *Window = nullptr;
    // Dereferences Window, so it may be called only between OpenWindow and cleanup.
    TrainerProbe Probe() const { return TrainerProbe(*Window); }

    void OpenWindow();
    void Trigger(const char *action);
    void LogIn(const QString &player);
    // Closes every message box that opens while action runs, noting its text.
    void CollectingMessages(const std::function<void()> &action);
};

void TestOnline::initTestCase()
{
#ifdef Q_OS_UNIX
    // Started with a comma as decimal separator (see main below).
    QVERIFY(CommaLocale());
#endif
    // Must come before init, which fetches exercise 0 and casts it to FakeExercise.
    RegisterTestExercises();
    InstallSettings::SetFilePath(SettingsPath());
    // The handler stays installed for the whole run and captures this; main() keeps the test
    // object alive until qExec has returned.
    Shell::SetHandler([this](const Shell::Request &request) {
        Requests.append(request);
        return ShellTakes;
    });
}

void TestOnline::init()
{
    // The slash after the project address is deliberate, see settingsAreReadWithTheirDefaults. No
    // prefix or suffix is written, so the built-in ones apply unless a test writes its own.
    WriteSettings(SettingsPath(),
                  "ProjectAddress=" + Project.toLatin1() + "/\r\nReferenceAddress=" + Reference.toLatin1() + "\r\n");
    QFile::remove(PlayerFilePath());
    Requests.clear();
    Messages.clear();
    ShellTakes = true;
    // The exercise outlives a single test, and submitSendsTheRankingScore changes its factor;
    // without the reset that factor would carry over into later tests.
    static_cast<FakeExercise *>(ExerciseAt(0))->SetFactor(1);
}

void TestOnline::cleanup()
{
    // Runs after a failed test as well. Deleting a null pointer does nothing, so tests without a
    // window need no special case, and the reset to null keeps the next cleanup from deleting
    // twice.
    delete Window;
    Window = nullptr;
    QFile::remove(ProgramFiles::EditorProgram(ProgramPath()));
}

// Call it after the settings and player files are written. It waits until the window is really on
// screen, since later steps click on its widgets and check their visibility.
void TestOnline::OpenWindow()
{
    Window = new TForm1(ProgramPath());
    Window->show();
    QVERIFY(QTest::qWaitForWindowExposed(Window));
}

void TestOnline::Trigger(const char *action)
{
    // Looked up by object name, so renaming an action in the window breaks the tests here. The
    // name is printed when nothing is found.
    QAction *item = Window->findChild<QAction *>(QLatin1String(action));
    QVERIFY2(item, action);
    item->trigger();
}

// Chooses the player and calls the button's handler directly. The tests store their players with
// an empty password, and the session must hold the player as soon as the handler returns.
void TestOnline::LogIn(const QString &player)
{
    Probe().CB_Player()->setCurrentText(player);
    Probe().B_Continue2Click();
    QCOMPARE(Probe().Session().Player(), player);
}

void TestOnline::CollectingMessages(const std::function<void()> &action)
{
    // A message box blocks action in its own event loop, and the timer keeps firing inside that
    // loop, which is how the box gets closed. Being local, the timer stops when the function
    // returns. An action that runs no event loop leaves Messages as it was.
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [this] {
        // A modal dialog without a label named "msg" is left open, so action must not bring up
        // such a dialog unless it closes it itself.
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog || !dialog->findChild<QLabel *>(QStringLiteral("msg")))
            return;
        Messages.append(dialog->findChild<QLabel *>(QStringLiteral("msg"))->text());
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("ok")), Qt::LeftButton);
    });
    poll.start(5);
    action();
}

void TestOnline::scoresAreFormattedForTheServer_data()
{
    // Two decimals at most, with zeros at the end cut off: 2.996 rounds to 3.00 and becomes "3",
    // while 12.50 becomes "12.5". The separator is a point whatever the locale. -0.001 rounds to
    // zero and must lose its sign, and a value that is not a number counts as "0".
    QTest::addColumn<double>("score");
    QTest::addColumn<QString>("text");
    QTest::newRow("half") << 12.5 << "12.5";
    QTest::newRow("whole") << 7.0 << "7";
    QTest::newRow("cut to two decimals") << 3.14159 << "3.14";
    QTest::newRow("rounded up") << 2.996 << "3";
    QTest::newRow("below one") << 0.25 << "0.25";
    QTest::newRow("no grouping") << 1234567.891 << "1234567.89";
    QTest::newRow("negative") << -3.5 << "-3.5";
    QTest::newRow("negative zero") << -0.001 << "0";
    QTest::newRow("not a number") << std::nan("") << "0";
}

void TestOnline::scoresAreFormattedForTheServer()
{
    QFETCH(double, score);
    QFETCH(QString, text);
    QCOMPARE(OnlineLinks::FormatScore(score), text);
}

void TestOnline::settingsAreReadWithTheirDefaults()
{
    OnlineLinks::Settings settings = OnlineLinks::ReadSettings();
    QCOMPARE(settings.ProjectAddress, Project); // the slash at the end is dropped
    QCOMPARE(settings.ReferenceAddress, Reference);
    // The keys are missing from the file init wrote, so the built-in texts must come back.
    QCOMPARE(settings.SubmissionPrefix, OnlineLinks::BuiltInSubmissionPrefix());
    QCOMPARE(settings.SubmissionSuffix, OnlineLinks::BuiltInSubmissionSuffix());
    QCOMPARE(settings.SubmissionPrefix.size(), 7);
    QCOMPARE(settings.SubmissionSuffix.size(), 6);

    // This file has no ProjectAddress. Reading again must see the change, so ReadSettings may not
    // hold on to its first result.
    WriteSettings(SettingsPath(), "SubmissionPrefix=abcdefg\r\nSubmissionSuffix=uvwxyz\r\n");
    settings = OnlineLinks::ReadSettings();
    QVERIFY(settings.ProjectAddress.isEmpty());
    // Without a project address both builders return an invalid QUrl instead of a relative one
    // such as "ranking.php".
    QVERIFY(!OnlineLinks::PageAddress(settings, OnlineLinks::RankingPage).isValid());
    QVERIFY(!OnlineLinks::SubmissionAddress(settings, QStringLiteral("Guest1"), 1).isValid());
    QCOMPARE(settings.SubmissionPrefix, QStringLiteral("abcdefg"));
    QCOMPARE(settings.SubmissionSuffix, QStringLiteral("uvwxyz"));
}

void TestOnline::submissionAddressCarriesTheChecksum_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("score");
    QTest::addColumn<QString>("query"); // what the checksum is made over
    QTest::addColumn<QString>("encodedQuery"); // as it stands in the address
    QTest::newRow("12.5") << "Guest1" << 12.5 << "d=Guest1:12.5"
                          << "d=Guest1:12.5";
    QTest::newRow("7") << "Guest1" << 7.0 << "d=Guest1:7"
                       << "d=Guest1:7";
    QTest::newRow("3.14159") << "Guest1" << 3.14159 << "d=Guest1:3.14"
                             << "d=Guest1:3.14";
    // Left as they are, the & would begin a second parameter c=0 and the # would cut off the rest
    // as a fragment. Encoding turns them into %26 and %23, and the checksum is still made over the
    // plain text.
    QTest::newRow("name to encode") << "Ann Lee&c=0#x" << 2.5 << "d=Ann Lee&c=0#x:2.5"
                                    << "d=Ann%20Lee%26c%3D0%23x:2.5";
    // The name's bytes in the address are those its checksum covers.
    QTest::newRow("accented name") << QStringLiteral("Zoë") << 1.0 << QStringLiteral("d=Zoë:1") << "d=Zo%EB:1";
    // Each Cyrillic letter takes two UTF-8 bytes, for example D0 96 for the first. The zero byte
    // that goes into the checksum does not appear in the address.
    QTest::newRow("name beyond the code page")
        << QStringLiteral("Жук") << 1.0 << QStringLiteral("d=Жук:1") << "d=%D0%96%D1%83%D0%BA:1";
}

void TestOnline::submissionAddressCarriesTheChecksum()
{
    QFETCH(QString, name);
    QFETCH(double, score);
    QFETCH(QString, query);
    QFETCH(QString, encodedQuery);
    OnlineLinks::Settings settings;
    settings.ProjectAddress = Project;
    settings.SubmissionPrefix = QStringLiteral("P7chars");
    settings.SubmissionSuffix = QStringLiteral("S6char");
    QCOMPARE(Submission::Query(name, score), query);
    const QString checksum = IndependentMd5(settings.SubmissionPrefix + query + settings.SubmissionSuffix);
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(checksum).hasMatch());
    const QUrl address = OnlineLinks::SubmissionAddress(settings, name, score);
    QVERIFY(address.isValid());
    QCOMPARE(QString::fromLatin1(address.toEncoded()), Project + "/submit.php?" + encodedQuery + "&c=" + checksum);
}

void TestOnline::menuItemsOpenTheirPages_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("address");
    QTest::newRow("home") << "M_HomePage" << Project + "/";
    QTest::newRow("ranking") << "M_OnlineRanking" << Project + "/ranking.php";
    QTest::newRow("repository") << "M_OnlineExercises" << Project + "/repository.php";
    QTest::newRow("updates") << "M_Updates" << Project + "/update.php?ver=" + Version::Short;
}

void TestOnline::menuItemsOpenTheirPages()
{
    QFETCH(QString, item);
    QFETCH(QString, address);
    OpenWindow();
    CollectingMessages([&] { Trigger(qPrintable(item)); });
    // An accepted request passes without a message. Messages is therefore still empty for the
    // second step, where exactly one is expected.
    QCOMPARE(Messages, QStringList());
    QCOMPARE(Requests.size(), 1);
    QCOMPARE(Requests[0].What, Shell::Request::Kind::OpenAddress);
    QCOMPARE(QString::fromLatin1(Requests[0].Address.toEncoded()), address);

    // A shell that takes nothing (no browser) is not passed off as done.
    ShellTakes = false;
    CollectingMessages([&] { Trigger(qPrintable(item)); });
    QCOMPARE(Messages, QStringList{QStringLiteral("The web page %1 could not be opened.").arg(address)});
}

void TestOnline::submitSendsTheRankingScore_data()
{
    // The expected score is factor times points: 1.25 * 10 gives 12.5, and 3.14159 * 1 is sent as
    // 3.14.
    QTest::addColumn<QString>("player");
    QTest::addColumn<double>("factor");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("encodedQuery");
    QTest::newRow("12.5") << "Guest1" << 1.25 << 10 << "d=Guest1:12.5"
                          << "d=Guest1:12.5";
    QTest::newRow("7") << "Guest1" << 1.0 << 7 << "d=Guest1:7"
                       << "d=Guest1:7";
    QTest::newRow("3.14159") << "Guest1" << 3.14159 << 1 << "d=Guest1:3.14"
                             << "d=Guest1:3.14";
    // The + becomes %2B, since many servers read a bare + in a query as a space.
    QTest::newRow("name to encode") << "Ann Lee&c+1#?" << 1.0 << 3 << "d=Ann Lee&c+1#?:3"
                                    << "d=Ann%20Lee%26c%2B1%23%3F:3";
}

// The score comes from the player file through the ranking, with a comma
// locale; the locale is left as it was.
void TestOnline::submitSendsTheRankingScore()
{
    QFETCH(QString, player);
    QFETCH(double, factor);
    QFETCH(int, points);
    QFETCH(QString, query);
    QFETCH(QString, encodedQuery);
    static_cast<FakeExercise *>(ExerciseAt(0))->SetFactor(factor);
    {
        // Written as another program would, past the checks of Add Player.
        IniFile file(PlayerFilePath());
        PlayerFile::AddPlayer(file, player, QString());
        ResultsStore::SaveResults(file, player, ExerciseAt(0), {1, points});
    }
    OpenWindow();
    LogIn(player);
    CollectingMessages([&] { Trigger("M_Submit"); });
    QCOMPARE(Messages, QStringList());
    QCOMPARE(Requests.size(), 1);
    const QString checksum
        = IndependentMd5(OnlineLinks::BuiltInSubmissionPrefix() + query + OnlineLinks::BuiltInSubmissionSuffix());
    QCOMPARE(QString::fromLatin1(Requests[0].Address.toEncoded()),
             Project + "/submit.php?" + encodedQuery + "&c=" + checksum);
    if (CommaLocale()) {
        // The locale is as it was, and the status bar shows the score as the
        // trainer's language writes it (English here: with a point), whatever
        // the system's separator.
        QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));
        QCOMPARE(Probe().L_cPoints()->text(), QString(query.section(u':', -1) + " total"));
    }
}

void TestOnline::submitOnlyWhileLoggedIn()
{
    {
        IniFile file(PlayerFilePath());
        PlayerFile::AddPlayer(file, QStringLiteral("Guest1"), QString());
    }
    OpenWindow();
    QAction *submit = Window->findChild<QAction *>(QStringLiteral("M_Submit"));
    QVERIFY(!submit->isEnabled());
    for (const char *item : {"M_HomePage", "M_OnlineRanking", "M_OnlineExercises", "M_Updates", "M_Help1",
                             "M_Reference", "M_About", "M_starteditor"})
        QVERIFY2(Window->findChild<QAction *>(QLatin1String(item))->isEnabled(), item);
    // Triggering a disabled QAction does nothing, so no request may reach the shell.
    submit->trigger();
    QVERIFY(Requests.isEmpty());

    LogIn(QStringLiteral("Guest1"));
    QVERIFY(submit->isEnabled());
    // Changing to another page does not log the player out; switching the player does.
    Trigger("M_Reference");
    QVERIFY(submit->isEnabled());
    Trigger("M_switchPlayer");
    QVERIFY(!submit->isEnabled());
    submit->trigger();
    QVERIFY(Requests.isEmpty());
}

void TestOnline::missingAddressNamesTheSetting_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("setting");
    // Each of these files holds one address and lacks the other, so the message has to name the
    // right setting.
    const QByteArray noProject = "ReferenceAddress=" + Reference.toLatin1() + "\r\n";
    const QByteArray noReference = "ProjectAddress=" + Project.toLatin1() + "\r\n";
    for (const char *item : {"M_HomePage", "M_OnlineRanking", "M_OnlineExercises", "M_Updates", "M_Submit"})
        QTest::newRow(item) << noProject << item << "ProjectAddress";
    // A space in the host makes the URL invalid as a whole. The next rows parse but are refused
    // too: one has no scheme and would be a relative path, the other has a query, after which no
    // page name can be appended.
    QTest::newRow("not an address") << QByteArray("ProjectAddress=https://exa mple.org\r\n") << "M_HomePage"
                                    << "ProjectAddress";
    QTest::newRow("no scheme") << QByteArray("ProjectAddress=varnel.example.org\r\n") << "M_Submit"
                               << "ProjectAddress";
    QTest::newRow("with a query") << QByteArray("ProjectAddress=https://varnel.example.org/?x=1\r\n")
                                  << "M_OnlineRanking"
                                  << "ProjectAddress";
    QTest::newRow("L_IM") << noReference << "L_IM"
                          << "ReferenceAddress";
    // A valid URL, yet refused: a file address would have the shell open something on the local
    // disk.
    QTest::newRow("L_IM to a file") << QByteArray("ReferenceAddress=file:///usr/bin/xterm\r\n") << "L_IM"
                                    << "ReferenceAddress";
}

void TestOnline::missingAddressNamesTheSetting()
{
    QFETCH(QByteArray, settings);
    QFETCH(QString, item);
    QFETCH(QString, setting);
    // Overwrites what init wrote, and has to come before the window opens.
    WriteSettings(SettingsPath(), settings);
    {
        IniFile file(PlayerFilePath());
        PlayerFile::AddPlayer(file, QStringLiteral("Guest1"), QString());
    }
    OpenWindow();
    // Needed for the M_Submit rows, as that item is disabled without a player.
    LogIn(QStringLiteral("Guest1"));
    CollectingMessages([&] {
        // L_IM is a widget on the reference page and not a menu action, so the page is shown first
        // and the link clicked with the mouse.
        if (item == QLatin1String("L_IM")) {
            Trigger("M_Reference");
            QTest::mouseClick(qobject_cast<QWidget *>(Probe().Component(item)), Qt::LeftButton);
        } else {
            Trigger(qPrintable(item));
        }
    });
    QVERIFY(Requests.isEmpty());
    QCOMPARE(Messages.size(), 1);
    // The form of arg with two texts fills both places in one pass, so a % in the path is not
    // taken for a placeholder.
    QCOMPARE(Messages[0],
             QStringLiteral("The web address is not set or not valid: enter %1 in section [Online] of %2.")
                 .arg(setting, QDir::toNativeSeparators(SettingsPath())));
}

void TestOnline::referencePageAndItsLink()
{
    OpenWindow();
    Trigger("M_Reference");
    QCOMPARE(Probe().VisiblePage(), QStringLiteral("im"));
    auto *portrait = qobject_cast<QWidget *>(Probe().Component(QStringLiteral("Image1")));
    QVERIFY(portrait && portrait->isVisible());
    QCOMPARE(portrait->geometry(), QRect(12, 60, 75, 100));
    auto *link = qobject_cast<QWidget *>(Probe().Component(QStringLiteral("L_IM")));
    QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(link->font().underline());
    QTest::mouseClick(link, Qt::LeftButton);
    QCOMPARE(Requests.size(), 1);
    QCOMPARE(Requests[0].What, Shell::Request::Kind::OpenAddress);
    // The query "lang=en" must arrive unchanged.
    QCOMPARE(Requests[0].Address, QUrl(Reference));
}

void TestOnline::editorIsStartedBesideTheTrainer()
{
    const QString editor = ProgramFiles::EditorProgram(ProgramPath());
    // The editor is looked for in the trainer's own folder, not in the current directory.
    QCOMPARE(QFileInfo(editor).absolutePath(), QFileInfo(ProgramPath()).absolutePath());
    OpenWindow();
    // No editor: the message names where it was looked for.
    CollectingMessages([&] { Trigger("M_starteditor"); });
    QVERIFY(Requests.isEmpty());
    QCOMPARE(
        Messages,
        QStringList{QStringLiteral("The exercise editor %1 was not found.").arg(QDir::toNativeSeparators(editor))});

    // An empty file is enough, because the handler records the request and starts nothing. The
    // execute bit added below marks it as a program on Unix.
    QFile file(editor);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    // Drops the message from the first step, which would otherwise still be in the list compared
    // below.
    Messages.clear();
    CollectingMessages([&] { Trigger("M_starteditor"); });
    QCOMPARE(Messages, QStringList());
    QCOMPARE(Requests.size(), 1);
    QCOMPARE(Requests[0].What, Shell::Request::Kind::StartProgram);
    QCOMPARE(Requests[0].ProgramPath, editor);

    // Messages is still empty from the accepted start, so the comparison proves a single new
    // message, worded differently from the one for a missing editor.
    ShellTakes = false;
    CollectingMessages([&] { Trigger("M_starteditor"); });
    QCOMPARE(Messages,
             QStringList{
                 QStringLiteral("The exercise editor %1 could not be started.").arg(QDir::toNativeSeparators(editor))});
}

// A decimal comma for the whole run, as a user's system may have it.
int main(int argc, char *argv[])
{
    // Set before QApplication is created, which takes over the locale from the environment. LC_ALL
    // overrides the other locale variables. On Unix initTestCase fails if this locale is not in
    // effect, for instance when it is not installed.
    qputenv("LC_ALL", "de_DE.UTF-8");
    qputenv("LANG", "de_DE.UTF-8");
    QApplication app(argc, argv);
    // Created after the application and destroyed before it, as widgets need a living
    // QApplication.
    TestOnline test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_online.moc"
