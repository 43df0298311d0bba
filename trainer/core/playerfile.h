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
//   Exercise#1_p=12
//   ...
//   CScnt=11
//   CS=<32 lowercase hex digits>
//
// Player names match without regard to ASCII letter case. Writes throw
// IniFileError when the file cannot be written; the file is then unchanged.
namespace PlayerFile {

inline const QString PlayerSection = QStringLiteral("Player");
inline const QString LanguageSection = QStringLiteral("Language");
inline const QString LanguageKey = QStringLiteral("InstallLanguage");
inline const QString PasswordKey = QStringLiteral("Password");
inline const QString DefaultLanguageCode = QStringLiteral("en");

// The keys of a player's results: per exercise "<stem>_c" (answers), "<stem>_p"
// (points) and, for an exercise loaded from a file, "<stem>_s" (the checksum
// of those two); over all registered exercises "CS" (their checksum) and
// "CScnt" (how many exercises it covers).
inline const QString ChecksumKey = QStringLiteral("CS");
inline const QString ChecksumCountKey = QStringLiteral("CScnt");
inline const QString AnswersSuffix = QStringLiteral("_c");
inline const QString PointsSuffix = QStringLiteral("_p");
inline const QString LoadedChecksumSuffix = QStringLiteral("_s");

// The keys of one exercise's results in a player's section.
struct ResultKeys
{
    QString Stem;
    QString Answers; // Stem + "_c"
    QString Points; // Stem + "_p"
    QString Checksum; // Stem + "_s", kept for a loaded exercise only
};
ResultKeys KeysOfStem(const QString &stem);

// The stem of the player-file keys of an exercise's results ("<stem>_c",
// "<stem>_p", "<stem>_s"), for any identifier, built-in or loaded.
//
// An identifier that a key can hold as it stands is its own stem, unchanged.
// Any other one is escaped: one that is empty, holds "=" or a line break,
// begins with "[" or ";", has a blank (space, tab, vertical tab, form feed)
// at either end, or holds a character outside Windows-1252. Its stem is "~",
// then the identifier with every character outside the printable ASCII range
// 0x21 to 0x7E, and every "%" and "=", written "%" and four upper-case
// hexadecimal digits of its UTF-16 code unit, and then one blank:
//
//   "=Anna"  -> "~%003DAnna "        " Bo "  -> "~%0020Bo%0020 "
//   ""       -> "~ "                 "Жук"   -> "~%0416%0443%043A "
//
// The blank before the key's suffix ("~%003DAnna _c") is what no identifier
// that stands as it is can end with, so an escaped stem never meets the stem
// of another identifier; and stems of two identifiers match as keys (ASCII
// letter case ignored) exactly when the identifiers do. The escaped key stays
// within ASCII, so it reads back in any player file.
QString ResultsKeyStem(const QString &identifier);
// The escaped stem of identifier, as ResultsKeyStem() makes it for one that
// cannot stand as it is; for any other identifier it differs from that one's
// plain stem ("Exercise#1" -> "~Exercise#1 "), so that an identifier that must
// not share the keys of another is stored apart from it.
QString EscapedKeyStem(const QString &identifier);
// The identifier of a stem made by ResultsKeyStem(). A stem that is not
// escaped (no "~" at the start and blank at the end) is returned as it is;
// a malformed escape is returned as it is too.
QString IdentifierOfKeyStem(const QString &stem);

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

// The player's reading-aloud options (Options > read questions aloud, eyes
// closed), 1 or 0 in the player's section, outside the results checksum too;
// read and written by SpeechSettings.
inline const QString ReadAloudKey = QStringLiteral("ReadAloud");
inline const QString EyesClosedKey = QStringLiteral("EyesClosed");

// Whether a typed move is judged as a move rather than by its spelling
// (Options > judge the move, not how it is written): JudgeMove=1 in the
// player's section, outside the results checksum; off when absent.
inline const QString JudgeMoveKey = QStringLiteral("JudgeMove");
bool JudgesMove(const IniFile &file, const QString &name);
void SetJudgesMove(IniFile &file, const QString &name, bool on);

} // namespace PlayerFile
