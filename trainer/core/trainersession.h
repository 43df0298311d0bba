#pragma once

#include "exercise.h"
#include "resultsstore.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <memory>

class IniFile;
class QThreadPool;

// One training session, apart from any window: who is logged in, which
// exercise is chosen, the question asked and its clock, the player's answers
// and points in that exercise, and the player file they are kept in.
//
// The question cycle runs NextQuestion -> StartClock -> Answer, and again.
// Each of its events has one place where others can follow it:
//   QuestionAsked(question)  as soon as a new question is the current one,
//                            before its clock starts;
//   Answered(record)         once an answer is judged and counted, before it
//                            is saved, with everything a history of answers
//                            keeps of it.
// The clock of a question runs from StartClock, which the window calls right
// after showing the question; a mode that reads the question out starts it
// when the reading ends. An answer given before the clock started took
// 0 seconds.
//
// Times ("now") are the tick counter in milliseconds (Clock::TickCount());
// the start is kept in whole tenths of a second, 32 bits wide, so that an
// answer across the counter's 32-bit limit is still timed right.
//
// Operations that write the player file throw IniFileError when it cannot be
// written; the file is then unchanged, and so is the session, unless said.
class TrainerSession : public QObject
{
    Q_OBJECT
public:
    // What an answer came to.
    struct Verdict
    {
        bool Correct = false;
        qint64 Seconds = 0; // whole seconds from the clock's start to the answer
        int Points = 0; // signed: what the answer added to the points (see AnswerRecord)
        TMOXQuestion Question; // the question answered
        // A typed answer judged wrong by its spelling that names the
        // question's move (see JudgesMove).
        bool RightMoveOtherwiseWritten = false;
    };

    // One answer as a history of answers keeps it.
    struct AnswerRecord
    {
        QString Player;
        QString ExerciseIdentifier; // TExercise::GetName() when the answer was given
        TMOXQuestion Question;
        QString Given; // the answer as given: "W", "B", "Y", "N" or the typed text
        qint64 Seconds = 0;
        bool Correct = false;
        int Points = 0; // signed: +10 ... +1 for a right answer, minus the penalty for a wrong one
        QDateTime When; // wall-clock time of the answer, UTC
    };

    // The session keeps the player file for its lifetime.
    explicit TrainerSession(std::unique_ptr<IniFile> playerFile, QObject *parent = nullptr);
    ~TrainerSession() override;

    IniFile &PlayerFile() const { return *Players; }

    // --- State
    // The logged-in player; empty while nobody is logged in.
    QString Player() const { return CurrentPlayer; }
    // The chosen exercise; null until one is chosen.
    TExercise *Exercise() const { return CurrentExercise; }
    const TMOXQuestion &Question() const { return CurrentQuestion; }
    // The player's answers and points in the chosen exercise, as counted
    // here (what other trainers stored since joins them at the next save).
    qint32 AnswerCount() const { return Answers; }
    qint32 PointTotal() const { return Points; }
    // The player's score over all registered exercises, from the last save or load.
    double TotalScore() const { return Score; }

    // --- Players
    // True when the player has a password to give before logging in,
    // removing the player, and so on.
    bool NeedsPassword(const QString &player) const;
    // Whether typed is the player's password (always true for a player
    // without one). A right password stored in an outdated form is stored
    // anew; when that cannot be written the old form stays and still opens.
    bool PasswordAccepted(const QString &player, const QString &typed);
    // Makes player the logged-in player, loads the player's results in the
    // chosen exercise (see Load) and takes up the player's JudgesMove.
    void Login(const QString &player);
    // Saves the player's results (when someone is logged in), then nobody is
    // logged in and the points read 0. A save that fails throws before
    // anything changes.
    void Logout();

