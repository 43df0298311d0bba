#include "speechsettings.h"

#include "inifile.h"
#include "playerfile.h"

namespace SpeechSettings {

using PlayerFile::EyesClosedKey;
using PlayerFile::ReadAloudKey;

Options Read(const IniFile &file, const QString &player)
{
    if (player.isEmpty())
        return {};
    return {file.ReadInteger(player, ReadAloudKey, 0) != 0, file.ReadInteger(player, EyesClosedKey, 0) != 0};
}

void Write(IniFile &file, const QString &player, const Options &options)
{
    if (player.isEmpty())
        return;
    file.Apply(
        {IniChange::WriteValue(player, ReadAloudKey, options.ReadAloud ? QStringLiteral("1") : QStringLiteral("0")),
         IniChange::WriteValue(player, EyesClosedKey, options.EyesClosed ? QStringLiteral("1") : QStringLiteral("0"))});
}

} // namespace SpeechSettings
