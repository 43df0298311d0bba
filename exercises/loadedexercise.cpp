#include "loadedexercise.h"

#include "clock.h"
#include "exercisefile.h"
#include "inifile.h"

#include <QDateTime>
#include <QFile>

namespace {

// True when a change to the file could leave its stamp as it is: a file
// changed within the last clock tick of its file system (two seconds at the
// coarsest) may change again at the same size and time.
bool MayHideChange(const DiskFile::Stamp &stamp)
{
    if (!stamp.Regular)
        return true;
    const qint64 nowNs = QDateTime::currentMSecsSinceEpoch() * 1000000;
    const qint64 marginNs = 2500000000;
    return stamp.ModifiedNs > nowNs - marginNs;
}

} // namespace

TExerciseLoad::TExerciseLoad() = default;

TExerciseLoad::~TExerciseLoad() = default;

bool TExerciseLoad::LoadFromFile(const QString &path)
{
    auto file = std::make_unique<::IniFile>(path);
    const ExerciseFile::MainSection main = ExerciseFile::ReadMain(*file, ExerciseFile::Reader::Trainer);
    if (!ExerciseFile::IsAnswerKind(main.Type))
        return false;
    if (main.Headline.isEmpty() || main.Text.isEmpty())
        return false;
    if (main.Count < 1)
        return false;
    TExData data;
    data.AnswerKind = static_cast<AnswerKind>(main.Type);
    data.Name = main.Author;
    data.Headline = main.Headline;
    data.Description = main.Text;
    data.Factor = 0.0;
    data.QuestionCount = main.Count;
    Data = data;
    IniFile = std::move(file);
    NativePath = QFile::encodeName(path);
    Read.clear();
    Checked = false;
    return true;
}

QString TExerciseLoad::GetMenuCaption() const
{
    return QStringLiteral("Load from File...");
}

void TExerciseLoad::NewQuestion(TMOXQuestion &question)
{
    if (!IniFile || Data.QuestionCount < 1) {
        question = TMOXQuestion();
        return;
    }
    // Only the lowest 16 bits of the draw count: questions above 65,536 are
    // never asked, however large Count is.
    const int number = (Clock::DrawBelow(Data.QuestionCount) & 0xFFFF) + 1;
    // A read through IniFile costs a look at the file's stamp, many times a
    // lookup here; questions come far slower than RecheckMs.
    const qint64 now = Clock::TickCount();
    if (!Checked || now - CheckedAt >= RecheckMs) {
        Checked = true;
        CheckedAt = now;
        const DiskFile::Stamp stamp = DiskFile::StampOf(NativePath);
        if (stamp != ReadStamp || MayHideChange(stamp)) {
            Read.clear();
            ReadStamp = stamp;
        }
    }
    auto found = Read.constFind(number);
    if (found == Read.constEnd())
        found = Read.insert(number, ExerciseFile::ReadQuestion(*IniFile, number, ExerciseFile::Reader::Trainer));
    const ExerciseFile::Question &read = found.value();
    question.Question = read.Q;
    question.Answer = AnswerFromStored(Data.AnswerKind, read.A);
    question.Board = read.B;
}

bool TExerciseLoad::CheckAnswer(const TMOXQuestion &question, const QString &answer) const
{
    if (Data.AnswerKind == AnswerTyped)
        return CheckTypedAnswer(question, answer);
    // The first-letter rule would take an empty answer for right.
    if (question.Answer.isEmpty())
        return false;
    return CheckFirstLetter(question, answer);
}
