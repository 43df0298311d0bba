#include "playerfile.h"

#include "inifile.h"
#include "textcodec.h"

#include <QSet>

namespace {

constexpr QChar EscapeStart = u'~';
constexpr QChar EscapeEnd = u' ';
constexpr QChar EscapeMark = u'%';

// The blanks that the INI layer drops around a key.
bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f';
}

bool StandsAsKey(const QString &identifier)
{
    if (identifier.isEmpty() || IsBlank(identifier.front()) || IsBlank(identifier.back()))
        return false;
    if (identifier.front() == u'[' || identifier.front() == u';')
        return false;
    if (identifier.contains(u'=') || identifier.contains(u'\r') || identifier.contains(u'\n'))
        return false;
    // A character the player file cannot hold would turn into '?' and merge
    // identifiers that differ in it.
    return TextCodec::FitsCp1252(identifier);
}

int HexValue(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

} // namespace

namespace PlayerFile {

ResultKeys KeysOfStem(const QString &stem)
{
    return {stem, stem + AnswersSuffix, stem + PointsSuffix, stem + LoadedChecksumSuffix};
}

QString ResultsKeyStem(const QString &identifier)
{
    return StandsAsKey(identifier) ? identifier : EscapedKeyStem(identifier);
}

QString EscapedKeyStem(const QString &identifier)
{
    QString stem(EscapeStart);
    for (const QChar c : identifier) {
        if (c.unicode() > 0x20 && c.unicode() < 0x7F && c != EscapeMark && c != u'=')
            stem += c;
        else
            stem += EscapeMark + QStringLiteral("%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
    }
    stem += EscapeEnd;
    return stem;
}

QString IdentifierOfKeyStem(const QString &stem)
{
    if (stem.size() < 2 || stem.front() != EscapeStart || stem.back() != EscapeEnd)
        return stem;
    QString identifier;
    const qsizetype end = stem.size() - 1;
    for (qsizetype i = 1; i < end; ++i) {
        if (stem[i] != EscapeMark) {
            identifier += stem[i];
            continue;
        }
        if (i + 4 >= end)
            return stem;
        char16_t unit = 0;
        for (qsizetype k = 1; k <= 4; ++k) {
            const int digit = HexValue(stem[i + k]);
            if (digit < 0)
                return stem;
            unit = static_cast<char16_t>(unit * 16 + digit);
        }
        identifier += QChar(unit);
        i += 4;
    }
    return identifier;
}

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
    const QStringList players = Players(file);
    for (const QString &player : players) {
        if (TextCodec::AsciiEqualsIgnoreCase(player, name))
            return player;
    }
    return QString();
}

void AddPlayer(IniFile &file, const QString &name, const QString &passwordHash)
{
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
    return file.ReadInteger(name, PracticeWeakSpotsKey, 0) == 1;
}

void SetPracticeWeakSpots(IniFile &file, const QString &name, bool on)
{
    file.WriteInteger(name, PracticeWeakSpotsKey, on ? 1 : 0);
}

bool JudgesMove(const IniFile &file, const QString &name)
{
    return file.ReadInteger(name, JudgeMoveKey, 0) == 1;
}

void SetJudgesMove(IniFile &file, const QString &name, bool on)
{
    file.WriteInteger(name, JudgeMoveKey, on ? 1 : 0);
}

} // namespace PlayerFile
