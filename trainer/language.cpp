#include "language.h"

#include "inifile.h"
#include "placeholders.h"

namespace {
QSet<QPair<QString, QString>> *Recorder = nullptr;
}

void Language::SetLookupRecorder(QSet<QPair<QString, QString>> *recorder)
{
    Recorder = recorder;
}

Language::Language() = default;
Language::~Language()
{
    SetChessWordSource({});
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
    return ExpandPlaceholders(text, [this](const QString &word) { return Lookup(word, QStringLiteral("Chess")); });
}

void Language::InstallAsChessWordSource()
{
    SetChessWordSource([this](const QString &word) { return Lookup(word, QStringLiteral("Chess")); });
}
