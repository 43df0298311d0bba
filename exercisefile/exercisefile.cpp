#include "exercisefile.h"

#include "inidocument.h"
#include "inifile.h"

#include <algorithm>

namespace ExerciseFile {

namespace {

const QString MainName = QStringLiteral("Main");
const QString LanguageKey = QStringLiteral("Language");
const QString HeadlineKey = QStringLiteral("Headline");
const QString TypeKey = QStringLiteral("Type");
const QString TextKey = QStringLiteral("Text");
const QString AuthorKey = QStringLiteral("Author");
const QString AuthorUrlKey = QStringLiteral("AuthorURL");
const QString CountKey = QStringLiteral("Count");
const QString QuestionKey = QStringLiteral("Q");
const QString AnswerKey = QStringLiteral("A");
const QString BoardKey = QStringLiteral("B");

// The blanks that the INI layer drops around a key.
bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f';
}

// The value to write for text, so that it reads back as text without its
// surrounding blanks. Readers take one pair of matching quotes off a value,
// so a text that is itself quoted gets one more pair.
QString Stored(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    const QChar first = begin < end ? text[begin] : QChar();
    if (end - begin >= 2 && (first == u'"' || first == u'\'') && text[end - 1] == first)
        return u'"' + text.mid(begin, end - begin) + u'"';
    return text;
}

} // namespace

QString QuestionSection(int number)
{
    return QuestionKey + QString::number(number);
}

MainSection ReadMain(const IniFile &file, Reader reader)
{
    MainSection main;
    // One version of the file for all keys, even while someone saves it.
    file.Read([&](const IniDocument &doc) {
        if (reader == Reader::Editor) {
            main.Language = doc.ReadString(MainName, LanguageKey, QStringLiteral("en"));
            main.Headline = doc.ReadString(MainName, HeadlineKey, QString());
            main.Type = doc.ReadInteger(MainName, TypeKey, 0);
            main.Text = doc.ReadString(MainName, TextKey, QString());
            main.Author = doc.ReadString(MainName, AuthorKey, QString());
            main.AuthorURL = doc.ReadString(MainName, AuthorUrlKey, QString());
            main.Count = doc.ReadInteger(MainName, CountKey, 0);
        } else {
            main.Headline = doc.ReadString(MainName, HeadlineKey, QString());
            main.Type = doc.ReadInteger(MainName, TypeKey, -1);
            main.Text = doc.ReadString(MainName, TextKey, QString());
            main.Author = doc.ReadString(MainName, AuthorKey, file.FileName());
            main.Count = doc.ReadInteger(MainName, CountKey, -1);
        }
    });
    return main;
}

namespace {

Question QuestionOf(const IniDocument &doc, int number, Reader reader)
{
    const QString section = QuestionSection(number);
    const QString missing = reader == Reader::Trainer ? ErrorInFile : QString();
    return {doc.ReadString(section, QuestionKey, missing), doc.ReadString(section, AnswerKey, missing),
            doc.ReadString(section, BoardKey, QString())};
}

} // namespace

Question ReadQuestion(const IniFile &file, int number, Reader reader)
{
    Question question;
    // The trainer asks every question this way: one look at the disk, and
    // question, answer and board from the same version of the file.
    file.Read([&](const IniDocument &doc) { question = QuestionOf(doc, number, reader); });
    return question;
}

QList<Question> ReadQuestions(const IniFile &file, const MainSection &main, Reader reader)
{
    QList<Question> questions;
    if (main.Count < 1)
        return questions;
    const int last = std::min(main.Count, MaxQuestions);
    questions.reserve(last);
    // One look at the disk for all of them, and all from one version of the file.
    file.Read([&](const IniDocument &doc) {
        for (int number = 1; number <= last; ++number)
            questions.append(QuestionOf(doc, number, reader));
    });
    return questions;
}

QStringList CutValues(const IniFile &file, int count)
{
    QStringList cut;
    file.Read([&](const IniDocument &doc) {
        for (const QString &key : {LanguageKey, HeadlineKey, TextKey, AuthorKey, AuthorUrlKey}) {
            if (doc.ValueCut(MainName, key))
                cut.append(key);
        }
        const int last = std::min(count, MaxQuestions);
        for (int number = 1; number <= last; ++number) {
            const QString section = QuestionSection(number);
            for (const QString &key : {QuestionKey, AnswerKey, BoardKey}) {
                if (doc.ValueCut(section, key))
                    cut.append(section + u' ' + key);
            }
        }
    });
    return cut;
}

void Write(IniFile &file, const MainSection &main, const QList<Question> &questions)
{
    QList<IniChange> changes;
    changes.reserve(8 + 3 * questions.size());
    changes.append(IniChange::ChooseEncoding());
    changes.append(IniChange::WriteValue(MainName, LanguageKey, Stored(main.Language)));
    changes.append(IniChange::WriteValue(MainName, HeadlineKey, Stored(main.Headline)));
    changes.append(IniChange::WriteInteger(MainName, TypeKey, main.Type));
    changes.append(IniChange::WriteValue(MainName, TextKey, Stored(main.Text)));
    changes.append(IniChange::WriteValue(MainName, AuthorKey, Stored(main.Author)));
    changes.append(IniChange::WriteValue(MainName, AuthorUrlKey, Stored(main.AuthorURL)));
    changes.append(IniChange::WriteInteger(MainName, CountKey, questions.size()));
    for (qsizetype i = 0; i < questions.size(); ++i) {
        const QString section = QuestionSection(static_cast<int>(i + 1));
        changes.append(IniChange::WriteValue(section, QuestionKey, Stored(questions[i].Q)));
        changes.append(IniChange::WriteValue(section, AnswerKey, Stored(questions[i].A)));
        changes.append(IniChange::WriteValue(section, BoardKey, Stored(questions[i].B)));
    }
    file.Apply(changes);
}

QString Identifier(const IniFile &file)
{
    return file.ReadString(MainName, AuthorKey, file.FileName());
}

} // namespace ExerciseFile
