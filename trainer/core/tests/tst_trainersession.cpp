#include "clock.h"
#include "filesizelimit.h"
#include "inifile.h"
#include "accounts.h"
#include "playerfile.h"
#include "registry.h"
#include "trainersession.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>
#include <stdexcept>

namespace {

// A colour exercise that asks its questions in turn: the first one's answer
// is White, the second's Black, and so on.
class TakeTurnsExercise : public TExercise
{
public:
    explicit TakeTurnsExercise(const QString &name)
        : Name(name)
    {
    }
    AnswerKind GetAnswerKind() const override { return AnswerColour; }
    QString GetHeadline() const override { return QString(); }
    QString GetDescription() const override { return QString(); }
    QString GetName() const override { return Name; }
    QString GetMenuCaption() const override { return Name; }
    double GetFactor() const override { return 1.0; }
    void NewQuestion(TMOXQuestion &question) override
    {
        const bool white = Asked++ % 2 == 0;
        question = {white ? QStringLiteral("wKe1") : QStringLiteral("sKe8"), QStringLiteral("Question %1").arg(Asked),
                    white ? QStringLiteral("White") : QStringLiteral("Black")};
    }
    bool CheckAnswer(const TMOXQuestion &question, const QString &answer) const override
    {
        return CheckFirstLetter(question, answer);
    }
    // The next question asked is the first again.
    void Restart() { Asked = 0; }

private:
    QString Name;
    int Asked = 0;
};

// The loaded exercise's slot: last in the registry, factor 0.
class EmptySlot : public TakeTurnsExercise
{
public:
    EmptySlot()
        : TakeTurnsExercise(QString())
    {
    }
    double GetFactor() const override { return 0.0; }
};

const QString Anna = QStringLiteral("Anna");

} // namespace

class TestTrainerSession : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void answerIsTimedCountedAndRecorded_data();
    void answerIsTimedCountedAndRecorded();
    void clockStandsUntilStarted();
    void resultsOutliveTheSessionAndLogoutClearsThePoints();
    void passwordsOpenOnlyTheirPlayer();
    void failedSaveStillGivesTheVerdict();
    void aRowOfFailedSavesIsToldOnce();
    void verdictIsReadiedWhileTheAnswerIsSaved_data();
    void verdictIsReadiedWhileTheAnswerIsSaved();
    void judgingMovesIsKeptPerPlayerOutsideTheResults();
    void speechOptionsAreStoredForTheLoggedInPlayer();
    void playerChangesAreToldOnceWritten_data();
    void playerChangesAreToldOnceWritten();
    void languageIsInUseEvenWhenItCannotBeStored_data();
    void languageIsInUseEvenWhenItCannotBeStored();

private:
    std::unique_ptr<TrainerSession> NewSession();
    std::unique_ptr<QTemporaryDir> Dir;
    QString Path;
    qint64 Now = 0;
};

void TestTrainerSession::initTestCase()
{
    RegisterExercise(std::make_unique<TakeTurnsExercise>(QStringLiteral("Exercise#1")));
    RegisterExercise(std::make_unique<TakeTurnsExercise>(QStringLiteral("Exercise#2")));
    RegisterExercise(std::make_unique<EmptySlot>());
    Clock::SetTickSource([this] { return Now; });
}

void TestTrainerSession::init()
{
    Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(Dir->isValid());
    Path = Dir->filePath(QStringLiteral("mox.plr"));
    IniFile file(Path);
    PlayerFile::AddPlayer(file, Anna, QString());
    Now = 1000000;
    for (int position = 0; position < ExerciseCount(); ++position)
        static_cast<TakeTurnsExercise *>(ExerciseAt(position))->Restart();
}

void TestTrainerSession::cleanup()
{
    Dir.reset();
}

std::unique_ptr<TrainerSession> TestTrainerSession::NewSession()
{
    return std::make_unique<TrainerSession>(std::make_unique<IniFile>(Path));
}

