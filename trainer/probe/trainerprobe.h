#pragma once

#include "exercise.h"
#include "rankingprinter.h"
#include "trainersession.h"

#include <QString>

#include <functional>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QObject;
class QTableView;
class QTableWidget;
class ClickLabel;
class HelpWindow;
class Panel;
class RxLabel;
class SpeedButton;
class TForm1;

// The one way into a TForm1 from outside the program: tests, the screenshot
// tool and the benchmarks read its state and controls here and act on it.
//
// An action that a user performs clicks the real control or triggers the real
// menu item, so that it runs as the user's would: inside TForm1::Guarded, with
// a player file that cannot be written shown in an error box. Dialogs that an
// action opens are modal; answer them from a timer before calling it. A menu
// item that is disabled does nothing when triggered, as for a user.
class TrainerProbe
{
public:
    explicit TrainerProbe(TForm1 &window)
        : Window(window)
    {
    }

    // --- State
    // The training session the window shows: player, exercise, question,
    // results and the player file.
    TrainerSession &Session() const;
    QString VisiblePage() const;
    QString LanguageCode() const;
    // A text of the current language file, as the window looks it up.
    QString Lookup(const QString &key, const QString &section) const;
    // A control of the window by its component name (letter case ignored).
    QObject *Component(const QString &name) const;

    // --- Menus
    QMenu *ExercisesMenu() const;
    QMenu *LanguageMenu() const;
    QAction *ShowChessBoardAction() const;
    // The help window; null until help was first shown, and after it closed for good.
    HelpWindow *Help() const;

    // --- Controls, named as their component names
    RxLabel *ename() const;
    RxLabel *qtitle() const;
    RxLabel *qdesc() const;
    RxLabel *q() const;
    RxLabel *time() const;
    SpeedButton *Btn_White() const;
    SpeedButton *Btn_Black() const;
    SpeedButton *Btn_Yes() const;
    SpeedButton *Btn_No() const;
    SpeedButton *Btn_Answer() const;
    QLineEdit *T_Answer() const;
    QFrame *Panel4() const;
    QLabel *cb2() const;
    QFrame *Panel2() const;
    QLabel *cb1() const;
    RxLabel *L_time() const;
    RxLabel *L_points() const;
    RxLabel *L_cAnswer() const;
    QComboBox *CB_Player() const;
    SpeedButton *B_Start() const;
    // The ranking's grids; null until the ranking was first filled.
    QTableView *stats_player() const;
    QTableWidget *stats_details() const;
    Panel *P_cPlayer() const;
    ClickLabel *L_cPlayer() const;
    ClickLabel *L_cPoints() const;

    // --- A user's actions
    // Click B_addPlayer, B_removePlayer, B_changePwd, B_Start (the login with
    // the player chosen in CB_Player) and Continue.
    void B_addPlayerClick();
    void B_removePlayerClick();
    void B_changePwdClick();
    void B_Continue2Click();
    void B_Continue1Click();
    // Chooses the exercise at a registry position, as its menu item does; also
    // while nobody is logged in, when the menu itself is disabled.
    void ExerciseItemClick(int position);
    // Answers the question shown: "W", "B", "Y" and "N" click the answer
    // button of that letter, any other text is typed into T_Answer and sent
    // with Btn_Answer.
    void Answer(const QString &answer);
    // Trigger M_switchPlayer, M_showStats and a Language menu item.
    void M_switchPlayerClick();
    void M_showStatsClick();
    void LanguageItemClick(QAction *item);
    // Trigger M_Print ("print offline ranking"); its dialogs come from
    // SetPrintInteraction.
    void M_PrintClick();
    // Triggers M_About; the About box it opens is modal.
    void M_AboutClick();
    // Trigger M_Help1 (Help > Help).
    void M_Help1Click();

    // --- Stand-ins for the dialogs of the platform
    // Replaces the file dialog of "Load from File...": chooser gets the folder
    // the dialog would start in and returns the chosen path, or an empty text
    // for cancel. An empty function brings the real dialog back.
    void SetExerciseFileChooser(const std::function<QString(const QString &startFolder)> &chooser);
    // Replaces the print dialog and the error boxes of "print offline ranking".
    void SetPrintInteraction(const RankingPrinter::Interaction &interaction);
    // The folder of the example exercise files that the file dialog offers.
    QString ExamplesFolder() const;

    // --- The window's own steps, for what no control sets apart
    // Shows a page by name, as the window does after an action.
    void ShowPage(const QString &name);
    // Shows a question in q, as a new question shows.
    void ShowQuestion(const TMOXQuestion &question);
    // The once-a-second update of the question's seconds.
    void Timer1Timer();
    // Reads the player list again from the player file.
    void FillPlayerList();

private:
    TForm1 &Window;
};
