#include "exerciseupload.h"

#include "exercisefile.h"
#include "inidocument.h"
#include "inifile.h"

#include <QFile>
#include <QTemporaryDir>

namespace ExerciseUpload {

Verdict Check(const QByteArray &bytes, ExerciseEntry *entry)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("upload.vnx"));
    QFile file(path);
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw DatabaseError("Cannot write a temporary file for an upload");
    file.close();

    IniFile ini(path);
    const ExerciseFile::MainSection main = ExerciseFile::ReadMain(ini, ExerciseFile::Reader::Trainer);
    if (main.Type < 0 || main.Type > 2)
        return Verdict::BadType;
    if (main.Headline.isEmpty())
        return Verdict::NoHeadline;
    if (main.Text.isEmpty())
        return Verdict::NoText;
    if (main.Count < 1)
        return Verdict::NoCount;
    if (QuestionSections(bytes) != main.Count)
        return Verdict::CountMismatch;
    entry->Headline = main.Headline;
    entry->Type = main.Type;
    entry->Questions = main.Count;
    // The trainer takes the file's path for a missing author; the list shows none.
    entry->Author = ExerciseFile::ReadMain(ini, ExerciseFile::Reader::Editor).Author;
    entry->Size = bytes.size();
    return Verdict::Accepted;
}

int QuestionSections(const QByteArray &bytes)
{
    const IniDocument document(bytes);
    int sections = 0;
    while (sections <= ExerciseFile::MaxQuestions
           && document.SectionExists(ExerciseFile::QuestionSection(sections + 1)))
        ++sections;
    return sections;
}

} // namespace ExerciseUpload