void TestTrainerSession::answerIsTimedCountedAndRecorded_data()
{
    QTest::addColumn<qint64>("milliseconds");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("correct");
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<int>("points");
    QTest::newRow("right at once") << qint64(0) << "W" << true << qint64(0) << 10;
    QTest::newRow("right after 49.9 s") << qint64(49999) << "W" << true << qint64(49) << 10;
    QTest::newRow("right after 51 s") << qint64(51000) << "W" << true << qint64(51) << 5;
    QTest::newRow("right after 5 min") << qint64(300000) << "W" << true << qint64(300) << 1;
    QTest::newRow("wrong costs the penalty") << qint64(2000) << "B" << false << qint64(2) << -5;
}

void TestTrainerSession::answerIsTimedCountedAndRecorded()
{
    QFETCH(qint64, milliseconds);
    QFETCH(QString, answer);
    QFETCH(bool, correct);
    QFETCH(qint64, seconds);
    QFETCH(int, points);

    auto session = NewSession();
    session->Login(Anna);
    session->ChooseExercise(ExerciseAt(0));
    QSignalSpy answered(session.get(), &TrainerSession::Answered);
    // The first question of the exercise asked here wants White.
    const TMOXQuestion question = session->NextQuestion();
    QCOMPARE(question.Answer, QStringLiteral("White"));
    session->StartClock(Now);
    Now += milliseconds;
    const QDateTime before = QDateTime::currentDateTimeUtc();
    const TrainerSession::Verdict verdict = session->Answer(answer, Now);

    QCOMPARE(verdict.Correct, correct);
    QCOMPARE(verdict.Seconds, seconds);
    QCOMPARE(verdict.Points, points);
    QCOMPARE(verdict.Question.Board, question.Board);
    QCOMPARE(session->AnswerCount(), 1);
    QCOMPARE(session->PointTotal(), points);

    QCOMPARE(answered.size(), 1);
    const auto record = answered.first().first().value<AnswerRecord>();
    QCOMPARE(record.Player, Anna);
    QCOMPARE(record.Exercise, QStringLiteral("Exercise#1"));
    QCOMPARE(record.Question, question.Question);
    QCOMPARE(record.Given, std::optional<QString>(answer));
    QCOMPARE(qint64(record.Seconds), seconds);
    QCOMPARE(record.Correct, correct);
    QCOMPARE(record.Points, points);
    QVERIFY(record.When >= before && record.When <= QDateTime::currentDateTimeUtc());

    // The answer is in the file as soon as it is judged.
    auto later = NewSession();
    later->Login(Anna);
    later->ChooseExercise(ExerciseAt(0));
    QCOMPARE(later->AnswerCount(), 1);
    QCOMPARE(later->PointTotal(), points);
}

void TestTrainerSession::clockStandsUntilStarted()
{
    auto session = NewSession();
    session->Login(Anna);
    session->ChooseExercise(ExerciseAt(1));
    QSignalSpy asked(session.get(), &TrainerSession::QuestionAsked);
    bool clockStoodWhenAsked = false;
    connect(session.get(), &TrainerSession::QuestionAsked, this,
            [&] { clockStoodWhenAsked = !session->ClockStarted(); });

    const TMOXQuestion question = session->NextQuestion();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().first().value<TMOXQuestion>().Question, question.Question);
    QVERIFY(clockStoodWhenAsked);
    // Reading the question out takes 40 seconds; they do not count.
    Now += 40000;
    QCOMPARE(session->SecondsAt(Now), qint64(0));
    session->StartClock(Now);
    Now += 12345;
    QCOMPARE(session->SecondsAt(Now), qint64(12));
    QCOMPARE(session->Answer(QStringLiteral("W"), Now).Points, 10);

    // An answer before the clock started took no time at all.
    session->NextQuestion();
    Now += 90000;
    const TrainerSession::Verdict early = session->Answer(QStringLiteral("B"), Now);
    QVERIFY(early.Correct);
    QCOMPARE(early.Seconds, qint64(0));
    QCOMPARE(asked.size(), 2);
    QCOMPARE(session->PointTotal(), 20);
}