    // Whether a typed answer to a question whose answer is a move is judged
    // as the move it names in the question's position (TypedMove::Judge):
    // right exactly when it names the question's move, wrong when it names
    // another one. A text or an answer that names no move is judged by the
    // exercise's CheckAnswer, as always without this. Kept per player in the
    // player file; off while nobody is logged in.
    bool JudgesMove() const { return JudgingMoves; }
    // Stores the logged-in player's choice (nothing while nobody is logged
    // in); throws IniFileError, the choice unchanged, when it cannot be written.
    void SetJudgesMove(bool on);

    // --- Exercises and questions
    // Makes exercise the chosen one and loads the player's results in it.
    // The results of the exercise left are the caller's to save first (Save),
    // before anything that may keep the old exercise chosen (a file dialog).
    void ChooseExercise(TExercise *exercise);
    // Draws a new question of the chosen exercise, makes it the current one
    // and emits QuestionAsked. Its clock stands until StartClock.
    const TMOXQuestion &NextQuestion();
    // Makes question the current one, as if drawn, without emitting
    // QuestionAsked and without touching the clock.
    void SetQuestion(const TMOXQuestion &question) { CurrentQuestion = question; }
    // Starts the current question's clock at now.
    void StartClock(qint64 nowMilliseconds);
    bool ClockStarted() const { return ClockRunning; }
    // Whole seconds the current question has been on the clock at now; 0
    // while its clock stands.
    qint64 SecondsAt(qint64 nowMilliseconds) const;
    // Judges answer to the current question at now: counts it, adds the
    // points it earns (or takes the penalty), emits Answered and then saves
    // the results. The verdict is returned even when the save fails:
    // saveError then holds the message, and the counts stay as counted.
    //
    // whileSaving, when given, is called with the verdict on this thread
    // while the save runs on another, so that a window can ready the
    // verdict's page in the time the disk takes. The save works on copies of
    // the session's numbers, so whileSaving may read the session; it must
    // not use the player file nor save. Answer returns only when the save is
    // done (the answer on disk, or the failure known) and whileSaving has
    // returned. Should whileSaving throw, that is rethrown then as it came
    // (a file error of whileSaving is never taken for the save's), after the
    // save's outcome was taken in as without it (a failed save is then not
    // reported in saveError).
    Verdict Answer(const QString &answer, qint64 nowMilliseconds, QString *saveError = nullptr,
                   const std::function<void(const Verdict &)> &whileSaving = {});

    // --- Results
    // Stores the player's results in the chosen exercise; nothing while
    // nobody is logged in. What other trainers stored for the same player and
    // exercise since the last load or save is kept and joins the counts here.
    void Save();
    // Reads the player's results in the chosen exercise; all zero while nobody
    // is logged in. Results that fail their checksum are reset (see
    // ResultsStore::LoadResults), which throws when it cannot be written.
    void Load();

signals:
    void QuestionAsked(const TMOXQuestion &question);
    void Answered(const TrainerSession::AnswerRecord &record);

private:
    std::unique_ptr<IniFile> Players;
    QString CurrentPlayer;
    TExercise *CurrentExercise = nullptr;
    TMOXQuestion CurrentQuestion;
    // The start of the clock in tenths; the window's clock counts from tick 0
    // until the first question, as before any question was asked.
    qint32 QuestionStart = 0;
    bool ClockRunning = true;
    bool JudgingMoves = false;
    qint32 Answers = 0;
    qint32 Points = 0;
    double Score = 0.0;
    // The answers and points as this session last loaded or saved them.
    ResultsStore::Tally LastStored;
    // The one thread that saves while whileSaving of Answer runs; made on first use.
    std::unique_ptr<QThreadPool> Saver;

    // Save() with meanwhile run on this thread while the save runs on Saver.
    // Rethrows what meanwhile threw; else returns the save's failure, if any.
    std::exception_ptr SaveWhile(const std::function<void()> &meanwhile);
    // Takes in what a save stored.
    void Stored(const std::optional<ResultsStore::SavedResults> &saved);
};

Q_DECLARE_METATYPE(TMOXQuestion)
Q_DECLARE_METATYPE(TrainerSession::AnswerRecord)
