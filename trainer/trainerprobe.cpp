#include "trainerprobe.h"

#include "mainwindow.h"
#include "trainersession.h"
#include "widgets.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

// The const covers the probe alone: the session returned can be changed, and an answer given to it
// directly passes by the window's controls.
TrainerSession &TrainerProbe::Session() const
{
    return *Window.Session;
}
QString TrainerProbe::VisiblePage() const
{
    return Window.VisiblePage();
}
QString TrainerProbe::LanguageCode() const
{
    return Window.LanguageCode();
}
QString TrainerProbe::Lookup(const QString &key, const QString &section) const
{
    return Window.Lookup(key, section);
}
QObject *TrainerProbe::Component(const QString &name) const
{
    return Window.Component(name);
}

QMenu *TrainerProbe::ExercisesMenu() const
{
    return Window.M_Exercises;
}
QMenu *TrainerProbe::LanguageMenu() const
{
    return Window.M_Language;
}
QAction *TrainerProbe::ShowChessBoardAction() const
{
    return Window.M_showChessBoard;
}
// Reads the pointer as it is at this call. Ask again after help was shown or closed instead of
// keeping an earlier result.
HelpWindow *TrainerProbe::Help() const
{
    return Window.Help;
}

RxLabel *TrainerProbe::ename() const
{
    return Window.ename;
}
RxLabel *TrainerProbe::qtitle() const
{
    return Window.qtitle;
}
RxLabel *TrainerProbe::qdesc() const
{
    return Window.qdesc;
}
RxLabel *TrainerProbe::q() const
{
    return Window.q;
}
RxLabel *TrainerProbe::time() const
{
    return Window.time;
}
SpeedButton *TrainerProbe::Btn_White() const
{
    return Window.Btn_White;
}
SpeedButton *TrainerProbe::Btn_Black() const
{
    return Window.Btn_Black;
}
SpeedButton *TrainerProbe::Btn_Yes() const
{
    return Window.Btn_Yes;
}
SpeedButton *TrainerProbe::Btn_No() const
{
    return Window.Btn_No;
}
SpeedButton *TrainerProbe::Btn_Answer() const
{
    return Window.Btn_Answer;
}
QLineEdit *TrainerProbe::T_Answer() const
{
    return Window.T_Answer;
}
QFrame *TrainerProbe::Panel4() const
{
    return Window.Panel4;
}
QLabel *TrainerProbe::cb2() const
{
    return Window.cb2;
}
QFrame *TrainerProbe::Panel2() const
{
    return Window.Panel2;
}
QLabel *TrainerProbe::cb1() const
{
    return Window.cb1;
}
RxLabel *TrainerProbe::L_time() const
{
    return Window.L_time;
}
RxLabel *TrainerProbe::L_points() const
{
    return Window.L_points;
}
RxLabel *TrainerProbe::L_cAnswer() const
{
    return Window.L_cAnswer;
}
QComboBox *TrainerProbe::CB_Player() const
{
    return Window.CB_Player;
}
SpeedButton *TrainerProbe::B_Start() const
{
    return Window.B_Start;
}
QTableView *TrainerProbe::stats_player() const
{
    return Window.stats_player;
}
QTableWidget *TrainerProbe::stats_details() const
{
    return Window.stats_details;
}
Panel *TrainerProbe::P_cPlayer() const
{
    return Window.P_cPlayer;
}
ClickLabel *TrainerProbe::L_cPlayer() const
{
    return Window.L_cPlayer;
}
ClickLabel *TrainerProbe::L_cPoints() const
{
    return Window.L_cPoints;
}

void TrainerProbe::B_addPlayerClick()
{
    Window.B_addPlayer->click();
}
void TrainerProbe::B_removePlayerClick()
{
    Window.B_removePlayer->click();
}
void TrainerProbe::B_changePwdClick()
{
    Window.B_changePwd->click();
}
// Clicks B_Start, in spite of its name. Set the player in CB_Player first, since the login takes
// the one chosen there.
void TrainerProbe::B_Continue2Click()
{
    Window.B_Start->click();
}
void TrainerProbe::B_Continue1Click()
{
    Window.B_Continue1->click();
}

// The position is handed on without a check here, so the caller has to pass one that the registry
// holds.
void TrainerProbe::ExerciseItemClick(int position)
{
    // The menu's items are disabled while nobody is logged in; tests choose
    // exercises without a login all the same, through the handler's guard.
    Window.Guarded([this, position] { Window.ExerciseItemClick(position); });
}

void TrainerProbe::Answer(const QString &answer)
{
    const struct
    {
        char16_t Letter;
        SpeedButton *Button;
    } buttons[] = {{AnswerLetter::White, Window.Btn_White},
                   {AnswerLetter::Black, Window.Btn_Black},
                   {AnswerLetter::Yes, Window.Btn_Yes},
                   {AnswerLetter::No, Window.Btn_No}};
    for (const auto &entry : buttons) {
        // The whole text is compared, letter case included: "W" clicks Btn_White, while "w"
        // matches no entry and is typed into T_Answer.
        if (answer == AnswerLetter::Given(entry.Letter)) {
            // A disabled button ignores click(), and the return keeps the letter from being sent
            // as typed text instead.
            entry.Button->click();
            return;
        }
    }
    // The text must be in place before the click. It replaces what T_Answer held and emits
    // textChanged, but not textEdited as typing would.
    Window.T_Answer->setText(answer);
    Window.Btn_Answer->click();
}

void TrainerProbe::M_switchPlayerClick()
{
    Window.M_switchPlayer->trigger();
}
void TrainerProbe::M_showStatsClick()
{
    Window.M_showStats->trigger();
}
// The item is used without a null check; take it from LanguageMenu().
void TrainerProbe::LanguageItemClick(QAction *item)
{
    item->trigger();
}
void TrainerProbe::M_PrintClick()
{
    Window.M_Print->trigger();
}
void TrainerProbe::M_AboutClick()
{
    Window.M_About->trigger();
}
void TrainerProbe::M_Help1Click()
{
    Window.M_Help1->trigger();
}

// The function is stored in the window, not in the probe, so it stays in force after this probe is
// gone. Whatever it captures by reference must live until it is replaced.
void TrainerProbe::SetExerciseFileChooser(const std::function<QString(const QString &startFolder)> &chooser)
{
    Window.ChooseExerciseFile = chooser;
}
void TrainerProbe::SetPrintInteraction(const RankingPrinter::Interaction &interaction)
{
    Window.PrintInteraction = interaction;
}
QString TrainerProbe::ExamplesFolder() const
{
    return Window.ExamplesFolder();
}

void TrainerProbe::ShowPage(const QString &name)
{
    Window.ShowPage(name);
}
// Nothing here makes question the session's current one. TrainerSession::Answer judges
// CurrentQuestion, which SetQuestion sets.
void TrainerProbe::ShowQuestion(const TMOXQuestion &question)
{
    Window.ShowQuestion(question);
}
void TrainerProbe::Timer1Timer()
{
    Window.Timer1Timer();
}
void TrainerProbe::FillPlayerList()
{
    Window.FillPlayerList();
}
