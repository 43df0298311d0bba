#pragma once

#include "language.h"
#include "messagedialog.h"
#include "playerdialogs.h"
#include "rankingprinter.h"
#include "telling.h"
#include "trainermenus.h"

#include <QList>
#include <QMainWindow>

#include <functional>
#include <memory>
#include <type_traits>

struct TMOXQuestion;
class QAction;
class QStackedWidget;
class QTimer;
class QUrl;
class ExercisePage;
class HelpWindow;
class KeyStrokes;
class PictureBook;
class PlayerPage;
class RankingPage;
class ReferencePage;
class SpeechMode;
class StatusBar;
class TrainerSession;
class TrainerHistory;
class VerdictPage;

// The trainer's application-wide settings: its name, its style and its
// default face. Call once the QApplication exists, before the window is made.
void PrepareApplication();

// The trainer's main window: the stack of pages the player sees (each a class
// that owns its controls, trainer/pages/), the menus and the status bar,
// connected to the window's handlers, over the training session. Handlers are
// named after the control and the event; each reads its page, calls plain
// logic and hands the result to a page to show. State, controls and handlers are private: tests, the
// screenshot tool and the benchmarks reach them through TrainerProbe.
class TForm1 : public QMainWindow
{
    Q_OBJECT
public:
    // Builds the window and runs the start-up (FormCreate). The exercise
    // registry must be filled before. programPath names the program file
    // beside which the language files and the player file are looked for;
    // empty means the running program's own file.
    explicit TForm1(const QString &programPath = QString(), QWidget *parent = nullptr);
    ~TForm1() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    friend class TrainerProbe;

    // --- State: the training session (player, exercise, question, results,
    // language, data folder) holds it all; the window shows it.
    std::unique_ptr<TrainerSession> Session;

    // --- Pages
    // Shows the page of that name ("Ex", "Corr", "Err", "Player", "Stats",
    // "im"); showing the visible page again changes nothing. A new page takes
    // the keyboard focus (see FocusVisiblePage), and a key stroke or click
    // that began before it showed does not act on it.
    void ShowPage(const QString &name);
    QString VisiblePage() const;

    // --- Question cycle
    void AskQuestion();
    // Makes question the current one and shows its text on the exercise page
    // (placeholders expanded).
    void ShowQuestion(const TMOXQuestion &question);
    void EvaluateAnswer(const QString &answer);
    void Timer1Timer();

    // --- Exercises
    void BuildExerciseMenu();
    // Chooses the exercise at a registry position, as its menu item does. The
    // exercise loaded from a file first asks for the file; cancelling, or a
    // file it refuses, keeps the exercise and question that were shown.
    void ExerciseItemClick(int position);
    // Asks for an exercise file to load, starting in startFolder; returns its
    // full path, or an empty text when the user cancels. Tests replace it.
    std::function<QString(const QString &startFolder)> ChooseExerciseFile;
    QString ExerciseFileDialog(const QString &startFolder);
    // The folder of the example exercise files, beside the program.
    QString ExamplesFolder() const;
    void UpdateMenuStates();

    // --- Players and results
    void FillPlayerList();
    // Fills the player list anew and chooses the player of that name, if any.
    void ShowPlayers(const QString &chosen);
    void B_addPlayerClick();
    void B_removePlayerClick();
    void B_changePwdClick();
    // Login with the player chosen on the player page (the Start button).
    void B_Continue2Click();
    void FillRanking();
    void M_showStatsClick();
    // Prints the offline ranking of every player (Game > print offline ranking).
    void M_PrintClick();
    // The print flow's dialogs; tests replace them.
    RankingPrinter::Interaction PrintInteraction;
    void stats_playerClick();
    void ShowPlayerStatus();
    // Shows a message in the trainer's message dialog; returns its result.
    MessageResult ShowMessageDialog(const QString &text, MessageKind kind);

    // --- Languages
    void BuildLanguageMenu(const QString &wantedCode);
    void LanguageItemClick(QAction *item);
    // The session's language changed: every text shows anew, and a language
    // that could not be stored (notStored, the error) is reported.
    void LanguageChanged(const QString &code, const QString &notStored);
    // Gives the menus, each page and the status bar the captions of the
    // current language, then the history's items and the Exercises menu.
    void ApplyLanguageTexts();
    QString LanguageCode() const;
    // The current language's texts (the session's).
    const Language &Texts() const;

    // --- Text lookup
    QString Lookup(const QString &key, const QString &section) const;
    QString Expand(const QString &text) const;

    // Finds a control of the window by its component name (letter case ignored).
    QObject *Component(const QString &name) const;

