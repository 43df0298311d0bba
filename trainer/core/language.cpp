#include "language.h"

#include "exercise.h"
#include "inifile.h"
#include "placeholders.h"
#include "programfiles.h"
#include "registry.h"
#include "resultsstore.h"
#include "textcodec.h"
#include "textkeys.h"

#include <QDir>
#include <QFileInfo>

namespace {
QSet<QPair<QString, QString>> *Recorder = nullptr;
// The object whose lookups the installed chess-word source calls.
const Language *ChessWordSource = nullptr;

// The section that holds exercise's texts: the one named after its
// identifier. The identifier of the exercise loaded from a file is whatever
// the file's Author says, so it gets none when that names a section of
// another registered exercise or one of the file's own sections.
QString TextSection(const TExercise &exercise)
{
    QString id = exercise.GetName();
    const int position = ExercisePosition(&exercise);
    if (!ResultsStore::IsLoadedExerciseSlot(position))
        return id;
    for (const QString &own :
         {TextKeys::Lang, TextKeys::Core, TextKeys::Chess, TextKeys::Common, TextKeys::Key, TextKeys::Speech}) {
        if (TextCodec::AsciiEqualsIgnoreCase(own, id))
            return {};
    }
    for (int i = 0; i < position; ++i) {
        if (TextCodec::AsciiEqualsIgnoreCase(ExerciseAt(i)->GetName(), id))
            return {};
    }
    return id;
}

} // namespace

void Language::SetLookupRecorder(QSet<QPair<QString, QString>> *recorder)
{
    Recorder = recorder;
}

Language::Language() = default;
Language::~Language()
{
    // Only the installed object may withdraw the source: dialogs and printouts
    // make short-lived objects of their own while the window's stays current.
    if (ChessWordSource == this) {
        SetChessWordSource({});
        ChessWordSource = nullptr;
    }
}

void Language::Open(const QString &path)
{
    Current = std::make_unique<IniFile>(path);
}

void Language::Close()
{
    Current.reset();
}

bool Language::IsOpen() const
{
    return Current != nullptr;
}

IniFile *Language::File() const
{
    return Current.get();
}

QString Language::Lookup(const QString &key, const QString &section) const
{
    if (Recorder)
        Recorder->insert({section, key});
    if (section.isEmpty() || !Current)
        return key;
    const QString value = Current->ReadString(section, key, QStringLiteral("???"));
    return value == QLatin1String("???") ? key : value;
}

QString Language::Expand(const QString &text) const
{
    return ExpandPlaceholders(text, [this](const QString &word) { return Lookup(word, TextKeys::Chess); });
}

QString Language::Exercise(const TExercise &exercise, ExerciseText which) const
{
    const QString *key = nullptr;
    switch (which) {
    case ExerciseText::Name:
        key = &TextKeys::ExerciseKey::Name;
        break;
    case ExerciseText::Headline:
        key = &TextKeys::ExerciseKey::Headline;
        break;
    case ExerciseText::Description:
        key = &TextKeys::ExerciseKey::Description;
        break;
    case ExerciseText::MenuCaption:
        key = &TextKeys::ExerciseKey::Menu;
        break;
    }
    QString text = Lookup(*key, TextSection(exercise));
    if (text != *key)
        return text;
    switch (which) {
    case ExerciseText::Name:
        return TextCodec::AsciiUpper(exercise.GetName());
    case ExerciseText::Headline:
        return exercise.GetHeadline();
    case ExerciseText::Description:
        return exercise.GetDescription();
    case ExerciseText::MenuCaption:
        return exercise.GetMenuCaption();
    }
    return text;
}

QLocale Language::NumberLocale() const
{
    const QString code = Lookup(TextKeys::LangKey::ID, TextKeys::Lang);
    if (code == TextKeys::LangKey::ID || code.isEmpty())
        return QLocale(QLocale::English);
    return QLocale(code);
}

void Language::InstallAsChessWordSource()
{
    ChessWordSource = this;
    SetChessWordSource([this](const QString &word) { return Lookup(word, TextKeys::Chess); });
}

namespace Languages {

QList<LanguageEntry> Offered(const QString &programPath)
{
    const QDir folder = QFileInfo(programPath).dir();
    QList<LanguageEntry> offered;
    for (const QString &candidate : ProgramFiles::LanguageFiles(programPath)) {
        const IniFile file(folder.filePath(candidate));
        LanguageEntry entry{file.ReadString(TextKeys::Lang, TextKeys::LangKey::Name, QString()),
                            file.ReadString(TextKeys::Lang, TextKeys::LangKey::ID, QString())};
        if (!entry.Name.isEmpty())
            offered.append(std::move(entry));
    }
    return offered;
}

qsizetype Choose(const QList<LanguageEntry> &offered, const QString &code)
{
    for (qsizetype i = offered.size() - 1; i >= 0; --i) {
        if (offered[i].Code == code)
            return i;
    }
    return offered.isEmpty() ? -1 : 0;
}

QString FilePath(const QString &programPath, const QString &code)
{
    return ProgramFiles::ReplaceExtension(programPath, QStringLiteral(".lng.")) + code;
}

} // namespace Languages
