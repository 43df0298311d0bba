#include "questiondisplay.h"

namespace QuestionCycle {

int QuestionFontPixels(qsizetype length)
{
    if (length <= 6)
        return 60;
    return length > 15 ? 22 : 29;
}

int HeadlineFontPixels(qsizetype length)
{
    return length <= 45 ? 29 : 20;
}

int DescriptionFontPixels(qsizetype length)
{
    return length <= 200 ? 13 : 10;
}

QString DisplayText(const QString &text)
{
    QString shown = text;
    shown.replace(QLatin1String("\n\r"), QLatin1String("\n"));
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(u'\r', u'\n');
    return shown;
}

} // namespace QuestionCycle
