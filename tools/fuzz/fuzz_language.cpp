// libFuzzer target for the language file and the text lookup. The input is a
// section name and a key (the first two lines), then the bytes of a language
// file. Besides crashes it stops on broken promises: a lookup gives the
// entry's text as the INI rules read it, or the key itself when the entry is
// missing or "???"; an exercise's texts come from its section or its own
// built-in texts; the expansion of a looked-up text holds no "%".

#include "exercise.h"
#include "inidocument.h"
#include "language.h"
#include "textcodec.h"
#include "textkeys.h"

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

// An exercise whose name the input gives, with built-in texts of its own.
class NamedExercise : public TExercise
{
public:
    explicit NamedExercise(QString name)
        : Name(std::move(name))
    {
    }
    AnswerKind GetAnswerKind() const override { return AnswerYesNo; }
    QString GetHeadline() const override { return QStringLiteral("built-in headline"); }
    QString GetDescription() const override { return QStringLiteral("built-in description"); }
    QString GetName() const override { return Name; }
    QString GetMenuCaption() const override { return QStringLiteral("built-in menu"); }
    double GetFactor() const override { return 1; }
    void NewQuestion(TMOXQuestion &) override { }
    bool CheckAnswer(const TMOXQuestion &, const QString &) const override { return false; }

private:
    QString Name;
};

// One file per process, so that parallel fuzzing jobs keep apart.
QString FilePath()
{
    static const QString path = QDir::tempPath() + QStringLiteral("/fuzz_language.%1.lng").arg(::getpid());
    return path;
}

QByteArray Line(const QByteArray &bytes, qsizetype &from)
{
    qsizetype end = bytes.indexOf('\n', from);
    if (end < 0)
        end = bytes.size();
    const QByteArray line = bytes.mid(from, end - from);
    from = std::min(end + 1, bytes.size());
    return line;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    qsizetype at = 0;
    const QString section = TextCodec::DecodeCp1252(Line(bytes, at));
    const QString key = TextCodec::DecodeCp1252(Line(bytes, at));
    const QByteArray fileBytes = bytes.mid(at);
    {
        QFile file(FilePath());
        Check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        Check(file.write(fileBytes) == fileBytes.size());
    }

    Language language;
    language.Open(FilePath());
    const QString looked = language.Lookup(key, section);
    const IniDocument document(fileBytes);
    const QString unset = QStringLiteral("\x01unset");
    const QString stored = document.ReadString(section, key, unset);
    if (section.isEmpty() || stored == unset || stored == QLatin1String("???"))
        Check(looked == key);
    else
        Check(looked == stored);
    Check(!language.Expand(looked).contains(u'%'));

    const NamedExercise exercise(section);
    const QString headline = language.Exercise(exercise, ExerciseText::Headline);
    const QString entry = document.ReadString(section, TextKeys::ExerciseKey::Headline, unset);
    const bool own = section.isEmpty() || entry == unset || entry == QLatin1String("???")
        || entry == TextKeys::ExerciseKey::Headline;
    Check(headline == (own ? exercise.GetHeadline() : entry));
    language.Exercise(exercise, ExerciseText::Name);
    language.Exercise(exercise, ExerciseText::Description);
    language.Exercise(exercise, ExerciseText::MenuCaption);
    return 0;
}
