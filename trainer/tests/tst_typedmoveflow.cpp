// Typed moves in the main window, as a player meets them: the verdict page's
// line under a wrong spelling of the right move, in each shipped language,
// and Options > judge the move, not how it is written.

#include "clock.h"
#include "inifile.h"
#include "mainwindow.h"
#include "playerfile.h"
#include "registry.h"
#include "trainerprobe.h"
#include "widgets.h"
#include "windowfixture.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

const int BestMovePosition = 10;

// White's bishop gives check from d4; Be3 is another legal move.
const TMOXQuestion BishopCheck{QStringLiteral("wKe1,wLf2,sKh8,sTd8"),
                               QStringLiteral("%White%: %K%e1, %B%f2\n\r%Black%: %K%h8, %R%d8 ?"),
                               QStringLiteral("%B%d4+")};

} // namespace

class TestTypedMoveFlow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void wrongSpellingOfTheRightMoveIsSaid_data();
    void wrongSpellingOfTheRightMoveIsSaid();
    void judgingTheMoveIsEachPlayersOption();

private:
    std::unique_ptr<QTemporaryDir> Folder;
    TForm1 *Window = nullptr;
    qint64 Now = 0;
    TrainerProbe Probe() const { return TrainerProbe(*Window); }

    // The trainer in its own folder with the shipped language files, in language.
    void Start(const QString &language)
    {
        Folder = std::make_unique<QTemporaryDir>();
        QVERIFY(Folder->isValid());
        QVERIFY(UseDataFolder(Folder->path()));
        const QDir shipped(QStringLiteral(SHIPPED_LANGUAGES));
        for (const QString &name : shipped.entryList({QStringLiteral("mox.lng.*")}, QDir::Files))
            QVERIFY(QFile::copy(shipped.filePath(name), Folder->filePath(name)));
        IniFile players(Folder->filePath(QStringLiteral("Varnel.plr")));
        PlayerFile::SetLanguageCode(players, language);
        PlayerFile::AddPlayer(players, QStringLiteral("Anna"), QString());
        PlayerFile::AddPlayer(players, QStringLiteral("Bert"), QString());
        Window = new TForm1(Folder->filePath(QStringLiteral("mox")));
        Window->show();
        QVERIFY(QTest::qWaitForWindowExposed(Window));
        QCOMPARE(Probe().LanguageCode(), language);
    }
    void LogIn(const QString &name)
    {
        if (!Probe().Session().Player().isEmpty())
            Probe().M_switchPlayerClick();
        Probe().CB_Player()->setCurrentIndex(Probe().CB_Player()->findText(name));
        Probe().B_Continue2Click();
        QCOMPARE(Probe().Session().Player(), name);
    }
    // Asks BishopCheck in the best-move exercise and answers it with typed.
    void AnswerBishopCheck(const QString &typed)
    {
        if (Probe().VisiblePage() != QLatin1String("Ex"))
            Probe().ExerciseItemClick(BestMovePosition);
        Probe().ShowQuestion(BishopCheck);
        Probe().Answer(typed);
    }
    QLabel *RightMoveLine() const { return qobject_cast<QLabel *>(Probe().Component(QStringLiteral("L_rightMove"))); }
    QAction *JudgeMoveItem() const { return qobject_cast<QAction *>(Probe().Component(QStringLiteral("M_judgeMove"))); }
};

void TestTypedMoveFlow::initTestCase()
{
    RegisterBuiltInExercises();
    Clock::SetTickSource([this] { return Now; });
}

void TestTypedMoveFlow::cleanup()
{
    delete Window;
    Window = nullptr;
    Folder.reset();
}

void TestTypedMoveFlow::wrongSpellingOfTheRightMoveIsSaid_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("line");
    QTest::newRow("en, a leading blank") << "en"
                                         << " Bd4+"
                                         << "the right move, written Bd4+";
    QTest::newRow("de, no check sign") << "de"
                                       << "Ld4"
                                       << "der richtige Zug, geschrieben Ld4+";
    QTest::newRow("fr, a leading blank") << "fr"
                                         << " Fd4+" << QStringLiteral("le bon coup, écrit Fd4+");
    QTest::newRow("es, no check sign") << "es"
                                       << "Ad4"
                                       << "la jugada correcta, escrita Ad4+";
}

void TestTypedMoveFlow::wrongSpellingOfTheRightMoveIsSaid()
{
    QFETCH(QString, language);
    QFETCH(QString, typed);
    QFETCH(QString, line);
    Start(language);
    LogIn(QStringLiteral("Anna"));
    QVERIFY(!Probe().Session().JudgesMove());

    // The verdict stays the spelling's; the line says what was right about it.
    AnswerBishopCheck(typed);
    QCOMPARE(Probe().VisiblePage(), QStringLiteral("Err"));
    QVERIFY(RightMoveLine());
    QVERIFY(RightMoveLine()->isVisible());
    QCOMPARE(RightMoveLine()->text(), line);
    QCOMPARE(Probe().Session().PointTotal(), -5);

    // Another move gets no such line.
    Probe().B_Continue1Click();
    AnswerBishopCheck(typed.trimmed().left(1) + QStringLiteral("e3"));
    QCOMPARE(Probe().VisiblePage(), QStringLiteral("Err"));
    QVERIFY(!RightMoveLine()->isVisible());
}

void TestTypedMoveFlow::judgingTheMoveIsEachPlayersOption()
{
    Start(QStringLiteral("en"));
    QVERIFY(JudgeMoveItem());
    QVERIFY(!JudgeMoveItem()->isEnabled());
    LogIn(QStringLiteral("Anna"));
    QVERIFY(JudgeMoveItem()->isEnabled());
    QVERIFY(!JudgeMoveItem()->isChecked());
    JudgeMoveItem()->trigger();
    QVERIFY(JudgeMoveItem()->isChecked());

    AnswerBishopCheck(QStringLiteral(" Bd4"));
    QCOMPARE(Probe().VisiblePage(), QStringLiteral("Corr"));
    Probe().B_Continue1Click();
    AnswerBishopCheck(QStringLiteral("Be3"));
    QCOMPARE(Probe().VisiblePage(), QStringLiteral("Err"));
    QVERIFY(!RightMoveLine()->isVisible());

    // Bert has his own choice, and Anna finds hers again.
    LogIn(QStringLiteral("Bert"));
    QVERIFY(!JudgeMoveItem()->isChecked());
    AnswerBishopCheck(QStringLiteral(" Bd4"));
    QCOMPARE(Probe().VisiblePage(), QStringLiteral("Err"));
    LogIn(QStringLiteral("Anna"));
    QVERIFY(JudgeMoveItem()->isChecked());
    QCOMPARE(IniFile(Folder->filePath(QStringLiteral("Varnel.plr")))
                 .ReadString(QStringLiteral("Anna"), PlayerFile::JudgeMoveKey, QString()),
             QStringLiteral("1"));
}

QTEST_MAIN(TestTypedMoveFlow)
#include "tst_typedmoveflow.moc"
