#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

// One recorded answer of the history.
struct AnswerRecord
{
    QString Player;
    // The exercise's identifier: a built-in exercise's name ("Exercise#3") or
    // the identifier of the exercise file loaded at the time.
    QString Exercise;
    QDateTime When; // when the answer was given (read back in UTC)
    int Seconds = 0; // whole seconds taken, as the answer was scored
    bool Correct = false;
    int Points = 0; // the points the answer earned, negative when it cost
    // What was asked, in forms to group by: the squares of the question's
    // board string in its order ("g1 f3"), its material without the markers
    // (sorted piece codes, "sK wK wT"), the board string itself and the
    // question's text as the exercise gave it.
    QString Squares;
    QString Material;
    QString Board;
    QString Question;
    // The answer as the player gave it ("W", "B", "Y", "N" or the typed text);
    // none in answers recorded before the history kept it.
    std::optional<QString> Given;
};

// Local days and offsets of many times, with one conversion to local time per
// quarter of an hour: each such conversion asks the system for its time zone,
// which costs far more than the rest of a figure.
class LocalTimes
{
public:
    // The quarter hour since 1970 that ms (milliseconds since 1970 UTC) lies
    // in, rounded down; times before the year 1 or after 9999 count as the
    // nearest of those years, so that any stored number has a quarter.
    static qint64 QuarterOf(qint64 ms);
    static constexpr qint64 QuarterMs = 15 * 60 * 1000;

    int OffsetFromUtc(const QDateTime &when);
    QDate Day(const QDateTime &when);
    // when as local time with its offset, such as 2026-12-01T18:30:05+01:00.
    QString IsoText(const QDateTime &when);

private:
    QHash<qint64, int> Offsets; // by quarter hour since 1970
};

namespace QuestionKey {
// The squares of a board string, in its order, as names ("a1".."h8")
// separated by blanks; items off the board are left out.
QString SquaresOf(const QString &board);
// The pieces of a board string without the star markers, as their codes
// sorted and separated by blanks.
QString MaterialOf(const QString &board);
// The pieces of a board string as the piece placement of a FEN (its first
// field, "8/8/2K5/..." from the eighth rank down, English letters, White's
// in capitals); a later item on a square takes the place of an earlier one,
// as the diagram draws them, and markers and squares off the board are left
// out.
QString FenOf(const QString &board);
// The indexes (file * 8 + rank index) of the squares a Squares text names;
// names that are not squares are left out.
QList<int> SquareIndexes(const QString &squares);
// Whether the exercise of that identifier asks about squares (exercises 1 to
// 6, whose board strings mark the squares asked about).
bool IsSquareExercise(const QString &exercise);
} // namespace QuestionKey
