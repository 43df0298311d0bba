#include "questioncycle.h"

#include "exercise.h"
#include "language.h"
#include "textcodec.h"
#include "textkeys.h"

namespace QuestionCycle {

qint32 TenthsOf(qint64 tickMilliseconds)
{
    return static_cast<qint32>(static_cast<quint32>(tickMilliseconds / 100));
}

qint64 ElapsedSeconds(qint32 startTenths, qint64 nowMilliseconds)
{
    // The start is kept in 32 bits; taking the difference in the same width
    // keeps it right when the tick counter passes the 32-bit limit.
    const quint32 tenths = static_cast<quint32>(TenthsOf(nowMilliseconds)) - static_cast<quint32>(startTenths);
    return static_cast<qint64>(tenths) / 10;
}

int PointsForSeconds(qint64 seconds)
{
    if (seconds < 50)
        return 10;
    if (seconds < 100)
        return 5;
    if (seconds < 200)
        return 3;
    if (seconds < 300)
        return 2;
    return 1;
}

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

QString AnswerForKey(const Language &language, AnswerKind answerKind, int key)
{
    struct AnswerByKey
    {
        AnswerKind Kind;
        const QString &Entry;
        char16_t Answer;
    };
    static const AnswerByKey answers[] = {
        {AnswerColour, TextKeys::AnswerKey::White, AnswerLetter::White},
        {AnswerColour, TextKeys::AnswerKey::Black, AnswerLetter::Black},
        {AnswerYesNo, TextKeys::AnswerKey::Yes, AnswerLetter::Yes},
        {AnswerYesNo, TextKeys::AnswerKey::No, AnswerLetter::No},
    };
    for (const AnswerByKey &answer : answers) {
        if (answer.Kind != answerKind)
            continue;
        const QString letter = language.Lookup(answer.Entry, TextKeys::Key);
        if (!letter.isEmpty() && key == TextCodec::AsciiUpper(letter.left(1)).at(0).unicode())
            return AnswerLetter::Given(answer.Answer);
    }
    return QString();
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
