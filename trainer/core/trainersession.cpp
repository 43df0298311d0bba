#include "trainersession.h"

#include "accounts.h"
#include "inifile.h"
#include "playerfile.h"
#include "questionclock.h"
#include "registry.h"
#include "typedmove.h"

#include <QThreadPool>

#include <algorithm>
#include <exception>
#include <future>
#include <limits>

using namespace QuestionCycle;

TrainerSession::TrainerSession(std::unique_ptr<IniFile> playerFile, const QString &dataFolder, QObject *parent)
    : QObject(parent)
    , Players(std::move(playerFile))
    , Folder(dataFolder)
{
    Texts.InstallAsChessWordSource();
}

TrainerSession::~TrainerSession() = default;

bool TrainerSession::NeedsPassword(const QString &player) const
{
    return !PlayerFile::PasswordHash(*Players, player).isEmpty();
}

bool TrainerSession::PasswordAccepted(const QString &player, const QString &typed)
{
    const QString stored = PlayerFile::PasswordHash(*Players, player);
    if (stored.isEmpty())
        return true;
    if (!Accounts::PasswordAccepted(stored, typed))
        return false;
    if (Accounts::IsOutdatedHash(stored, typed)) {
        try {
            PlayerFile::SetPasswordHash(*Players, player, Accounts::PasswordHash(typed));
        } catch (const IniFileError &) {
            // The old hash still opens the account; a later login renews it.
        }
    }
    return true;
}

void TrainerSession::Login(const QString &player)
{
    CurrentPlayer = player;
    JudgingMoves = PlayerFile::JudgesMove(*Players, player);
    Load();
}

void TrainerSession::SetJudgesMove(bool on)
{
    if (CurrentPlayer.isEmpty())
        return;
    PlayerFile::SetJudgesMove(*Players, CurrentPlayer, on);
    JudgingMoves = on;
}

void TrainerSession::SetPracticeWeakSpots(bool on)
{
    if (CurrentPlayer.isEmpty())
        return;
    PlayerFile::SetPracticeWeakSpots(*Players, CurrentPlayer, on);
}

SpeechSettings::Options TrainerSession::SpeechOptions() const
{
    return SpeechSettings::Read(*Players, CurrentPlayer);
}

void TrainerSession::SetSpeechOptions(const SpeechSettings::Options &options)
{
    SpeechSettings::Write(*Players, CurrentPlayer, options);
}

void TrainerSession::AddPlayer(const QString &name, const QString &password)
{
    PlayerFile::AddPlayer(*Players, name, password.isEmpty() ? QString() : Accounts::PasswordHash(password));
    emit PlayerAdded(name);
}

void TrainerSession::RemovePlayer(const QString &player)
{
    PlayerFile::RemovePlayer(*Players, player);
    emit PlayerRemoved(player);
}

void TrainerSession::SetPassword(const QString &player, const QString &password)
{
    PlayerFile::SetPasswordHash(*Players, player, password.isEmpty() ? QString() : Accounts::PasswordHash(password));
}

void TrainerSession::SetLanguage(const QString &code, const QString &file)
{
    CurrentCode = code;
    Texts.Close();
    Texts.Open(file);
    QString notStored;
    try {
        PlayerFile::SetLanguageCode(*Players, code);
    } catch (const IniFileError &error) {
        notStored = error.Message();
    }
    emit LanguageChanged(code, notStored);
}

void TrainerSession::Logout()
{
    if (!CurrentPlayer.isEmpty())
        Save();
    CurrentPlayer.clear();
    JudgingMoves = false;
    Points = 0;
}

void TrainerSession::ChooseExercise(TExercise *exercise)
{
    CurrentExercise = exercise;
    Load();
}

const TMOXQuestion &TrainerSession::NextQuestion()
{
    emit QuestionComing(CurrentExercise);
    TMOXQuestion question;
    CurrentExercise->NewQuestion(question);
    CurrentQuestion = question;
    ClockRunning = false;
    emit QuestionAsked(CurrentQuestion);
    return CurrentQuestion;
}

void TrainerSession::StartClock(qint64 nowMilliseconds)
{
    QuestionStart = TenthsOf(nowMilliseconds);
    ClockRunning = true;
}

qint64 TrainerSession::SecondsAt(qint64 nowMilliseconds) const
{
    return ClockRunning ? ElapsedSeconds(QuestionStart, nowMilliseconds) : 0;
}

