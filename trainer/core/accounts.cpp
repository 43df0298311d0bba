#include "accounts.h"

#include "installsettings.h"
#include "playerfile.h"
#include "textcodec.h"
#include "textdigest.h"
#include "textkeys.h"

namespace {

// Part of the player file's format: every stored password hash depends on
// them, so they must never change.
const QString PasswordPrefix = QStringLiteral("q7M");
const QString PasswordSuffix = QStringLiteral("Vr2;tX");

bool IsAsciiLetterOrDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9');
}

bool IsHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f');
}

} // namespace

namespace Accounts {

QString PasswordHash(const QString &password)
{
    return TextDigest(PasswordPrefix + password + PasswordSuffix);
}

bool HasValidNameCharacters(const QString &name)
{
    if (name.isEmpty())
        return false;
    for (QChar c : name) {
        if (!IsAsciiLetterOrDigit(c))
            return false;
    }
    return true;
}

QString ValidateNewPlayer(const QString &name, const QString &pass1, const QString &pass2,
                          const QStringList &listedNames)
{
    if (name.isEmpty())
        return TextKeys::Text::EnterUserName;
    if (pass1 != pass2)
        return TextKeys::Text::PasswordsDidNotMatch;
    if (PlayerFile::IsReservedName(name))
        return TextKeys::Text::UserAlreadyExists;
    for (const QString &listed : listedNames) {
        if (TextCodec::AsciiEqualsIgnoreCase(listed, name))
            return TextKeys::Text::UserAlreadyExists;
    }
    if (!HasValidNameCharacters(name) || name.size() > MaxNameLength)
        return TextKeys::Text::InvalidCharacter;
    return QString();
}

bool PasswordAccepted(const QString &storedHash, const QString &typed)
{
    return storedHash.isEmpty() || PasswordHash(typed) == storedHash || IsOutdatedHash(storedHash, typed);
}

bool IsOutdatedHash(const QString &storedHash, const QString &typed)
{
    if (storedHash.isEmpty())
        return false;
    const QString salted = PasswordPrefix + typed + PasswordSuffix;
    // Within the code page both forms are one and the same hash.
    return LossyCp1252Digest(salted) == storedHash && TextDigest(salted) != storedHash;
}

QString NormaliseRecoveryDigest(const QString &value)
{
    QString digest = value.trimmed().left(32).toLower();
    if (digest.size() != 32)
        return QString();
    for (QChar c : digest) {
        if (!IsHexDigit(c))
            return QString();
    }
    // Anything after the digits must be separated from them, so that a longer
    // hexadecimal string is not mistaken for a digest.
    const QString rest = value.trimmed().mid(32);
    if (!rest.isEmpty() && !rest.at(0).isSpace())
        return QString();
    return digest;
}

QString RecoveryPhraseDigest()
{
    return NormaliseRecoveryDigest(
        InstallSettings::Read(QStringLiteral("Security"), QStringLiteral("RecoveryPhraseDigest")));
}

bool IsRecoveryPhrase(const QString &typed, const QString &recoveryDigest)
{
    if (typed.isEmpty() || recoveryDigest.isEmpty() || typed.contains(QChar(0)))
        return false;
    return TextDigest(typed) == recoveryDigest;
}

QString CheckPasswordChange(const QString &storedHash, const QString &oldPass, const QString &newPass1,
                            const QString &newPass2, const QString &recoveryDigest)
{
    if (newPass1 != newPass2)
        return TextKeys::Text::PasswordsDidNotMatch;
    if (!PasswordAccepted(storedHash, oldPass) && !IsRecoveryPhrase(oldPass, recoveryDigest))
        return TextKeys::Text::OldPasswordWrong;
    return QString();
}

} // namespace Accounts
