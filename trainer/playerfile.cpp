#include "playerfile.h"

#include "inifile.h"
#include "textcodec.h"

#include <QSet>

namespace PlayerFile {

bool IsReservedName(const QString &name)
{
    return TextCodec::AsciiEqualsIgnoreCase(name, PlayerSection)
        || TextCodec::AsciiEqualsIgnoreCase(name, LanguageSection);
}

QStringList Players(const IniFile &file)
{
    const QStringList keys = file.ReadSection(PlayerSection);
    QStringList players;
    players.reserve(keys.size());
    QSet<QString> seen;
    seen.reserve(keys.size());
    for (const QString &key : keys) {
        if (key.isEmpty() || IsReservedName(key) || key.contains(QLatin1Char('[')) || key.contains(QLatin1Char(']')))
            continue;
        // Only the comparison uses upper case; the list keeps the file's spelling.
        const QString folded = TextCodec::AsciiUpper(key);
        if (seen.contains(folded))
            continue;
        seen.insert(folded);
        players.append(key);
    }
    return players;
}

QString FindPlayer(const IniFile &file, const QString &name)
{
    if (name.isEmpty())
        return QString();
    // Searching the filtered list means a reserved or bracketed name is never found, even if the
    // file lists it.
    const QStringList players = Players(file);
    for (const QString &player : players) {
        if (TextCodec::AsciiEqualsIgnoreCase(player, name))
            return player;
    }
    return QString();
}

void AddPlayer(IniFile &file, const QString &name, const QString &passwordHash)
{
    // The "1" is a mere marker, as Players reads keys only. Nothing is checked here, so the caller
    // must already have ruled out reserved and existing names.
    QList<IniChange> changes{IniChange::WriteValue(PlayerSection, name, QStringLiteral("1"))};
    if (!passwordHash.isEmpty())
        changes.append(IniChange::WriteValue(name, PasswordKey, passwordHash));
    file.Apply(changes);
}

void RemovePlayer(IniFile &file, const QString &name)
{
    QList<IniChange> changes{IniChange::Delete(PlayerSection, name)};
    if (!IsReservedName(name))
        changes.append(IniChange::Erase(name));
    file.Apply(changes);
}

QString PasswordHash(const IniFile &file, const QString &name)
{
    return file.ReadString(name, PasswordKey, QString());
}

void SetPasswordHash(IniFile &file, const QString &name, const QString &hash)
{
    // No empty hash is stored, so a missing key and an empty PasswordHash both mean no password.
    if (hash.isEmpty())
        file.DeleteKey(name, PasswordKey);
    else
        file.WriteString(name, PasswordKey, hash);
}

QString LanguageCode(const IniFile &file)
{
    return file.ReadString(LanguageSection, LanguageKey, DefaultLanguageCode);
}

void SetLanguageCode(IniFile &file, const QString &code)
{
    file.WriteString(LanguageSection, LanguageKey, code);
}

bool PracticeWeakSpots(const IniFile &file, const QString &name)
{
    // Only 1 turns it on; another number, such as 2, reads as off.
    return file.ReadInteger(name, PracticeWeakSpotsKey, 0) == 1;
}

void SetPracticeWeakSpots(IniFile &file, const QString &name, bool on)
{
    file.WriteInteger(name, PracticeWeakSpotsKey, on ? 1 : 0);
}

} // namespace PlayerFile
