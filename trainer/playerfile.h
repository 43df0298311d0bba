#pragma once

#include <QString>
#include <QStringList>

class IniFile;

// The layout of the player file: the list of players, each player's own
// section (password hash, results), and the interface language.
//
//   [Language]
//   InstallLanguage=en
//   [Player]
//   Anna=1
//   [Anna]
//   Password=<32 lowercase hex digits>
//   Exercise#1_c=3
//   ...
//
// Player names match without regard to ASCII letter case. Writes throw
// IniFileError when the file cannot be written; the file is then unchanged.
namespace PlayerFile {

inline const QString PlayerSection = QStringLiteral("Player");
inline const QString LanguageSection = QStringLiteral("Language");
inline const QString LanguageKey = QStringLiteral("InstallLanguage");
inline const QString PasswordKey = QStringLiteral("Password");
inline const QString DefaultLanguageCode = QStringLiteral("en");

// True when name, in any letter case, is a section that the file itself uses
// ("Player", "Language"): a player of that name would share it.
bool IsReservedName(const QString &name);

// The players in the order of section "Player" in the file. Entries that cannot
// be a player are left out, so that nothing acting on the list can damage the
// file: a name equal to a reserved section, a name holding '[' or ']' (no section
// header can carry it), and a second entry that differs from an earlier one only
// in letter case (both would name the same section; the first is listed).
// Names that Add Player would refuse for other reasons (blanks, other
// characters, over 30 characters), written into the file by other means, are
// listed and work like any other name.
QStringList Players(const IniFile &file);

// The spelling in the file of the listed player whose name equals name without
// regard to ASCII letter case; empty when there is none.
QString FindPlayer(const IniFile &file, const QString &name);

// Appends name to section "Player" and, when passwordHash is not empty, sets
// the player's Password, both in one replace of the file.
void AddPlayer(IniFile &file, const QString &name, const QString &passwordHash);

// Deletes the player's key from "Player" and erases the player's section, in
// one replace of the file. A reserved name only loses its "Player" key: its
// section belongs to the file.
void RemovePlayer(IniFile &file, const QString &name);

// The player's password hash; empty when the player has none.
QString PasswordHash(const IniFile &file, const QString &name);
// Sets the player's password hash; an empty hash deletes the Password key.
void SetPasswordHash(IniFile &file, const QString &name, const QString &hash);

// The language code last chosen; "en" when none is stored.
QString LanguageCode(const IniFile &file);
void SetLanguageCode(IniFile &file, const QString &code);

// Whether the player practises his weak spots (Options > practice weak spots):
// key PracticeWeakSpots=1 in the player's section. It is not one of the
// results keys, so the results checksum does not cover it; off when absent.
inline const QString PracticeWeakSpotsKey = QStringLiteral("PracticeWeakSpots");
bool PracticeWeakSpots(const IniFile &file, const QString &name);
void SetPracticeWeakSpots(IniFile &file, const QString &name, bool on);

} // namespace PlayerFile
