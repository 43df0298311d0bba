#pragma once

#include "historystore.h"
#include "progresspage.h"
#include "weaksquares.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QAction;
class QMenu;
class QWidget;
class TExercise;
class TrainerSession;

// The trainer's answer history: records each answer, deletes a removed
// player's answers, opens the progress page (Game > progress) and, for a
// player who chose Options > practice weak spots, weights the draws of the
// generated exercises toward his weak squares. It follows the training
// session's events (the question coming, the answer judged, the player
// removed, the language changed) and reads its player, exercise, language
// and player file; everything else happens here.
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
    // Follows session, which outlives the history; parent is the window its
    // messages and pages open over. Adds "progress" to gameMenu (after the
    // print item) and "practice weak spots" to optionsMenu.
    TrainerHistory(TrainerSession &session, QWidget *parent, QMenu *gameMenu, QMenu *optionsMenu);
    ~TrainerHistory() override;

    // The language changed: the menu items take their captions anew. The
    // window calls it among its own texts, before what it shows next.
    void ApplyLanguage();

    // --- The session's events
    // A question of exercise is about to be drawn: sets or clears its square
    // weights for the logged-in player.
    void BeforeQuestion(TExercise *exercise);
    // An answer was judged and scored (the session's Answered, which comes
    // before the answer's save); one of a logged-in player is queued and
    // written from the event loop once the verdict shows, so that the player
    // waits for the history no longer than for the player file. Any other use
    // of the history writes it first; so does the destructor.
    void Answered(const AnswerRecord &answer);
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

    TrainerSession &Session;
    QWidget *Parent = nullptr;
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
