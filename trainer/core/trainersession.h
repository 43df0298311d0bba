#pragma once

#include "answerrecord.h"
#include "answersaving.h"
#include "exercise.h"
#include "language.h"
#include "resultsstore.h"
#include "speechsettings.h"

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
// and points in that exercise, the language the trainer speaks, and the
// player file they are kept in. Every write of the player file is an
// operation of the session.
//
// The question cycle runs NextQuestion -> StartClock -> Answer, and again.
// Each of its events has one place where others can follow it:
//   QuestionComing(exercise) before a new question of exercise is drawn;
//   QuestionAsked(question)  as soon as a new question is the current one,
//                            before its clock starts;
//   Answered(record)         once an answer is judged and counted, before it
//                            is saved, with everything a history of answers
//                            keeps of it.
// A change of the player file's players or of the language is told by
// PlayerAdded, PlayerRemoved and LanguageChanged once it is done.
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
        int Points = 0; // signed: +10 ... +1 for a right answer, minus the penalty for a wrong one
        TMOXQuestion Question; // the question answered
        // A typed answer judged wrong by its spelling that names the
        // question's move (see JudgesMove).
        bool RightMoveOtherwiseWritten = false;
    };

    // The session keeps the player file for its lifetime. dataFolder is the
    // folder the player file was chosen by (ProgramFiles::ChoosePlayerFile),
    // which exercise files are looked for in first; empty when there is none.
    // The session's language is the source of the chess words from now on
    // (Language::InstallAsChessWordSource).
    explicit TrainerSession(std::unique_ptr<IniFile> playerFile, const QString &dataFolder = QString(),
                            QObject *parent = nullptr);
    ~TrainerSession() override;

    // The player file, to read; its writes are the session's operations.
    IniFile &PlayerFile() const { return *Players; }
    QString DataFolder() const { return Folder; }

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
    // Adds a player with password (none when empty, else stored as its hash)
    // to the player file, then emits PlayerAdded. The name is the caller's to
    // check first (Accounts::ValidateNewPlayer).
    void AddPlayer(const QString &name, const QString &password);
    // Removes player with his results from the player file, then emits
    // PlayerRemoved.
    void RemovePlayer(const QString &player);
    // Gives player password, stored as its hash; an empty one removes the
    // password. The check of the change is the caller's
    // (Accounts::CheckPasswordChange).
    void SetPassword(const QString &player, const QString &password);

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
    // Stores the logged-in player's choice of Options > practice weak spots
    // (nothing while nobody is logged in). It is read from the player file at
    // each use (PlayerFile::PracticeWeakSpots), so that the choice of another
    // trainer on the same file counts too.
    void SetPracticeWeakSpots(bool on);
    // The logged-in player's reading-aloud options (SpeechSettings), both
    // off without a player.
    SpeechSettings::Options SpeechOptions() const;
    // Stores them in one replace of the player file; nothing without a
    // player. Throws IniFileError when the file cannot be written; the file
    // is then unchanged.
    void SetSpeechOptions(const SpeechSettings::Options &options);

    // --- Language
    // The code of the current language ("en"); empty until SetLanguage.
    QString LanguageCode() const { return CurrentCode; }
    // The texts of the current language; every lookup gives its key until
    // SetLanguage.
    const Language &CurrentLanguage() const { return Texts; }
    // Makes the language of code current, its texts read from file, and
    // stores code in the player file as the language to start with; then
    // emits LanguageChanged. The language is current before it is stored, so
    // that a player file that cannot be written still leaves it in use: the
    // signal then carries the write's error message, and nothing is thrown.
    void SetLanguage(const QString &code, const QString &file);

    // --- Exercises and questions
    // Makes exercise the chosen one and loads the player's results in it.
    // The results of the exercise left are the caller's to save first (Save),
    // before anything that may keep the old exercise chosen (a file dialog).
    void ChooseExercise(TExercise *exercise);
    // Emits QuestionComing, draws a new question of the chosen exercise,
    // makes it the current one and emits QuestionAsked. Its clock stands
    // until StartClock.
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
    //
    // The save's outcome, when it is returned (in saveError or as success),
    // joins Saves(); the first of a row of failed saves emits
    // AnswersNotSaved before Answer returns.
    Verdict Answer(const QString &answer, qint64 nowMilliseconds, QString *saveError = nullptr,
                   const std::function<void(const Verdict &)> &whileSaving = {});
    // What the saves of the answers have come to, and the last failure's message.
    const AnswerSaving &Saves() const { return Saving; }

    // --- Results
    // Stores the player's results in the chosen exercise; nothing while
    // nobody is logged in. What other trainers stored for the same player and
    // exercise since the last load or save is kept and joins the counts here.
    void Save();
    // Reads the player's results in the chosen exercise; all zero while nobody
    // is logged in. Results that fail their checksum are reset (see
    // ResultsStore::LoadResults), which throws when it cannot be written.
    void Load();

    // The identifier a history keeps an exercise's answers under
    // (AnswerRecord::Exercise): its name, except for a loaded file whose name
    // the player file gives to another exercise or key (say "Exercise#11" in
    // any letter case): that file's answers go under the escaped form its
    // results are kept under, so they never join the other exercise's.
    static QString ExerciseIdentifier(const TExercise &exercise);

signals:
    // The exercise's square weights, if any, may still be set for the draw.
    void QuestionComing(TExercise *exercise);
    void QuestionAsked(const TMOXQuestion &question);
    // record.Player is empty while nobody is logged in.
    void Answered(const AnswerRecord &record);
    void PlayerAdded(const QString &player);
    void PlayerRemoved(const QString &player);
    // notStored is the message of the write that failed to store code as the
    // language to start with; empty when it was stored.
    void LanguageChanged(const QString &code, const QString &notStored);
    // The save of an answer failed after one that worked (or the first
    // answer's): message says why. The failed saves after it are told only in
    // Saves(), since a full disk fails every answer.
    void AnswersNotSaved(const QString &message);

private:
    std::unique_ptr<IniFile> Players;
    QString Folder;
    QString CurrentCode;
    Language Texts;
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
    AnswerSaving Saving;
    // The one thread that saves while whileSaving of Answer runs; made on first use.
    std::unique_ptr<QThreadPool> Saver;

    // Save() with meanwhile run on this thread while the save runs on Saver.
    // Rethrows what meanwhile threw; else returns the save's failure, if any.
    std::exception_ptr SaveWhile(const std::function<void()> &meanwhile);
    // Takes in what a save stored.
    void Stored(const std::optional<ResultsStore::SavedResults> &saved);
    // Takes in the outcome of an answer's save: failure is its message, empty
    // when it worked.
    void AnswerSaved(const QString &failure);
};

Q_DECLARE_METATYPE(TMOXQuestion)
Q_DECLARE_METATYPE(AnswerRecord)
