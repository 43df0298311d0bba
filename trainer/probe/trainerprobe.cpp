#include "trainerprobe.h"

#include "exercisepage.h"
#include "mainwindow.h"
#include "playerpage.h"
#include "rankingpage.h"
#include "statusbar.h"
#include "trainersession.h"
#include "verdictpage.h"
#include "widgets.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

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
    return Window.Menus.M_Exercises;
}
QMenu *TrainerProbe::LanguageMenu() const
{
    return Window.Menus.M_Language;
}
QAction *TrainerProbe::ShowChessBoardAction() const
{
    return Window.Menus.M_showChessBoard;
}
HelpWindow *TrainerProbe::Help() const
{
    return Window.Help;
}

RxLabel *TrainerProbe::ename() const
{
    return Window.Ex->ename;
}
RxLabel *TrainerProbe::qtitle() const
{
    return Window.Ex->qtitle;
}
RxLabel *TrainerProbe::qdesc() const
{
    return Window.Ex->qdesc;
}
RxLabel *TrainerProbe::q() const
{
    return Window.Ex->q;
}
RxLabel *TrainerProbe::time() const
{
    return Window.Ex->time;
}
SpeedButton *TrainerProbe::Btn_White() const
{
    return Window.Ex->Btn_White;
}
SpeedButton *TrainerProbe::Btn_Black() const
{
    return Window.Ex->Btn_Black;
}
SpeedButton *TrainerProbe::Btn_Yes() const
{
    return Window.Ex->Btn_Yes;
}
SpeedButton *TrainerProbe::Btn_No() const
{
    return Window.Ex->Btn_No;
}
SpeedButton *TrainerProbe::Btn_Answer() const
{
    return Window.Ex->Btn_Answer;
}
QLineEdit *TrainerProbe::T_Answer() const
{
    return Window.Ex->T_Answer;
}
QFrame *TrainerProbe::Panel4() const
{
    return Window.Corr->BoardPanel;
}
QLabel *TrainerProbe::cb2() const
{
    return Window.Corr->BoardImage;
}
QFrame *TrainerProbe::Panel2() const
{
    return Window.Err->BoardPanel;
}
QLabel *TrainerProbe::cb1() const
{
    return Window.Err->BoardImage;
}
RxLabel *TrainerProbe::L_time() const
{
    return Window.Corr->L_time;
}
RxLabel *TrainerProbe::L_points() const
{
    return Window.Corr->L_points;
}
RxLabel *TrainerProbe::L_cAnswer() const
{
    return Window.Err->L_cAnswer;
}
QComboBox *TrainerProbe::CB_Player() const
{
    return Window.Player->CB_Player;
}
SpeedButton *TrainerProbe::B_Start() const
{
    return Window.Player->B_Start;
}
QTableView *TrainerProbe::stats_player() const
{
    return Window.Stats->stats_player;
}
QTableWidget *TrainerProbe::stats_details() const
{
    return Window.Stats->stats_details;
}
Panel *TrainerProbe::P_cPlayer() const
{
    return Window.Panel1->P_cPlayer;
}
ClickLabel *TrainerProbe::L_cPlayer() const
{
    return Window.Panel1->L_cPlayer;
}
ClickLabel *TrainerProbe::L_cPoints() const
{
    return Window.Panel1->L_cPoints;
}

void TrainerProbe::B_addPlayerClick()
{
    Window.Player->B_addPlayer->click();
}
void TrainerProbe::B_removePlayerClick()
{
    Window.Player->B_removePlayer->click();
}
void TrainerProbe::B_changePwdClick()
{
    Window.Player->B_changePwd->click();
}
void TrainerProbe::B_Continue2Click()
{
    Window.Player->B_Start->click();
}
void TrainerProbe::B_Continue1Click()
{
    Window.Corr->Continue->click();
}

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
    } buttons[] = {{AnswerLetter::White, Window.Ex->Btn_White},
                   {AnswerLetter::Black, Window.Ex->Btn_Black},
                   {AnswerLetter::Yes, Window.Ex->Btn_Yes},
                   {AnswerLetter::No, Window.Ex->Btn_No}};
    for (const auto &entry : buttons) {
        if (answer == AnswerLetter::Given(entry.Letter)) {
            entry.Button->click();
            return;
        }
    }
    Window.Ex->T_Answer->setText(answer);
    Window.Ex->Btn_Answer->click();
}

void TrainerProbe::M_switchPlayerClick()
{
    Window.Menus.M_switchPlayer->trigger();
}
void TrainerProbe::M_showStatsClick()
{
    Window.Menus.M_showStats->trigger();
}
void TrainerProbe::LanguageItemClick(QAction *item)
{
    item->trigger();
}
void TrainerProbe::M_PrintClick()
{
    Window.Menus.M_Print->trigger();
}
void TrainerProbe::M_AboutClick()
{
    Window.Menus.M_About->trigger();
}
void TrainerProbe::M_Help1Click()
{
    Window.Menus.M_Help1->trigger();
}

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
