#include "diagram.h"
#include "exercisepage.h"
#include "inifile.h"
#include "language.h"
#include "playerfile.h"
#include "rankingpage.h"
#include "statusbar.h"
#include "verdictpage.h"
#include "widgets.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

// The pages without the window: what the question cycle hands them shows in
// the controls the language files name, and the user's clicks come out as the
// pages' signals.
class TestPages : public QObject
{
    Q_OBJECT
private slots:
    void exerciseShowsTheAnswerControlsOfItsKind_data();
    void exerciseShowsTheAnswerControlsOfItsKind();
    void answerButtonsTellTheirAnswer_data();
    void answerButtonsTellTheirAnswer();
    void verdictPagesShowTheirOwnFigures();
    void rankingKeepsTheSelectedRowBetweenFillings();
    void pagesTakeTheirCaptionsFromTheLanguageFile();

private:
    PictureBook Pictures;
};

void TestPages::exerciseShowsTheAnswerControlsOfItsKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<int>("questionTop");
    QTest::newRow("colour: White and Black") << int(AnswerColour) << QStringList{"Btn_White", "Btn_Black"} << 276;
    QTest::newRow("yes/no: Yes and No") << int(AnswerYesNo) << QStringList{"Btn_Yes", "Btn_No"} << 276;
    QTest::newRow("typed: the field and Ok, the question higher")
        << int(AnswerTyped) << QStringList{"T_Answer", "Btn_Answer"} << 220;
}

void TestPages::exerciseShowsTheAnswerControlsOfItsKind()
{
    QFETCH(int, kind);
    QFETCH(QStringList, shown);
    QFETCH(int, questionTop);
    ExercisePage page(&Pictures, nullptr);
    // Another kind first: its controls must go when the exercise changes.
    page.ShowExercise(QStringLiteral("Before"), QString(), QString(), kind == AnswerTyped ? AnswerColour : AnswerTyped);
    page.ShowExercise(QStringLiteral("Name"), QStringLiteral("Headline"), QStringLiteral("Description"),
                      AnswerKind(kind));
    for (const char *name : {"Btn_White", "Btn_Black", "Btn_Yes", "Btn_No", "Btn_Answer", "T_Answer"}) {
        auto *control = page.findChild<QWidget *>(QLatin1String(name));
        QVERIFY2(control, name);
        QCOMPARE(!control->isHidden(), shown.contains(QLatin1String(name)));
    }
    QCOMPARE(page.findChild<RxLabel *>(QStringLiteral("ename"))->text(), QStringLiteral("Name"));
    QCOMPARE(page.findChild<RxLabel *>(QStringLiteral("q"))->y(), questionTop);
}

void TestPages::answerButtonsTellTheirAnswer_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("answer");
    QTest::newRow("White") << "Btn_White" << AnswerLetter::Given(AnswerLetter::White);
    QTest::newRow("Black") << "Btn_Black" << AnswerLetter::Given(AnswerLetter::Black);
    QTest::newRow("Yes") << "Btn_Yes" << AnswerLetter::Given(AnswerLetter::Yes);
    QTest::newRow("No") << "Btn_No" << AnswerLetter::Given(AnswerLetter::No);
    QTest::newRow("Ok sends the typed text") << "Btn_Answer"
                                             << "e4";
}

void TestPages::answerButtonsTellTheirAnswer()
{
    QFETCH(QString, button);
    QFETCH(QString, answer);
    ExercisePage page(&Pictures, nullptr);
    page.findChild<QLineEdit *>(QStringLiteral("T_Answer"))->setText(QStringLiteral("e4"));
    QSignalSpy answered(&page, &ExercisePage::Answered);
    page.findChild<SpeedButton *>(button)->click();
    QCOMPARE(answered.size(), 1);
    QCOMPARE(answered.at(0).at(0).toString(), answer);
}

