#include "language.h"

#include "inifile.h"
#include "placeholders.h"

namespace {
QSet<QPair<QString, QString>> *Recorder = nullptr;
// The object whose lookups the installed chess-word source calls.
const Language *ChessWordSource = nullptr;
}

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
        // The installed function holds a plain pointer to this object, so it must be withdrawn
        // before the object is gone.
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
    // The object keeps ownership; the pointer is valid until the next Open or Close or the
    // object's destruction.
    return Current.get();
}

QString Language::Lookup(const QString &key, const QString &section) const
{
    // Recording comes before the early return, so keys are noted even with no file open or an
    // empty section.
    if (Recorder)
        Recorder->insert({section, key});
    if (section.isEmpty() || !Current)
        return key;
    const QString value = Current->ReadString(section, key, QStringLiteral("???"));
    return value == QLatin1String("???") ? key : value;
}

QString Language::Expand(const QString &text) const
{
    return ExpandPlaceholders(text, [this](const QString &word) { return Lookup(word, QStringLiteral("Chess")); });
}

void Language::InstallAsChessWordSource()
{
    ChessWordSource = this;
    SetChessWordSource([this](const QString &word) { return Lookup(word, QStringLiteral("Chess")); });
}
