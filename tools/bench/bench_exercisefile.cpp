// The exercise loaded from a file: LoadFromFile of a file of 10,000 questions,
// and NewQuestion from it against NewQuestion of a built-in bank exercise
// (the first is-this-mate bank), timed in turns.
//
// Run: bench_exercisefile [folder]

#include "benchtools.h"
#include "clock.h"
#include "dataexercise.h"
#include "diskfile.h"
#include "exercisefile.h"
#include "inifile.h"
#include "loadedexercise.h"
#include "questionbanks.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

constexpr int QuestionCount = 10000;

// A file of mate questions as the editor saves it, about 0.6 MB.
void WriteExerciseFile(const QString &path)
{
    ExerciseFile::MainSection main;
    main.Language = QStringLiteral("en");
    main.Headline = QStringLiteral("Is this mate? Queen and king");
    main.Type = 1;
    main.Text = QStringLiteral("Say whether Black is mate.");
    main.Author = QStringLiteral("Bench");
    QList<ExerciseFile::Question> questions;
    for (int i = 0; i < QuestionCount; ++i) {
        const QString white = QStringLiteral("%1%2").arg(QChar(u'a' + i % 8)).arg(1 + i / 8 % 8);
        questions.append({QStringLiteral("%White%: %K%") + white + QStringLiteral(", %Q%g7 %Black%: %K%h8 #%1").arg(i),
                          i % 2 ? QStringLiteral("y") : QStringLiteral("n"),
                          QStringLiteral("wK") + white + QStringLiteral(",wDg7,sKh8")});
    }
    IniFile file(path);
    ExerciseFile::Write(file, main, questions);
}

double NewQuestionsUs(TExercise &exercise, int count)
{
    TMOXQuestion question;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i)
        exercise.NewQuestion(question);
    return static_cast<double>(timer.nsecsElapsed()) / 1e3 / count;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir temp;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temp.path();
    const QString path = folder + QStringLiteral("/bench.vnx");
    QFile::remove(path);
    WriteExerciseFile(path);
    // A file modified a moment ago is read again at every lookup until its time
    // stamp lies safely in the past (see IniFile); a file chosen in the trainer
    // was saved long before.
    {
        QFile file(path);
        file.open(QIODevice::ReadWrite);
        file.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime);
    }
    std::printf("exercise file: %d questions, %lld bytes\n", QuestionCount, static_cast<long long>(QFile(path).size()));

    std::vector<double> loads;
    for (int i = 0; i < 30; ++i) {
        TExerciseLoad exercise;
        QElapsedTimer timer;
        timer.start();
        if (!exercise.LoadFromFile(path)) {
            std::fprintf(stderr, "the file was refused\n");
            return 1;
        }
        TMOXQuestion question;
        exercise.NewQuestion(question); // the first question parses the file's index of sections
        loads.push_back(BenchTools::Ms(timer));
    }
    std::printf("LoadFromFile and first question: %.2f ms (median of %zu)\n", BenchTools::Median(loads), loads.size());

    TExerciseLoad loaded;
    loaded.LoadFromFile(path);
    TExerciseD bank(BuiltInExerciseData()[1]);
    Clock::SeedRandom(7);
    const int perRound = 20000;
    std::vector<double> fromFile, fromBank;
    NewQuestionsUs(loaded, perRound);
    NewQuestionsUs(bank, perRound);
    for (int round = 0; round < 15; ++round) {
        fromFile.push_back(NewQuestionsUs(loaded, perRound));
        fromBank.push_back(NewQuestionsUs(bank, perRound));
    }
    // The look at the disk that tells whether the file changed: the exercise
    // makes it at most once per TExerciseLoad::RecheckMs, not per question.
    const QByteArray nativePath = QFile::encodeName(path);
    std::vector<double> stats;
    for (int round = 0; round < 15; ++round) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < perRound; ++i)
            DiskFile::StampOf(nativePath);
        stats.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e3 / perRound);
    }
    const double file = BenchTools::Median(fromFile);
    const double builtIn = BenchTools::Median(fromBank);
    std::printf("NewQuestion from the file:    %.3f us\n", file);
    std::printf("NewQuestion from a bank (%s): %.3f us\n", qPrintable(bank.GetName()), builtIn);
    std::printf("ratio file / bank: %.2f\n", file / builtIn);
    std::printf("one look at the file's stamp (stat): %.3f us\n", BenchTools::Median(stats));
    QFile::remove(path);
    QFile::remove(path + QStringLiteral(".lock"));
    return 0;
}
