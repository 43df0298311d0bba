#include "answerrecord.h"

#include "boardstring.h"

#include <algorithm>
#include <array>

qint64 LocalTimes::QuarterOf(qint64 ms)
{
    // 0001-01-01 and 9999-12-31 23:59:59.999 UTC: a file may hold any 64-bit
    // number, and rounding down near the smallest one would overflow.
    constexpr qint64 earliest = -62135596800000;
    constexpr qint64 latest = 253402300799999;
    ms = std::clamp(ms, earliest, latest);
    return ms / QuarterMs - (ms % QuarterMs < 0 ? 1 : 0);
}

int LocalTimes::OffsetFromUtc(const QDateTime &when)
{
    const qint64 key = QuarterOf(when.toMSecsSinceEpoch());
    auto found = Offsets.constFind(key);
    if (found != Offsets.constEnd())
        return *found;
    const int offset = QDateTime::fromMSecsSinceEpoch(key * QuarterMs).toLocalTime().offsetFromUtc();
    Offsets.insert(key, offset);
    return offset;
}

QDate LocalTimes::Day(const QDateTime &when)
{
    // Adding the offset to the UTC time makes its date the local one.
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

QString FenOf(const QString &board)
{
    // By PieceCode: queen, king, bishop, knight, rook, pawn, White's then Black's.
    static const char letters[] = "QKBNRPqkbnrp";
    std::array<char, 64> squares{};
    for (const BoardItem &item : ReadBoardString(board).Items) {
        if (item.Code != StarMarker && item.File >= 0 && item.File <= 7 && item.Rank >= 1 && item.Rank <= 8)
            squares[size_t(item.File * 8 + item.Rank - 1)] = letters[item.Code];
    }
    QString fen;
    for (int rank = 7; rank >= 0; --rank) {
        int empty = 0;
        for (int file = 0; file < 8; ++file) {
            const char piece = squares[size_t(file * 8 + rank)];
            if (!piece) {
                ++empty;
                continue;
            }
            if (empty)
                fen += QChar(u'0' + empty);
            empty = 0;
            fen += QLatin1Char(piece);
        }
        if (empty)
            fen += QChar(u'0' + empty);
        if (rank > 0)
            fen += u'/';
    }
    return fen;
}

QList<int> SquareIndexes(const QString &squares)
{
    QList<int> indexes;
    for (const QString &name : squares.split(u' ', Qt::SkipEmptyParts)) {
        if (name.size() != 2)
            continue;
        const int file = name[0].unicode() - u'a';
        const int rank = name[1].unicode() - u'1';
        // g1 gives 6 * 8 + 0 = 48.
        if (file >= 0 && file < 8 && rank >= 0 && rank < 8)
            indexes << file * 8 + rank;
    }
    return indexes;
}

// 0 stands for no built-in exercise, so the range checks below reject it without a separate flag.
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
