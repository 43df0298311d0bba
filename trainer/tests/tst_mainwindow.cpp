#include "clock.h"
#include "installsettings.h"
#include "mainwindow.h"
#include "registry.h"
#include "widgets.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// An exercise with typed answers whose one question is fixed.
class TypedExercise : public TExercise
{
public:
    quint8 GetAnswerKind() const override { return AnswerTyped; }
    QString GetHeadline() const override { return QStringLiteral("Typed"); }
    QString GetDescription() const override { return QStringLiteral("Type the move."); }
    QString GetName() const override { return QStringLiteral("Typed#1"); }
    QString GetMenuCaption() const override { return QStringLiteral("&Typed"); }
    double GetFactor() const override { return 1.0; }
    void NewQuestion(TMOXQuestion &question) override
    {
        question = {QStringLiteral("wKe1,wTa1,sKe8"), QStringLiteral("%White%: %K%e1, %R%a1\n\r%Black%: %K%e8 ?"),
                    QStringLiteral("%R%a8+")};
    }
    bool CheckAnswer(const TMOXQuestion &question, const QString &answer) const override
    {
        return CheckTypedAnswer(question, answer);
    }
};

class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void startsOnTheLoginPage();
    void correctAnswerShowsPointsTimeAndDiagram();
    void wrongAnswerCostsFivePoints();
    void timerCountsTheSecondsOfTheQuestion();
    void keysAnswerOnlyWithNothingHeld_data();
    void keysAnswerOnlyWithNothingHeld();
    void anyKeyContinuesFromAVerdict();
    void typedAnswersComeOnlyFromTheOkButton();
    void chessBoardOptionHidesBothBoards();

private:
    QTemporaryDir Folder;
    TForm1 *Window = nullptr;
    qint64 Now = 0;
    int TypedPosition = -1;

    void Choose(int position) { Window->ExerciseItemClick(position); }
    // Answers the current colour question right or wrong by its buttons.
    void AnswerColour(bool right)
    {
        const bool white = Window->CurrentQuestion.Answer == QLatin1String("White");
        QTest::mouseClick(white == right ? Window->Btn_White : Window->Btn_Black, Qt::LeftButton);
    }
};

void TestMainWindow::initTestCase()
{
    RegisterBuiltInExercises();
    TypedPosition = ExerciseCount();
    RegisterExercise(std::make_unique<TypedExercise>());
    const QString settings = Folder.filePath(QStringLiteral("varnel.ini"));
    QFile file(settings);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Folders]\r\nDataFolder=" + Folder.path().toLocal8Bit() + "\r\n");
    file.close();
    InstallSettings::SetFilePath(settings);
    Clock::SetTickSource([this] { return Now; });
}

void TestMainWindow::init()
{
    Now = 1000000;
    Window = new TForm1;
    Window->show();
    QVERIFY(QTest::qWaitForWindowExposed(Window));
}

void TestMainWindow::cleanup()
{
    delete Window;
    Window = nullptr;
}

void TestMainWindow::startsOnTheLoginPage()
{
    QCOMPARE(Window->VisiblePage(), QStringLiteral("Player"));
    QVERIFY(Window->CurrentPlayer.isEmpty());
    QCOMPARE(Window->centralWidget()->size(), QSize(539, 376));
    QCOMPARE(Window->windowTitle(), QStringLiteral("Varnel"));
    QVERIFY(!Window->ExercisesMenu()->menuAction()->isEnabled());
    QCOMPARE(Window->ExercisesMenu()->actions().size(), ExerciseCount());
    QCOMPARE(Window->ExercisesMenu()->actions().first()->text(), QStringLiteral("Exercise #&1 \"What is the colour ?\""));
    for (const char *page : {"Ex", "Corr", "Err", "Player", "Stats", "im"})
        QVERIFY2(Window->Component(QLatin1String(page)), page);
}

void TestMainWindow::correctAnswerShowsPointsTimeAndDiagram()
{
    Choose(0);
    QCOMPARE(Window->VisiblePage(), QStringLiteral("Ex"));
    QCOMPARE(Window->ename->text(), QStringLiteral("EXERCISE#1"));
    QCOMPARE(Window->qtitle->text(), QStringLiteral("What is the colour ?"));
    QVERIFY(Window->Btn_White->isVisible() && Window->Btn_Black->isVisible());
    QVERIFY(!Window->Btn_Yes->isVisible() && !Window->T_Answer->isVisible());
    QCOMPARE(Window->q->y(), 276);
    QCOMPARE(Window->q->font().pixelSize(), 60);
    QCOMPARE(Window->time->text(), QStringLiteral("0"));

    Now += 51000;
    AnswerColour(true);
    QCOMPARE(Window->VisiblePage(), QStringLiteral("Corr"));
    QCOMPARE(Window->L_time->text(), QStringLiteral("51"));
    QCOMPARE(Window->L_points->text(), QStringLiteral("5"));
    QCOMPARE(Window->PointTotal, 5);
    QCOMPARE(Window->AnswerCount, 1);
    const QImage diagram = Window->cb2->pixmap().toImage();
    QCOMPARE(diagram.size(), QSize(270, 270));
    QCOMPARE(diagram.pixelColor(0, 0), QColor(2, 64, 87));
}

