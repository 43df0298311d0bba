#include "questionclock.h"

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

} // namespace QuestionCycle