void TestTrainerSession::resultsOutliveTheSessionAndLogoutClearsThePoints()
{
    auto session = NewSession();
    QVERIFY(session->Player().isEmpty());
    session->ChooseExercise(ExerciseAt(0));
    session->NextQuestion();
    session->StartClock(Now);
    // Nobody logged in: counted here, stored nowhere.
    session->Answer(QStringLiteral("W"), Now);
    QCOMPARE(session->PointTotal(), 10);
    QVERIFY(!IniFile(Path).SectionExists(Anna));

    session->Login(Anna);
    QCOMPARE(session->AnswerCount(), 0);
    QCOMPARE(session->PointTotal(), 0);
    session->NextQuestion();
    session->StartClock(Now);
    session->Answer(QStringLiteral("B"), Now); // the second question wants Black
    session->NextQuestion();
    session->StartClock(Now);
    session->Answer(QStringLiteral("B"), Now); // wrong
    QCOMPARE(session->AnswerCount(), 2);
    QCOMPARE(session->PointTotal(), 5);
    QVERIFY(session->TotalScore() > 0.0);

    session->Logout();
    QVERIFY(session->Player().isEmpty());
    QCOMPARE(session->PointTotal(), 0);

    // The other exercise has its own results; coming back finds them again.
    auto later = NewSession();
    later->Login(Anna);
    later->ChooseExercise(ExerciseAt(1));
    QCOMPARE(later->AnswerCount(), 0);
    later->ChooseExercise(ExerciseAt(0));
    QCOMPARE(later->AnswerCount(), 2);
    QCOMPARE(later->PointTotal(), 5);
    QCOMPARE(later->TotalScore(), session->TotalScore());
}

void TestTrainerSession::passwordsOpenOnlyTheirPlayer()
{
    auto session = NewSession();
    PlayerFile::AddPlayer(session->PlayerFile(), QStringLiteral("Ben"), Accounts::PasswordHash(QStringLiteral("rook")));
    QVERIFY(!session->NeedsPassword(Anna));
    QVERIFY(session->PasswordAccepted(Anna, QStringLiteral("anything")));
    QVERIFY(session->NeedsPassword(QStringLiteral("Ben")));
    QVERIFY(!session->PasswordAccepted(QStringLiteral("Ben"), QStringLiteral("Rook")));
    QVERIFY(!session->PasswordAccepted(QStringLiteral("Ben"), QString()));
    QVERIFY(session->PasswordAccepted(QStringLiteral("Ben"), QStringLiteral("rook")));
}

void TestTrainerSession::failedSaveStillGivesTheVerdict()
{
    auto session = NewSession();
    session->Login(Anna);
    session->ChooseExercise(ExerciseAt(0));
    session->NextQuestion();
    session->StartClock(Now);
    QString notSaved;
    TrainerSession::Verdict verdict;
    {
        const FileSizeLimit full(16);
        QVERIFY(full.IsActive());
        verdict = session->Answer(QStringLiteral("W"), Now, &notSaved);
        session->NextQuestion();
        session->StartClock(Now);
        QVERIFY_THROWS_EXCEPTION(IniFileError, session->Answer(QStringLiteral("B"), Now));
    }
    QVERIFY(verdict.Correct);
    QVERIFY(notSaved.contains(Path) || notSaved.contains(QDir::toNativeSeparators(Path)));
    // Both answers are counted, and the next save stores them.
    QCOMPARE(session->AnswerCount(), 2);
    QCOMPARE(session->PointTotal(), 20);
    session->Save();
    auto later = NewSession();
    later->Login(Anna);
    later->ChooseExercise(ExerciseAt(0));
    QCOMPARE(later->AnswerCount(), 2);
    QCOMPARE(later->PointTotal(), 20);
}

