#pragma once

#include <QString>
#include <QStringList>

// The rules of player accounts: names, password hashes, and the checks behind
// Add Player, login and Change Password. The functions return the key (section
// "Core" of the language file) of the message to show, or an empty text when
// the input is accepted.
namespace Accounts {

inline constexpr int MaxNameLength = 30;

// The password hash stored as a player's Password: the text digest (TextDigest)
// of a fixed prefix, the password as typed and a fixed suffix. The prefix and
// suffix are part of the file format and never change. A password with
// characters outside Windows-1252 gets a hash no other password shares.
QString PasswordHash(const QString &password);

// True when every character of name is an ASCII letter or digit (and there is
// at least one).
bool HasValidNameCharacters(const QString &name);

// Checks a new player in this order, returning the first message that applies:
//   "Please enter a user name"        name empty;
//   "Passwords did not match"         pass1 and pass2 differ (exact comparison);
//   "User already exists"             listedNames holds name in any letter case,
//                                     or name is a section of the player file
//                                     itself ("Player", "Language");
//   "Invalid character in user name"  a character outside A-Z, a-z, 0-9, or more
//                                     than MaxNameLength characters (the dialog's
//                                     field takes no more, so only other callers
//                                     can get here with a longer name).
QString ValidateNewPlayer(const QString &name, const QString &pass1, const QString &pass2,
                          const QStringList &listedNames);

// True when typed is the password of a player whose stored hash is storedHash.
// A player without a password (empty hash) needs none: always true. A hash in
// the old form (see IsOutdatedHash) accepts typed too.
bool PasswordAccepted(const QString &storedHash, const QString &typed);

// True when storedHash is typed's hash as made before passwords outside
// Windows-1252 had their own digest, each such character counted as '?', and
// not PasswordHash(typed). That old form cannot tell "Жук" from "漢字漢" or "???";
// once typed is accepted the caller replaces it by PasswordHash(typed).
bool IsOutdatedHash(const QString &storedHash, const QString &typed);

// The installation's recovery phrase digest: [Security] RecoveryPhraseDigest of
// the settings file, the text digest of the phrase as 32 hexadecimal digits
// (letter case and surrounding blanks do not matter; text after the digits,
// such as md5sum's "  -", is ignored). Empty when none is configured or the
// value is not such a digest: then no phrase is accepted.
QString RecoveryPhraseDigest();
// The same rule applied to a value as it stands in the settings file.
QString NormaliseRecoveryDigest(const QString &value);

// True when typed is the recovery phrase of recoveryDigest (as returned by
// RecoveryPhraseDigest()). An empty typed text or an empty digest never matches,
// nor does a text holding the character U+0000 (which could otherwise stand for
// the digest input of a phrase outside Windows-1252).
bool IsRecoveryPhrase(const QString &typed, const QString &recoveryDigest);

// Checks Change Password once its dialog closed with OK:
//   "Passwords did not match"  newPass1 and newPass2 differ;
//   "Old password wrong"       the player has a password (storedHash not empty),
//                              oldPass is not it (by PasswordAccepted), and oldPass
//                              is not the recovery phrase.
// On success the caller stores PasswordHash(newPass1), or removes the password
// when newPass1 is empty.
QString CheckPasswordChange(const QString &storedHash, const QString &oldPass, const QString &newPass1,
                            const QString &newPass2, const QString &recoveryDigest);

} // namespace Accounts