TrainerSession::Verdict TrainerSession::Answer(const QString &answer, qint64 nowMilliseconds, QString *saveError,
                                               const std::function<void(const Verdict &)> &whileSaving)
{
    Verdict verdict;
    verdict.Seconds = SecondsAt(nowMilliseconds);
    verdict.Question = CurrentQuestion;
    Answers = ResultsStore::AddAnswer(Answers);
    const TypedMove::Judgement judgement = TypedMove::Judge(*CurrentExercise, CurrentQuestion, answer, JudgingMoves);
    verdict.Correct = judgement.Correct;
    verdict.RightMoveOtherwiseWritten = judgement.RightMoveOtherwiseWritten;
    verdict.Points = verdict.Correct ? PointsForSeconds(verdict.Seconds) : -WrongAnswerPenalty;
    Points = ResultsStore::AddPoints(Points, verdict.Points);

    AnswerRecord record;
    record.Player = CurrentPlayer;
    record.Exercise = ExerciseIdentifier(*CurrentExercise);
    record.When = QDateTime::currentDateTimeUtc();
    record.Seconds = int(std::clamp<qint64>(verdict.Seconds, 0, std::numeric_limits<int>::max()));
    record.Correct = verdict.Correct;
    record.Points = verdict.Points;
    record.Squares = QuestionKey::SquaresOf(CurrentQuestion.Board);
    record.Material = QuestionKey::MaterialOf(CurrentQuestion.Board);
    record.Board = CurrentQuestion.Board;
    record.Question = CurrentQuestion.Question;
    record.Given = answer;
    emit Answered(record);

    // The answer is on disk before its verdict shows. Only the save's own
    // failure goes to saveError; one of whileSaving leaves as it came.
    std::exception_ptr notSaved;
    if (whileSaving) {
        notSaved = SaveWhile([&] { whileSaving(verdict); });
    } else {
        try {
            Save();
        } catch (const IniFileError &) {
            notSaved = std::current_exception();
        }
    }
    QString failure;
    if (notSaved) {
        try {
            std::rethrow_exception(notSaved);
        } catch (const IniFileError &error) {
            if (!saveError)
                throw;
            failure = error.Message();
            *saveError = failure;
        }
    }
    AnswerSaved(failure);
    return verdict;
}

void TrainerSession::AnswerSaved(const QString &failure)
{
    if (Saving.Saved(failure))
        emit AnswersNotSaved(failure);
}

void TrainerSession::Save()
{
    if (CurrentPlayer.isEmpty())
        return;
    // What other trainers stored for this player and exercise since our last
    // look is kept: only our own answers are added.
    Stored(ResultsStore::SaveResults(*Players, CurrentPlayer, CurrentExercise, {Answers, Points}, LastStored));
}

std::exception_ptr TrainerSession::SaveWhile(const std::function<void()> &meanwhile)
{
    if (CurrentPlayer.isEmpty()) {
        meanwhile();
        return {};
    }
    if (!Saver) {
        Saver = std::make_unique<QThreadPool>();
        Saver->setMaxThreadCount(1);
        Saver->setExpiryTimeout(-1); // a new thread for every answer would cost more than it saves
    }
    // The worker gets copies, since meanwhile may read this session, and
    // shares the promise, which it may still be leaving when the result is
    // taken here.
    auto promise = std::make_shared<std::promise<std::optional<ResultsStore::SavedResults>>>();
    std::future<std::optional<ResultsStore::SavedResults>> saved = promise->get_future();
    Saver->start([promise, file = Players.get(), player = CurrentPlayer, exercise = CurrentExercise,
                  now = ResultsStore::Tally{Answers, Points}, last = LastStored] {
        try {
            promise->set_value(ResultsStore::SaveResults(*file, player, exercise, now, last));
        } catch (...) {
            promise->set_exception(std::current_exception());
        }
    });
    std::exception_ptr failed;
    try {
        meanwhile();
    } catch (...) {
        failed = std::current_exception();
    }
    // A save that landed is taken in whatever meanwhile did: the next save
    // would count its answers twice otherwise.
    std::exception_ptr notSaved;
    try {
        Stored(saved.get());
    } catch (...) {
        notSaved = std::current_exception();
    }
    if (failed)
        std::rethrow_exception(failed);
    return notSaved;
}

void TrainerSession::Stored(const std::optional<ResultsStore::SavedResults> &saved)
{
    if (!saved)
        return;
    Answers = saved->Stored.AnswerCount;
    Points = saved->Stored.PointTotal;
    LastStored = saved->Stored;
    Score = saved->TotalScore;
}

void TrainerSession::Load()
{
    if (CurrentPlayer.isEmpty()) {
        Answers = 0;
        Points = 0;
        Score = 0.0;
        LastStored = {};
        return;
    }
    const LoadedResults loaded = ResultsStore::LoadResults(*Players, CurrentPlayer, CurrentExercise);
    Answers = loaded.AnswerCount;
    Points = loaded.PointTotal;
    LastStored = {loaded.AnswerCount, loaded.PointTotal};
    Score = loaded.TotalScore;
}

QString TrainerSession::ExerciseIdentifier(const TExercise &exercise)
{
    QString id = exercise.GetName();
    for (int i = 0; i < ExerciseCount(); ++i) {
        if (ExerciseAt(i) != &exercise || !ResultsStore::IsLoadedExerciseSlot(i))
            continue;
        const QString stem = ResultsStore::KeyStem(i);
        return stem == PlayerFile::ResultsKeyStem(id) ? id : stem;
    }
    return id;
}
