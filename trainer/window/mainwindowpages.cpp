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
#include "verdictpage.h"
#include "widgets.h"

#include <QMenuBar>
#include <QStackedWidget>

using namespace MainWindowPages;

void TForm1::BuildMenus()
{
    auto addMenu = [this](QMenu *&menu, const char *name, const QString &caption) {
        menu = menuBar()->addMenu(caption);
        menu->setObjectName(QLatin1String(name));
        menu->menuAction()->setObjectName(QLatin1String(name));
    };
    addMenu(M_Player, "M_Player", QStringLiteral("&Game"));
    M_switchPlayer = AddMenuItem(M_Player, "M_switchPlayer", QStringLiteral("&switch Player"));
    M_Player->addSeparator();
    M_showStats = AddMenuItem(M_Player, "M_showStats", QStringLiteral("offline &ranking"));
    M_Print = AddMenuItem(M_Player, "M_Print", QStringLiteral("&print offline ranking"));
    M_Player->addSeparator();
    M_starteditor = AddMenuItem(M_Player, "M_starteditor", QStringLiteral("exercise &editor"));
    M_Player->addSeparator();
    M_Quit = AddMenuItem(M_Player, "M_Quit", QStringLiteral("&Quit"));

    addMenu(M_Exercises, "M_Exercises", QStringLiteral("&Exercises"));

    addMenu(M_Options, "M_Options", QStringLiteral("O&ptions"));
    M_showChessBoard = AddMenuItem(M_Options, "M_showChessBoard", QStringLiteral("&show Chess Board"));
    M_showChessBoard->setCheckable(true);
    M_showChessBoard->setChecked(true);
    M_judgeMove = AddMenuItem(M_Options, "M_judgeMove", QStringLiteral("&judge the move, not how it is written"));
    M_judgeMove->setCheckable(true);

    addMenu(M_Language, "M_Language", QStringLiteral("&Language"));

    addMenu(M_Online, "M_Online", QStringLiteral("&Online"));
    M_HomePage = AddMenuItem(M_Online, "M_HomePage", QStringLiteral("MOX &Home Page"));
    M_OnlineRanking = AddMenuItem(M_Online, "M_OnlineRanking", QStringLiteral("&Online Ranking"));
    M_OnlineExercises = AddMenuItem(M_Online, "M_OnlineExercises", QStringLiteral("&Exercise repository"));
    M_Updates = AddMenuItem(M_Online, "M_Updates", QStringLiteral("&Updates"));
    M_Online->addSeparator();
    M_Submit = AddMenuItem(M_Online, "M_Submit", QStringLiteral("&Submit your data"));

    addMenu(M_Help, "M_Help", QStringLiteral("&Help"));
    M_Help1 = AddMenuItem(M_Help, "M_Help1", QStringLiteral("&Help"));
    M_Reference = AddMenuItem(M_Help, "M_Reference", QStringLiteral("&Reference"));
    M_Help->addSeparator();
    M_About = AddMenuItem(M_Help, "M_About", QStringLiteral("About"));

    Connect(M_switchPlayer, &QAction::triggered, [this] { M_switchPlayerClick(); });
    Connect(M_Quit, &QAction::triggered, [this] { M_QuitClick(); });
    Connect(M_showStats, &QAction::triggered, [this] { M_showStatsClick(); });
    Connect(M_Print, &QAction::triggered, [this] { M_PrintClick(); });
    Connect(M_showChessBoard, &QAction::triggered, [this] { M_showChessBoardClick(); });
    Connect(M_judgeMove, &QAction::triggered, [this] { M_judgeMoveClick(); });
    Connect(M_starteditor, &QAction::triggered, [this] { M_starteditorClick(); });
    Connect(M_HomePage, &QAction::triggered, [this] { M_HomePageClick(); });
    Connect(M_OnlineRanking, &QAction::triggered, [this] { M_OnlineRankingClick(); });
    Connect(M_OnlineExercises, &QAction::triggered, [this] { M_OnlineExercisesClick(); });
    Connect(M_Updates, &QAction::triggered, [this] { M_UpdatesClick(); });
    Connect(M_Submit, &QAction::triggered, [this] { M_SubmitClick(); });
    Connect(M_Reference, &QAction::triggered, [this] { M_ReferenceClick(); });
    Connect(M_About, &QAction::triggered, [this] { M_AboutClick(); });
    Connect(M_Help1, &QAction::triggered, [this] { M_Help1Click(); });
}

QAction *TForm1::AddMenuItem(QMenu *menu, const char *name, const QString &caption)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    return action;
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
    Player->SetSubtitle(CurrentLanguage.Core(TextKeys::Text::Subtitle));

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