void TestTrainerSession::aRowOfFailedSavesIsToldOnce()
{
    auto session = NewSession();
    session->Login(Anna);
    session->ChooseExercise(ExerciseAt(0));
    QSignalSpy told(session.get(), &TrainerSession::AnswersNotSaved);
    using Saving = AnswerSaving::State;
    const auto answer = [&](bool full) {
        std::optional<FileSizeLimit> limit;
        if (full)
            limit.emplace(16);
        session->NextQuestion();
        QString notSaved;
        const bool white = session->Question().Answer == QLatin1String("White");
        session->Answer(white ? QStringLiteral("W") : QStringLiteral("B"), Now, &notSaved);
        return notSaved;
    };

    QVERIFY(answer(false).isEmpty());
    QCOMPARE(session->Saves().Now(), Saving::Working);
    const QString first = answer(true);
    QVERIFY(!first.isEmpty());
    QCOMPARE(told.size(), 1);
    QCOMPARE(told.first().first().toString(), first);
    QCOMPARE(session->Saves().Now(), Saving::Failing);
    // A full disk fails every answer: one message for the row.
    answer(true);
    QCOMPARE(told.size(), 1);
    QCOMPARE(session->Saves().Now(), Saving::Failing);
    QCOMPARE(session->Saves().Failure(), first);
    QVERIFY(answer(false).isEmpty());
    QCOMPARE(session->Saves().Now(), Saving::WorkingAgain);
    answer(false);
    QCOMPARE(session->Saves().Now(), Saving::Working);
    // A new row of failures is told again.
    answer(true);
    QCOMPARE(told.size(), 2);
}

void TestTrainerSession::verdictIsReadiedWhileTheAnswerIsSaved_data()
{
    QTest::addColumn<bool>("full");
    QTest::addColumn<bool>("readyingFails");
    QTest::addColumn<bool>("withFileError");
    QTest::addColumn<int>("storedAtOnce");
    QTest::newRow("saved") << false << false << false << 1;
    QTest::newRow("file full: reported, counted, stored by the next save") << true << false << false << 0;
    QTest::newRow("readying fails: the save still counts once") << false << true << false << 1;
    // A file error of the readying is its own, never taken for the save's.
    QTest::newRow("readying fails on a file: thrown, not reported as the save's") << false << true << true << 1;
}

void TestTrainerSession::verdictIsReadiedWhileTheAnswerIsSaved()
{
    QFETCH(bool, full);
    QFETCH(bool, readyingFails);
    QFETCH(bool, withFileError);
    QFETCH(int, storedAtOnce);
    const auto storedAnswers = [this] {
        auto later = NewSession();
        later->Login(Anna);
        later->ChooseExercise(ExerciseAt(0));
        return later->AnswerCount();
    };

    auto session = NewSession();
    session->Login(Anna);
    session->ChooseExercise(ExerciseAt(0));
    session->NextQuestion();
    session->StartClock(Now);
    QList<TrainerSession::Verdict> readied;
    QThread *readiedOn = nullptr;
    const auto ready = [&](const TrainerSession::Verdict &verdict) {
        readied << verdict;
        readiedOn = QThread::currentThread();
        if (readyingFails && withFileError)
            throw IniFileError(QStringLiteral("mox.lng.en"), QStringLiteral("cannot be read"));
        if (readyingFails)
            throw std::runtime_error("the page cannot be readied");
    };
    QString notSaved;
    TrainerSession::Verdict verdict;
    bool thrown = false;
    {
        std::optional<FileSizeLimit> limit;
        if (full)
            limit.emplace(16);
        try {
            verdict = session->Answer(QStringLiteral("W"), Now, &notSaved, ready);
        } catch (const std::runtime_error &) {
            thrown = true;
        }
    }
    QCOMPARE(thrown, readyingFails);
    QCOMPARE(readied.size(), 1);
    QCOMPARE(readiedOn, QThread::currentThread());
    QVERIFY(readied.first().Correct);
    QCOMPARE(readied.first().Points, 10);
    QCOMPARE(notSaved.isEmpty(), !full);
    // Whatever happened, the answer is counted once and on disk when it could be.
    QCOMPARE(storedAnswers(), storedAtOnce);
    QCOMPARE(session->AnswerCount(), 1);
    QCOMPARE(session->PointTotal(), 10);

    // The next answer stores both answers, no more.
    session->NextQuestion();
    session->StartClock(Now);
    session->Answer(QStringLiteral("B"), Now, nullptr, [](const TrainerSession::Verdict &) {});
    QCOMPARE(storedAnswers(), 2);
    QCOMPARE(session->PointTotal(), 20);
}