    // Runs an operation; a file that cannot be written ends it and is shown in
    // an error box, and the program goes on.
    void Guarded(const std::function<void()> &operation);
    // Connects a signal of sender to handler, which runs inside Guarded: the
    // one way the window connects its handlers, so that no file error of a
    // handler escapes into the event loop. A handler that takes the signal's
    // arguments gets them.
    template <typename Sender, typename Signal, typename Handler>
    void Connect(Sender *sender, Signal signal, Handler handler)
    {
        if constexpr (std::is_invocable_v<const Handler &>)
            connect(sender, signal, this, [this, handler] { Guarded([&] { handler(); }); });
        else
            connect(sender, signal, this,
                    [this, handler](const auto &...arguments) { Guarded([&] { handler(arguments...); }); });
    }
    // Shows the message of a file that cannot be written in an error box.
    // The first of a row of failed saves of answers is shown so too
    // (TrainerSession::AnswersNotSaved); the failure lasts in the status bar,
    // and the first save that works again says so there until the next answer.
    void ReportFileError(const QString &message);
    // Opens a message box (message opens it and waits for it) at once while
    // the window is shown; during the start-up, once the window is shown.
    void ShowOverWindow(const std::function<void()> &message);

    void FormCreate();

    // --- The outside: web pages, the editor, the reference page (mainwindowonline.cpp)
    // Opens address in the browser; an invalid or empty one shows a message
    // naming the setting that should give it, one the shell does not take a
    // message naming the address; both give false.
    bool OpenWebAddress(const QUrl &address, const QString &setting);
    void OpenProjectPage(const QString &page);
    void M_HomePageClick();
    void M_OnlineRankingClick();
    void M_OnlineExercisesClick();
    void M_UpdatesClick();
    // Submits the logged-in player's score; nothing without a player.
    void M_SubmitClick();
    void M_starteditorClick();
    void M_ReferenceClick();
    void L_IMClick();

    // --- Help
    // Shows a topic of the help file ("en_keys.html") in the help window,
    // which is made on first use and then reused, and brings it to the front.
    // A help file that is missing or cannot be read is reported in a message
    // naming its path, and no window opens.
    void ShowHelpTopic(const QString &topic);
    // Closes and destroys the help window, if there is one.
    void CloseAllHelp();
    // Help > Help: the start topic of the current language, else the English one.
    void M_Help1Click();
    // The help window, made and opened on first use; null after reporting why not.
    HelpWindow *OpenHelp();
    // The help file, mox.qch beside the program.
    QString HelpFilePath() const;

    // --- Building: the menus, the pages and the status bar (mainwindowpages.cpp)
    void BuildPages();
    // Builds the menus (TrainerMenus) and connects their items to the handlers.
    void BuildMenus();

    void nb1PageChanged();
    // Asks player's password when there is one; false when cancelled
    // or wrong, after saying so.
    bool AskPassword(const QString &player, TPasswordDlg::Purpose purpose);
    void M_switchPlayerClick();
    void M_QuitClick();
    void M_showChessBoardClick();
    // Options > judge the move, not how it is written: the logged-in
    // player's choice, stored in the player file.
    void M_judgeMoveClick();
    // Opens the About box (Help > About) with the program file's version.
    void M_AboutClick();
    void B_Continue1Click();
    // Key release with the letters of the current language; returns true when
    // handled. Keys decides which releases come here.
    bool FormKeyUp(int key, Qt::KeyboardModifiers modifiers);
    // Gives the keyboard focus to the visible page: a control of the page that
    // has it keeps it, else the page's first control that takes focus gets it,
    // else the window itself. Right after a page change the page's first
    // control gets it whatever has it.
    void FocusVisiblePage(bool pageChanged = false);

    // --- Screen readers (mainwindowaccess.cpp)
    // A key that tells, on any page, the position of the current or last
    // question by pieces, ranks or files, the seconds, or the score
    // (TellKeys); true when key was one.
    bool TellKeyUp(int key, Qt::KeyboardModifiers modifiers);
    // The board of the current or last question in words, in the current language.
    QString PositionInWords(const QString &board, int order) const;
    // Tells assistive tools the question just shown, and the verdict of a page.
    void DescribeQuestion(const TMOXQuestion &question);
    void DescribeVerdict(VerdictPage *page, const QString &board);
    // Reads texts out to a screen reader (TellKeyUp), and keeps the seconds
    // of the last answer, which its verdict page tells.
    Telling Tells{this};

    QString ProgramPath;
    QList<std::function<void()>> WaitingMessages;
    HelpWindow *Help = nullptr;
    // Reading questions aloud; its items sit in the Options menu.
    SpeechMode *Speech = nullptr;
    // The answer history, its menu items and the progress page (a child).
    TrainerHistory *History = nullptr;

    PictureBook *Pictures = nullptr;

    // A key acts when it comes up, once per stroke, and only when the stroke
    // began on the page that shows; a click begun before the page showed does
    // not act on it either.
    std::unique_ptr<KeyStrokes> Keys;

    // Controls, named as their component names.
    QStackedWidget *nb1 = nullptr;
    QTimer *Timer1 = nullptr;
    // The menus and their items, named as their component names.
    TrainerMenus Menus;
    // The pages, named as their component names, in the stack nb1, and the
    // status bar below it.
    ExercisePage *Ex = nullptr;
    VerdictPage *Corr = nullptr;
    VerdictPage *Err = nullptr;
    PlayerPage *Player = nullptr;
    RankingPage *Stats = nullptr;
    ReferencePage *Im = nullptr;
    StatusBar *Panel1 = nullptr;
};
