#pragma once

#include "historystore.h"
#include "progresspage.h"
#include "weaksquares.h"

#include <QObject>
#include <QPointer>

#include <functional>

class IniFile;
class Language;
class QAction;
class QMenu;
class QWidget;
class TExercise;
struct TMOXQuestion;

// The trainer's answer history: records each answer, deletes a removed
// player's answers, opens the progress page (Game > progress) and, for a
// player who chose Options > practice weak spots, weights the draws of the
// generated exercises toward his weak squares. The window calls one function
// per event; everything else happens here.
//
// The history file (mox.history beside the player file, shared the way the
// player file is) is opened at its first use. When it cannot be opened or
// written, one message says so and the trainer goes on without it; scores
// never depend on it. It is tried again at each later use, so that once the
// trouble is over (a full disk freed) every answer from then on is recorded;
// the answers in between are not. A new message comes only after the history
// worked again in between.
class TrainerHistory : public QObject
{
    Q_OBJECT
public:
    // What the history reads from the window, asked anew at each use.
    struct Window
    {
        QWidget *Parent = nullptr;
        const Language *Texts = nullptr;
        std::function<IniFile *()> PlayerFile;
        std::function<QString()> Player; // the logged-in player; empty when none
        std::function<TExercise *()> Exercise; // the current exercise; may be null
    };

    // Adds "progress" to gameMenu (after the print item) and "practice weak
    // spots" to optionsMenu.
    TrainerHistory(const Window &window, QMenu *gameMenu, QMenu *optionsMenu);
    ~TrainerHistory() override;

    // --- The window's events
    // The language changed: the menu items take their captions anew.
    void ApplyLanguage();
    // A question of exercise is about to be drawn: sets or clears its square
    // weights for the logged-in player.
    void BeforeQuestion(TExercise *exercise);
    // An answer was judged and scored (the window connects this to the
    // session's Answered, which comes before the answer's save); queued for
    // the logged-in player and written from the event loop once the verdict
    // shows, so that the player waits for the history no longer than for the
    // player file. Any other use of the history writes it first; so does the
    // destructor. given is the answer as given ("W", "B", "Y", "N" or the
    // typed text).
    void Answered(const TExercise &exercise, const TMOXQuestion &question, const QString &given, qint64 seconds,
                  bool correct, int points);

    // The identifier the history keeps an exercise's answers under: its name,
    // except for a loaded file whose name the player file gives to another
    // exercise or key (say "Exercise#11" in any letter case): that file's
    // answers go under the escaped form its results are kept under, so they
    // never join the other exercise's history.
    static QString Identifier(const TExercise &exercise);
    // The player was removed from the player file: his answers go too.
    void PlayerRemoved(const QString &player);

    // Game > progress: opens the progress page of the logged-in player.
    void ShowProgress();
    // The exercises of the progress page's list, for the identifiers the
    // history holds: a registered exercise by the caption of its item in the
    // Exercises menu in texts' language (without the & of its shortcut), any
    // other (a file loaded before) by its identifier as the player file
    // writes it.
    static QList<ProgressPage::Choice> Choices(const QStringList &identifiers, const Language *texts);

    // The history, opened on first use; null when it cannot be used. Answers
    // still waiting are written first.
    HistoryStore *Store();
    // Writes the answers still waiting.
    void Flush();
    // The progress page last opened, while it is open.
    ProgressPage *Page() const;
    QAction *ProgressItem() const { return M_progress; }
    QAction *PracticeItem() const { return M_practiceWeakSpots; }
    // Shows a warning; tests replace it.
    std::function<void(const QString &message)> Warn;

private:
    QString Text(const QString &key) const;
    void Unusable(const QString &why);
    void UpdatePracticeItem();
    void PracticeToggled(bool on);

    Window From;
    HistoryStore History;
    // The trouble with the history was reported and has not ended since.
    bool Warned = false;
    QAction *M_progress = nullptr;
    QAction *M_practiceWeakSpots = nullptr;
    QPointer<ProgressPage> OpenPage;
    QList<AnswerRecord> Pending;

    // The weak squares of one player in one exercise, kept up to date while
    // he practises there.
    QString CachedPlayer;
    QString CachedExercise;
    WeakSquares::Board Cached;
    bool CacheValid = false;
};