void TestTrainerSession::judgingMovesIsKeptPerPlayerOutsideTheResults()
{
    {
        IniFile file(Path);
        PlayerFile::AddPlayer(file, QStringLiteral("Bert"), QString());
    }
    auto session = NewSession();
    session->Login(Anna);
    session->ChooseExercise(ExerciseAt(0));
    session->NextQuestion();
    session->Answer(QStringLiteral("W"), Now);
    QVERIFY(!session->JudgesMove());
    session->SetJudgesMove(true);
    QVERIFY(session->JudgesMove());
    session->Logout();
    QVERIFY(!session->JudgesMove());
    session->Login(QStringLiteral("Bert"));
    QVERIFY(!session->JudgesMove());

    // Another trainer finds Anna's choice, and her results still pass their checksum.
    auto later = NewSession();
    later->Login(Anna);
    later->ChooseExercise(ExerciseAt(0));
    QVERIFY(later->JudgesMove());
    QCOMPARE(later->AnswerCount(), 1);
    QCOMPARE(later->PointTotal(), 10);
    later->SetJudgesMove(false);
    QCOMPARE(IniFile(Path).ReadString(Anna, PlayerFile::JudgeMoveKey, QString()), QStringLiteral("0"));
}

void TestTrainerSession::speechOptionsAreStoredForTheLoggedInPlayer()
{
    {
        IniFile file(Path);
        PlayerFile::AddPlayer(file, QStringLiteral("Bert"), QString());
    }
    const SpeechSettings::Options both{true, true};
    auto session = NewSession();
    session->Login(Anna);
    session->SetSpeechOptions(both);
    QCOMPARE(session->SpeechOptions(), both);
    session->Login(QStringLiteral("Bert"));
    QCOMPARE(session->SpeechOptions(), SpeechSettings::Options());

    // Without a player nothing is stored.
    session->Logout();
    const QByteArray before = IniFile(Path).ReadString(Anna, PlayerFile::ReadAloudKey, QString()).toUtf8();
    session->SetSpeechOptions({false, false});
    QCOMPARE(IniFile(Path).ReadString(Anna, PlayerFile::ReadAloudKey, QString()).toUtf8(), before);

    // A full disk: the write fails as a file error and Anna's options stay.
    session->Login(Anna);
    {
        const FileSizeLimit full(16);
        QVERIFY_THROWS_EXCEPTION(IniFileError, session->SetSpeechOptions({false, false}));
    }
    QCOMPARE(NewSession()->SpeechOptions(), SpeechSettings::Options());
    auto later = NewSession();
    later->Login(Anna);
    QCOMPARE(later->SpeechOptions(), both);
}

void TestTrainerSession::playerChangesAreToldOnceWritten_data()
{
    QTest::addColumn<bool>("adding");
    QTest::addColumn<bool>("full");
    QTest::newRow("added") << true << false;
    QTest::newRow("removed") << false << false;
    QTest::newRow("not added: thrown, nothing told") << true << true;
    QTest::newRow("not removed: thrown, nothing told") << false << true;
}

