#pragma once

class Language;
class QAction;
class QMenu;
class QMenuBar;

// The main window's menus and their items, each named as its component name
// (a menu and its menu bar item both), by which language files and tests find
// them. The Exercises and Language menus are made empty; the window fills
// them, and other parts of the trainer may add items of their own.
struct TrainerMenus
{
    // Adds the menus to bar with their items and English captions. Show Chess
    // Board and judge the move are checkable, the first checked.
    static TrainerMenus Build(QMenuBar *bar);

    // Gives every menu and item in the menu bar, those added later too, the
    // captions of language (MainWindowPages::ApplyCaptions).
    void ApplyTexts(const Language &language) const;

    QMenuBar *Bar = nullptr;
    QMenu *M_Player = nullptr;
    QMenu *M_Exercises = nullptr;
    QMenu *M_Options = nullptr;
    QMenu *M_Language = nullptr;
    QMenu *M_Online = nullptr;
    QMenu *M_Help = nullptr;
    QAction *M_switchPlayer = nullptr;
    QAction *M_showStats = nullptr;
    QAction *M_Print = nullptr;
    QAction *M_starteditor = nullptr;
    QAction *M_Quit = nullptr;
    QAction *M_showChessBoard = nullptr;
    QAction *M_judgeMove = nullptr;
    QAction *M_HomePage = nullptr;
    QAction *M_OnlineRanking = nullptr;
    QAction *M_OnlineExercises = nullptr;
    QAction *M_Updates = nullptr;
    QAction *M_Submit = nullptr;
    QAction *M_Help1 = nullptr;
    QAction *M_Reference = nullptr;
    QAction *M_About = nullptr;
};
