// libFuzzer target for the exercise-file reader: any bytes as an exercise
// file, read with both programs' defaults and loaded into TExerciseLoad, which
// then asks and judges questions. Besides crashes and hangs it stops on broken
// promises: the trainer takes a file exactly when Main passes its checks, a
// load never writes to the file, the results-key escape is reversible, and a
// file the editor saves from what it read reads back the same.

#include "exercisefile.h"
#include "playerfile.h"
#include "inifile.h"
#include "loadedexercise.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstddef>
#include <cstdint>

#include <unistd.h>

namespace {

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// One folder per process, so that parallel fuzzing jobs keep apart.
QString Folder()
{
    static const QString folder = [] {
        const QString path = QDir::tempPath() + QStringLiteral("/fuzz_exercisefile.%1").arg(::getpid());
        QDir().mkpath(path);
        return path;
    }();
    return folder;
}

void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    Check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    Check(file.write(bytes) == bytes.size());
}

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f';
}

QString Trimmed(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

// Texts that a save keeps as they are: short enough that one more pair of
// quotes is not cut off by the 2047-byte limit.
bool FitsRoundTrip(const QString &text)
{
    return text.size() < 2000;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QString path = Folder() + QStringLiteral("/input.vnx");
    WriteFile(path, bytes);

    const IniFile file(path);
    const ExerciseFile::MainSection trainer = ExerciseFile::ReadMain(file, ExerciseFile::Reader::Trainer);
    const ExerciseFile::MainSection editor = ExerciseFile::ReadMain(file, ExerciseFile::Reader::Editor);
    Check(trainer.Headline == editor.Headline && trainer.Text == editor.Text);

    TExerciseLoad exercise;
    const bool loaded = exercise.LoadFromFile(path);
    Check(loaded
          == (trainer.Type >= 0 && trainer.Type <= 2 && !trainer.Headline.isEmpty() && !trainer.Text.isEmpty()
              && trainer.Count >= 1));
    if (loaded) {
        for (int i = 0; i < 4; ++i) {
            TMOXQuestion question;
            exercise.NewQuestion(question);
            exercise.CheckAnswer(question, QStringLiteral("Y"));
            exercise.CheckAnswer(question, question.Answer);
        }
    }
    Check(ReadFile(path) == bytes);

    const QString stem = PlayerFile::ResultsKeyStem(trainer.Author);
    Check(PlayerFile::IdentifierOfKeyStem(stem) == trainer.Author);

    // The editor's save of what it read reads back the same, less outer blanks.
    ExerciseFile::MainSection main = editor;
    main.Count = std::min(editor.Count, 8);
    const QList<ExerciseFile::Question> questions
        = ExerciseFile::ReadQuestions(file, main, ExerciseFile::Reader::Editor);
    const QString copyPath = Folder() + QStringLiteral("/copy.vnx");
    QFile::remove(copyPath);
    IniFile copy(copyPath);
    ExerciseFile::Write(copy, main, questions);
    const ExerciseFile::MainSection back = ExerciseFile::ReadMain(copy, ExerciseFile::Reader::Editor);
    Check(back.Type == main.Type && back.Count == questions.size());
    const auto same = [](const QString &written, const QString &read) {
        return !FitsRoundTrip(written) || Trimmed(written) == read;
    };
    Check(same(main.Headline, back.Headline) && same(main.Text, back.Text) && same(main.Author, back.Author));
    const QList<ExerciseFile::Question> readBack
        = ExerciseFile::ReadQuestions(copy, back, ExerciseFile::Reader::Editor);
    Check(readBack.size() == questions.size());
    for (qsizetype i = 0; i < questions.size(); ++i)
        Check(same(questions[i].Q, readBack[i].Q) && same(questions[i].A, readBack[i].A)
              && same(questions[i].B, readBack[i].B));
    return 0;
}
