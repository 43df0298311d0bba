// The main window's building: the menus, and the page stack with its pages
// and the status bar, connected to the window's handlers.
#include "mainwindow.h"

#include "exercisepage.h"
#include "pagecontrols.h"
#include "playerpage.h"
#include "rankingpage.h"
#include "referencepage.h"
#include "statusbar.h"
#include "textkeys.h"
#include "trainermenus.h"
#include "verdictpage.h"
#include "widgets.h"

#include <QMenuBar>
#include <QStackedWidget>

using namespace MainWindowPages;

void TForm1::BuildMenus()
{
    Menus = TrainerMenus::Build(menuBar());
    Connect(Menus.M_switchPlayer, &QAction::triggered, [this] { M_switchPlayerClick(); });
    Connect(Menus.M_Quit, &QAction::triggered, [this] { M_QuitClick(); });
    Connect(Menus.M_showStats, &QAction::triggered, [this] { M_showStatsClick(); });
    Connect(Menus.M_Print, &QAction::triggered, [this] { M_PrintClick(); });
    Connect(Menus.M_showChessBoard, &QAction::triggered, [this] { M_showChessBoardClick(); });
    Connect(Menus.M_judgeMove, &QAction::triggered, [this] { M_judgeMoveClick(); });
    Connect(Menus.M_starteditor, &QAction::triggered, [this] { M_starteditorClick(); });
    Connect(Menus.M_HomePage, &QAction::triggered, [this] { M_HomePageClick(); });
    Connect(Menus.M_OnlineRanking, &QAction::triggered, [this] { M_OnlineRankingClick(); });
    Connect(Menus.M_OnlineExercises, &QAction::triggered, [this] { M_OnlineExercisesClick(); });
    Connect(Menus.M_Updates, &QAction::triggered, [this] { M_UpdatesClick(); });
    Connect(Menus.M_Submit, &QAction::triggered, [this] { M_SubmitClick(); });
    Connect(Menus.M_Reference, &QAction::triggered, [this] { M_ReferenceClick(); });
    Connect(Menus.M_About, &QAction::triggered, [this] { M_AboutClick(); });
    Connect(Menus.M_Help1, &QAction::triggered, [this] { M_Help1Click(); });
}

void TForm1::BuildPages()
{
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(ClientWidth, ClientHeight);
    setCentralWidget(client);

    nb1 = new QStackedWidget(client);
    nb1->setObjectName(QStringLiteral("nb1"));
    nb1->setGeometry(0, 0, ClientWidth, PageHeight);
    QPalette white = nb1->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    nb1->setPalette(white);

    // Five pages share the background and the question cycle shows it over and
    // over, so it is kept rendered once it has been shown; the title picture
    // of the player page is drawn each time instead.
    Pictures = new PictureBook(this);
    // The pages in their fixed order; the visible one is chosen by name.
    Ex = new ExercisePage(Pictures, nb1);
    Corr = new VerdictPage(VerdictPage::Correct, Pictures, nb1);
    Err = new VerdictPage(VerdictPage::Wrong, Pictures, nb1);
    Player = new PlayerPage(Pictures, nb1);
    Stats = new RankingPage(Pictures, nb1);
    Im = new ReferencePage(Pictures, nb1);
    for (QWidget *page : std::initializer_list<QWidget *>{Ex, Corr, Err, Player, Stats, Im})
        nb1->addWidget(page);
    Player->SetSubtitle(Texts().Core(TextKeys::Text::Subtitle));

    Panel1 = new StatusBar(client);

    Connect(Ex, &ExercisePage::Answered, [this](const QString &answer) { EvaluateAnswer(answer); });
    for (VerdictPage *verdict : {Corr, Err})
        Connect(verdict, &VerdictPage::ContinueClicked, [this] { B_Continue1Click(); });
    Connect(Player, &PlayerPage::AddClicked, [this] { B_addPlayerClick(); });
    Connect(Player, &PlayerPage::RemoveClicked, [this] { B_removePlayerClick(); });
    Connect(Player, &PlayerPage::ChangePasswordClicked, [this] { B_changePwdClick(); });
    Connect(Player, &PlayerPage::StartClicked, [this] { B_Continue2Click(); });
    Connect(Stats, &RankingPage::PlayerRowChosen, [this] { stats_playerClick(); });
    Connect(Stats, &RankingPage::GridsMade, [this] {
        if (nb1->currentWidget() == Stats)
            FocusVisiblePage();
    });
    Connect(Im, &ReferencePage::LinkClicked, [this] { L_IMClick(); });
    Connect(Panel1, &StatusBar::PlayerClicked, [this] { M_switchPlayerClick(); });
    Connect(Panel1, &StatusBar::PointsClicked, [this] { M_showStatsClick(); });

    nb1->setCurrentIndex(0);
    Connect(nb1, &QStackedWidget::currentChanged, [this] { nb1PageChanged(); });
}
