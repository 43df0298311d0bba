#include "inidocument.h"

namespace {

IniChange MakeChange(IniChange::Kind kind, const QString &section, const QString &key, const QString &value)
{
    IniChange change;
    change.What = kind;
    change.Section = section;
    change.Key = key;
    change.Value = value;
    return change;
}

} // namespace

IniChange IniChange::WriteValue(const QString &section, const QString &key, const QString &value)
{
    return MakeChange(Write, section, key, value);
}

IniChange IniChange::WriteInteger(const QString &section, const QString &key, qint64 value)
{
    return MakeChange(Write, section, key, QString::number(value));
}

IniChange IniChange::Delete(const QString &section, const QString &key)
{
    return MakeChange(DeleteKey, section, key, QString());
}

IniChange IniChange::Erase(const QString &section)
{
    return MakeChange(EraseSection, section, QString(), QString());
}

IniChange IniChange::ChooseEncoding()
{
    return MakeChange(Encoding, QString(), QString(), QString());
}

IniChangeRefused::IniChangeRefused(const QString &reason)
    : std::runtime_error(reason.toStdString())
    , Why(reason)
{
}
