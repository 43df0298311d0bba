#include "trainermenus.h"

#include "pagetexts.h"

#include <QMenu>
#include <QMenuBar>

namespace {

QMenu *AddMenu(QMenuBar *bar, const char *name, const QString &caption)
{
    QMenu *menu = bar->addMenu(caption);
    menu->setObjectName(QLatin1String(name));
    menu->menuAction()->setObjectName(QLatin1String(name));
    return menu;
}

QAction *AddMenuItem(QMenu *menu, const char *name, const QString &caption)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    return action;
}

} // namespace

TrainerMenus TrainerMenus::Build(QMenuBar *bar)
{
    TrainerMenus menus;
    menus.Bar = bar;
    menus.M_Player = AddMenu(bar, "M_Player", QStringLiteral("&Game"));
    menus.M_switchPlayer = AddMenuItem(menus.M_Player, "M_switchPlayer", QStringLiteral("&switch Player"));
    menus.M_Player->addSeparator();
    menus.M_showStats = AddMenuItem(menus.M_Player, "M_showStats", QStringLiteral("offline &ranking"));
    menus.M_Print = AddMenuItem(menus.M_Player, "M_Print", QStringLiteral("&print offline ranking"));
    menus.M_Player->addSeparator();
    menus.M_starteditor = AddMenuItem(menus.M_Player, "M_starteditor", QStringLiteral("exercise &editor"));
    menus.M_Player->addSeparator();
    menus.M_Quit = AddMenuItem(menus.M_Player, "M_Quit", QStringLiteral("&Quit"));

    menus.M_Exercises = AddMenu(bar, "M_Exercises", QStringLiteral("&Exercises"));

    menus.M_Options = AddMenu(bar, "M_Options", QStringLiteral("O&ptions"));
    menus.M_showChessBoard = AddMenuItem(menus.M_Options, "M_showChessBoard", QStringLiteral("&show Chess Board"));
    menus.M_showChessBoard->setCheckable(true);
    menus.M_showChessBoard->setChecked(true);
    menus.M_judgeMove
        = AddMenuItem(menus.M_Options, "M_judgeMove", QStringLiteral("&judge the move, not how it is written"));
    menus.M_judgeMove->setCheckable(true);

    menus.M_Language = AddMenu(bar, "M_Language", QStringLiteral("&Language"));

    menus.M_Online = AddMenu(bar, "M_Online", QStringLiteral("&Online"));
    menus.M_HomePage = AddMenuItem(menus.M_Online, "M_HomePage", QStringLiteral("MOX &Home Page"));
    menus.M_OnlineRanking = AddMenuItem(menus.M_Online, "M_OnlineRanking", QStringLiteral("&Online Ranking"));
    menus.M_OnlineExercises = AddMenuItem(menus.M_Online, "M_OnlineExercises", QStringLiteral("&Exercise repository"));
    menus.M_Updates = AddMenuItem(menus.M_Online, "M_Updates", QStringLiteral("&Updates"));
    menus.M_Online->addSeparator();
    menus.M_Submit = AddMenuItem(menus.M_Online, "M_Submit", QStringLiteral("&Submit your data"));

    menus.M_Help = AddMenu(bar, "M_Help", QStringLiteral("&Help"));
    menus.M_Help1 = AddMenuItem(menus.M_Help, "M_Help1", QStringLiteral("&Help"));
    menus.M_Reference = AddMenuItem(menus.M_Help, "M_Reference", QStringLiteral("&Reference"));
    menus.M_Help->addSeparator();
    menus.M_About = AddMenuItem(menus.M_Help, "M_About", QStringLiteral("About"));
    return menus;
}

void TrainerMenus::ApplyTexts(const Language &language) const
{
    MainWindowPages::ApplyCaptions(*Bar, language);
}