void TestMainWindow::wrongAnswerCostsFivePoints()
{
    Choose(0);
    const QString answer = Window->CurrentQuestion.Answer;
    AnswerColour(false);
    QCOMPARE(Window->VisiblePage(), QStringLiteral("Err"));
    QCOMPARE(Window->L_cAnswer->text(), answer);
    QCOMPARE(Window->PointTotal, -5);
    QCOMPARE(Window->AnswerCount, 1);
    QVERIFY(!Window->cb1->pixmap().isNull());
}

void TestMainWindow::timerCountsTheSecondsOfTheQuestion()
{
    Choose(1);
    Now += 12345;
    Window->Timer1Timer();
    QCOMPARE(Window->time->text(), QStringLiteral("12"));
    Window->AskQuestion();
    QCOMPARE(Window->time->text(), QStringLiteral("0"));
}

void TestMainWindow::keysAnswerOnlyWithNothingHeld_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("answers");
    QTest::newRow("W answers a colour question") << 0 << int(Qt::Key_W) << 0 << true;
    QTest::newRow("B answers a colour question") << 0 << int(Qt::Key_B) << 0 << true;
    QTest::newRow("Shift+W does nothing") << 0 << int(Qt::Key_W) << int(Qt::ShiftModifier) << false;
    QTest::newRow("Y does not answer a colour question") << 0 << int(Qt::Key_Y) << 0 << false;
    QTest::newRow("Y answers yes/no") << 1 << int(Qt::Key_Y) << 0 << true;
    QTest::newRow("N answers yes/no") << 1 << int(Qt::Key_N) << 0 << true;
    QTest::newRow("Ctrl+N does nothing") << 1 << int(Qt::Key_N) << int(Qt::ControlModifier) << false;
    QTest::newRow("W does not answer yes/no") << 1 << int(Qt::Key_W) << 0 << false;
}

void TestMainWindow::keysAnswerOnlyWithNothingHeld()
{
    QFETCH(int, position);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, answers);
    Choose(position);
    QTest::keyRelease(Window, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(Window->AnswerCount, answers ? 1 : 0);
    QCOMPARE(Window->VisiblePage() != QLatin1String("Ex"), answers);
}

void TestMainWindow::anyKeyContinuesFromAVerdict()
{
    Choose(0);
    QTest::keyRelease(Window, Qt::Key_W);
    QVERIFY(Window->VisiblePage() != QLatin1String("Ex"));
    // Only the Space release, with Ctrl still held (QTest would also release Ctrl).
    QKeyEvent ctrlSpace(QEvent::KeyRelease, Qt::Key_Space, Qt::ControlModifier);
    QApplication::sendEvent(Window, &ctrlSpace);
    QVERIFY(Window->VisiblePage() != QLatin1String("Ex"));
    QTest::keyRelease(Window, Qt::Key_Space);
    QCOMPARE(Window->VisiblePage(), QStringLiteral("Ex"));
    QCOMPARE(Window->AnswerCount, 1);

    // On the login page no key answers or continues.
    Window->ShowPage(QStringLiteral("Player"));
    QTest::keyRelease(Window, Qt::Key_W);
    QCOMPARE(Window->VisiblePage(), QStringLiteral("Player"));
}

void TestMainWindow::typedAnswersComeOnlyFromTheOkButton()
{
    Choose(TypedPosition);
    QVERIFY(Window->T_Answer->isVisible() && Window->Btn_Answer->isVisible());
    QVERIFY(!Window->Btn_White->isVisible());
    QCOMPARE(Window->q->y(), 220);
    QCOMPARE(Window->q->text(), QStringLiteral("White: Ke1, Ra1\nBlack: Ke8 ?"));
    QCOMPARE(Window->q->font().pixelSize(), 22);

    QTest::keyClicks(Window->T_Answer, QStringLiteral("Rwa8+"));
    QTest::keyClick(Window->T_Answer, Qt::Key_Return);
    QCOMPARE(Window->VisiblePage(), QStringLiteral("Ex"));
    Window->T_Answer->setText(QStringLiteral("ra8+"));
    QTest::mouseClick(Window->Btn_Answer, Qt::LeftButton);
    QCOMPARE(Window->VisiblePage(), QStringLiteral("Corr"));

    // Back to a colour exercise: the text box goes, the question moves down.
    Choose(0);
    QVERIFY(!Window->T_Answer->isVisible());
    QCOMPARE(Window->q->y(), 276);
}

void TestMainWindow::chessBoardOptionHidesBothBoards()
{
    QAction *option = Window->ShowChessBoardAction();
    QVERIFY(option->isChecked());
    option->trigger();
    QVERIFY(Window->Panel4->isHidden() && Window->Panel2->isHidden());
    Choose(0);
    AnswerColour(true);
    QVERIFY(!Window->cb2->pixmap().isNull());
    option->trigger();
    QVERIFY(!Window->Panel4->isHidden() && !Window->Panel2->isHidden());
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
