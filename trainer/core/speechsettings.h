#pragma once

#include <QString>

class IniFile;

// A player's reading-aloud options, kept in the player's own section of the
// player file beside the results, but outside what the results checksum
// covers (a results reset leaves them alone):
//
//   [Anna]
//   ReadAloud=1
//   EyesClosed=0
//
// The key names are the player file's (PlayerFile::ReadAloudKey, EyesClosedKey).
namespace SpeechSettings {

struct Options
{
    bool ReadAloud = false;
    bool EyesClosed = false;
    friend bool operator==(const Options &, const Options &) = default;
};

// The player's options; both off for an empty player, a player without them
// and values that are not integers. Any integer but 0 means on.
Options Read(const IniFile &file, const QString &player);

// Stores both options in one replace of the file. Throws IniFileError when
// the file cannot be written; the file is then unchanged. Nothing for an
// empty player.
void Write(IniFile &file, const QString &player, const Options &options);

} // namespace SpeechSettings