void TestPages::verdictPagesShowTheirOwnFigures()
{
    VerdictPage correct(VerdictPage::Correct, &Pictures, nullptr);
    VerdictPage wrong(VerdictPage::Wrong, &Pictures, nullptr);
    QCOMPARE(correct.objectName(), QStringLiteral("Corr"));
    QCOMPARE(wrong.objectName(), QStringLiteral("Err"));
    const auto label
        = [](const QWidget &page, const char *name) { return page.findChild<QLabel *>(QLatin1String(name)); };
    // Each page has only its own kind's controls, under the names the language files use.
    for (const char *name : {"L_corrAnswer", "cb2", "time2", "L_elTime", "L_time", "L_sec", "L_erPoints", "L_points"}) {
        QVERIFY2(label(correct, name), name);
        QVERIFY2(!label(wrong, name), name);
    }
    for (const char *name : {"L_WrongAnswer", "cb1", "time3", "L_showCorrect", "L_cAnswer", "L_lost"}) {
        QVERIFY2(label(wrong, name), name);
        QVERIFY2(!label(correct, name), name);
    }

    correct.ShowSeconds(7);
    wrong.ShowSeconds(7);
    correct.ShowVerdict(QStringLiteral("wKc6,wTg7,sKe8"), 7, 3);
    QCOMPARE(label(correct, "time2")->text(), QStringLiteral("7"));
    QCOMPARE(label(correct, "L_time")->text(), QStringLiteral("7"));
    QCOMPARE(label(correct, "L_points")->text(), QStringLiteral("3"));
    QCOMPARE(label(correct, "cb2")->pixmap().size(), QSize(Diagram::Extent, Diagram::Extent));
    // The other page's diagram is not drawn over.
    QVERIFY(label(wrong, "cb1")->pixmap().isNull());

    wrong.ShowVerdict(QStringLiteral("wKc6,wTg7,sKe8"), QStringLiteral("Black"));
    QCOMPARE(label(wrong, "time3")->text(), QStringLiteral("7"));
    QCOMPARE(label(wrong, "L_cAnswer")->text(), QStringLiteral("Black"));
    QCOMPARE(label(wrong, "cb1")->pixmap().size(), QSize(Diagram::Extent, Diagram::Extent));

    QSignalSpy continued(&wrong, &VerdictPage::ContinueClicked);
    wrong.findChild<QPushButton *>(QStringLiteral("B_Continue2"))->click();
    QCOMPARE(continued.size(), 1);
}

void TestPages::rankingKeepsTheSelectedRowBetweenFillings()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    IniFile players(folder.filePath(QStringLiteral("mox.plr")));
    const QStringList names{"Ann", "Bob", "Cid"};
    for (const QString &name : names)
        PlayerFile::AddPlayer(players, name, QString());
    const Language english;

    RankingPage page(&Pictures, nullptr);
    QSignalSpy made(&page, &RankingPage::GridsMade);
    QSignalSpy chosen(&page, &RankingPage::PlayerRowChosen);
    QVERIFY(!page.findChild<QTableView *>(QStringLiteral("stats_player")));
    page.FillRanking(english, players, names);
    auto *grid = page.findChild<QTableView *>(QStringLiteral("stats_player"));
    QVERIFY(grid);
    QCOMPARE(made.size(), 1);
    // The first player's row to begin with, and the filling is no choice of the user's.
    QCOMPARE(grid->currentIndex().row(), 0);
    QCOMPARE(chosen.size(), 0);

    grid->setCurrentIndex(grid->model()->index(2, 0));
    QCOMPARE(chosen.size(), 1);
    QString player;
    QVERIFY(page.SelectedPlayer(&player));
    QCOMPARE(player, QStringLiteral("Cid"));

    page.FillRanking(english, players, names);
    QCOMPARE(grid->currentIndex().row(), 2);
    QCOMPARE(made.size(), 1);
    QCOMPARE(chosen.size(), 1);
    // A list that has become shorter than the selected row starts again at the first.
    page.FillRanking(english, players, names.mid(0, 2));
    QCOMPARE(grid->currentIndex().row(), 0);
}

void TestPages::pagesTakeTheirCaptionsFromTheLanguageFile()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("mox.lng.xx"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Keys in another letter case, a line break, "???" and an empty value as written.
    file.write("[Core]\r\nl_sec=seconds in all_counted\r\nB_Continue1=???\r\nL_elTime=\r\n"
               "p_cplayer=\" Spieler_in: \"\r\nBtn_White=Weiss\r\n");
    file.close();
    Language language;
    language.Open(path);
    VerdictPage verdict(VerdictPage::Correct, &Pictures, nullptr);
    StatusBar bar(nullptr);
    ExercisePage exercise(&Pictures, nullptr);
    auto *seconds = verdict.findChild<RxLabel *>(QStringLiteral("L_sec"));
    const int narrow = seconds->width();
    verdict.ApplyTexts(language);
    bar.ApplyTexts(language);
    exercise.ApplyTexts(language);

    QCOMPARE(seconds->text(), QStringLiteral("seconds in all\ncounted"));
    // A label that takes the width of its text takes the new one's.
    QVERIFY(seconds->width() > narrow);
    QCOMPARE(verdict.findChild<QPushButton *>(QStringLiteral("B_Continue1"))->text(), QStringLiteral("???"));
    QCOMPARE(verdict.findChild<RxLabel *>(QStringLiteral("L_elTime"))->text(), QString());
    QCOMPARE(verdict.findChild<RxLabel *>(QStringLiteral("L_erPoints"))->text(), QStringLiteral("Points earned:"));
    QCOMPARE(bar.findChild<Panel *>(QStringLiteral("P_cPlayer"))->Caption(), QStringLiteral(" Spieler\nin: "));
    QCOMPARE(exercise.findChild<SpeedButton *>(QStringLiteral("Btn_White"))->text(), QStringLiteral("Weiss"));
}

QTEST_MAIN(TestPages)
#include "tst_pages.moc"