void TestTrainerSession::playerChangesAreToldOnceWritten()
{
    QFETCH(bool, adding);
    QFETCH(bool, full);
    const QString ben = QStringLiteral("Ben");
    if (!adding) {
        auto other = NewSession();
        other->AddPlayer(ben, QStringLiteral("rook"));
        other->Login(ben);
        other->ChooseExercise(ExerciseAt(0));
        other->NextQuestion();
        other->Answer(QStringLiteral("W"), Now);
    }
    const auto inFile = [this](const QString &player) {
        return PlayerFile::Players(IniFile(Path)).contains(player) || IniFile(Path).SectionExists(player);
    };

    auto session = NewSession();
    QSignalSpy added(session.get(), &TrainerSession::PlayerAdded);
    QSignalSpy removed(session.get(), &TrainerSession::PlayerRemoved);
    // A window refills its player list when told: the file holds the change by then.
    std::optional<bool> inFileWhenTold;
    const auto told = [&](const QString &player) { inFileWhenTold = inFile(player); };
    connect(session.get(), &TrainerSession::PlayerAdded, this, told);
    connect(session.get(), &TrainerSession::PlayerRemoved, this, told);
    {
        std::optional<FileSizeLimit> limit;
        if (full)
            limit.emplace(16);
        const auto change = [&] {
            if (adding)
                session->AddPlayer(ben, QStringLiteral("rook"));
            else
                session->RemovePlayer(ben);
        };
        if (full)
            QVERIFY_THROWS_EXCEPTION(IniFileError, change());
        else
            change();
    }

    QCOMPARE(added.size(), adding && !full ? 1 : 0);
    QCOMPARE(removed.size(), !adding && !full ? 1 : 0);
    if (!full) {
        QCOMPARE((adding ? added : removed).first().first().toString(), ben);
        QCOMPARE(inFileWhenTold, std::optional<bool>(adding));
    }
    // Removing takes the player's results with him; a failed write changes nothing.
    QCOMPARE(inFile(ben), adding != full);
    QVERIFY(inFile(Anna));
    if (inFile(ben)) {
        QVERIFY(session->NeedsPassword(ben));
        QVERIFY(session->PasswordAccepted(ben, QStringLiteral("rook")));
    }
}

void TestTrainerSession::languageIsInUseEvenWhenItCannotBeStored_data()
{
    QTest::addColumn<bool>("full");
    QTest::newRow("stored") << false;
    QTest::newRow("player file full: in use, the error told") << true;
}

void TestTrainerSession::languageIsInUseEvenWhenItCannotBeStored()
{
    QFETCH(bool, full);
    const QString german = Dir->filePath(QStringLiteral("mox.lng.de"));
    {
        QFile file(german);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Lang]\r\nName=Deutsch\r\nID=de\r\n[Core]\r\nOk=Gut\r\n");
    }
    auto session = NewSession();
    QCOMPARE(session->CurrentLanguage().Core(QStringLiteral("Ok")), QStringLiteral("Ok"));
    QSignalSpy changed(session.get(), &TrainerSession::LanguageChanged);
    // Whoever is told reads the new texts already.
    QString readWhenTold;
    connect(session.get(), &TrainerSession::LanguageChanged, this,
            [&] { readWhenTold = session->CurrentLanguage().Core(QStringLiteral("Ok")); });
    {
        std::optional<FileSizeLimit> limit;
        if (full)
            limit.emplace(16);
        session->SetLanguage(QStringLiteral("de"), german);
    }

    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().at(0).toString(), QStringLiteral("de"));
    const QString notStored = changed.first().at(1).toString();
    QCOMPARE(notStored.isEmpty(), !full);
    if (full)
        QVERIFY(notStored.contains(Path) || notStored.contains(QDir::toNativeSeparators(Path)));
    QCOMPARE(readWhenTold, QStringLiteral("Gut"));
    QCOMPARE(session->LanguageCode(), QStringLiteral("de"));
    QCOMPARE(session->CurrentLanguage().Core(QStringLiteral("Ok")), QStringLiteral("Gut"));
    QCOMPARE(PlayerFile::LanguageCode(IniFile(Path)), full ? PlayerFile::DefaultLanguageCode : QStringLiteral("de"));
}

QTEST_GUILESS_MAIN(TestTrainerSession)
#include "tst_trainersession.moc"
