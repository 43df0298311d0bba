#include "answerrecord.h"

#include "boardstring.h"

#include <algorithm>

int LocalTimes::OffsetFromUtc(const QDateTime &when)
{
    constexpr qint64 quarter = 15 * 60 * 1000;
    const qint64 ms = when.toMSecsSinceEpoch();
    const qint64 key = ms >= 0 ? ms / quarter : (ms - quarter + 1) / quarter;
    auto found = Offsets.constFind(key);
    if (found != Offsets.constEnd())
        return *found;
    const int offset = QDateTime::fromMSecsSinceEpoch(key * quarter).toLocalTime().offsetFromUtc();
    Offsets.insert(key, offset);
    return offset;
}

QDate LocalTimes::Day(const QDateTime &when)
{
    return when.toUTC().addSecs(OffsetFromUtc(when)).date();
}

QString LocalTimes::IsoText(const QDateTime &when)
{
    return when.toOffsetFromUtc(OffsetFromUtc(when)).toString(Qt::ISODate);
}

namespace QuestionKey {

QString SquaresOf(const QString &board)
{
    QStringList names;
    for (const BoardItem &item : ReadBoardString(board).Items) {
        if (item.File < 0 || item.File > 7 || item.Rank < 1 || item.Rank > 8)
            continue;
        names << QString(QChar(u'a' + item.File)) + QChar(u'0' + item.Rank);
    }
    return names.join(u' ');
}

QString MaterialOf(const QString &board)
{
    QStringList codes;
    for (const BoardItem &item : ReadBoardString(board).Items) {
        if (item.Code != StarMarker)
            codes << PieceCodeText(item.Code);
    }
    std::sort(codes.begin(), codes.end());
    return codes.join(u' ');
}

QList<int> SquareIndexes(const QString &squares)
{
    QList<int> indexes;
    for (const QString &name : squares.split(u' ', Qt::SkipEmptyParts)) {
        if (name.size() != 2)
            continue;
        const int file = name[0].unicode() - u'a';
        const int rank = name[1].unicode() - u'1';
        if (file >= 0 && file < 8 && rank >= 0 && rank < 8)
            indexes << file * 8 + rank;
    }
    return indexes;
}

static int BuiltInNumber(const QString &exercise)
{
    static const QString stem = QStringLiteral("Exercise#");
    if (!exercise.startsWith(stem))
        return 0;
    bool ok = false;
    const int number = exercise.mid(stem.size()).toInt(&ok);
    return ok ? number : 0;
}

bool IsSquareExercise(const QString &exercise)
{
    const int number = BuiltInNumber(exercise);
    return number >= 1 && number <= 6;
}

} // namespace QuestionKey
