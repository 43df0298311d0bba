#pragma once

#include "answerrecord.h"
#include "progress.h"
#include "weaksquares.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QIODevice;

// The answer history: one SQLite file (mox.history, beside the player file)
// with one row per answer. Each Record is one transaction of its own, with a
// rollback journal and synchronous=FULL: a committed answer is on the disk
// before Record returns, and a kill, a crash or a power cut leaves the file
// consistent. Several trainers may open, make and write one history at once:
// each waits up to BusyTimeoutMs for another's lock, at Open as at every
// write, and fails only when a lock is held longer.
//
// The file may be shared by the users of one group, the way the player file
// is: a new history takes the rights and group of the file named at Open (the
// player file); the journal that each write makes takes the history's rights
// and is gone when the write ends, so no file is left with one user's rights
// for the others. A user who may not write the history never opens it (and
// leaves nothing beside it), and a link in its place is followed only where
// the player file's would be (DiskFile::ResolveLinks()).
//
// The history only keeps what happened; nothing in it decides a score.
// Every operation returns false (or nothing) once the file failed; Error()
// then says why.
class HistoryStore
{
public:
    static constexpr int BusyTimeoutMs = 5000;
    // The file name beside the player file.
    static QString FileName() { return QStringLiteral("mox.history"); }

    HistoryStore();
    ~HistoryStore();
    HistoryStore(const HistoryStore &) = delete;
    HistoryStore &operator=(const HistoryStore &) = delete;

    // Opens (and creates when missing) the history at path. A new file gets
    // the read and write bits and the group of rightsOf (when given and
    // there), and an existing one of this user's gains those it lacks (see
    // DiskFile::MakeShared()). False, with Error() set, when the file cannot
    // be opened, is not a history, cannot be written by this user, or is a
    // link that may not be followed. The empty write-ahead log and its index
    // that a reader of a WAL-mode history left with rights of her own are
    // removed first, unless a connection still uses them.
    bool Open(const QString &path, const QString &rightsOf = QString());
    bool IsOpen() const;
    void Close();
    QString Path() const { return FilePath; }
    // Why the last operation failed; empty after a success.
    QString Error() const { return LastError; }

    // Adds one answer.
    bool Record(const AnswerRecord &answer);
    // Adds many answers in one transaction: all of them or, on a failure, none.
    bool RecordAll(const QList<AnswerRecord> &answers);
    // Deletes every answer of the player (names match without regard to ASCII
    // letter case, as player names do).
    bool RemovePlayer(const QString &player);

    // The identifiers of the exercises the player has answers in, sorted.
    QStringList Exercises(const QString &player);
    // The player's answers in one exercise, oldest first.
    QList<AnswerRecord> Answers(const QString &player, const QString &exercise);
    // Every answer of the player, oldest first.
    QList<AnswerRecord> Answers(const QString &player);

    // What the progress page shows of the player's answers in one exercise,
    // added up by the database rather than read answer by answer: the same
    // as Progress::FiguresOf and WeakSquares::Board::Add of Answers(player,
    // exercise) give (the parts' and the latest answers' Start aside), with
    // the groups of squares only when squares is true. Empty, with Error()
    // set, when the file failed.
    struct ExerciseFigures
    {
        Progress::Figures Sums;
        QList<WeakSquares::Group> SquareGroups;
    };
    ExerciseFigures Figures(const QString &player, const QString &exercise, bool squares);
    // The statements Figures runs, with the named values :player and
    // :exercise; the benchmark runs them in the sqlite3 shell.
    static QStringList FigureStatements(bool squares);

private:
    bool Fail(const QString &why);
    bool Insert(const AnswerRecord &answer);
    QList<AnswerRecord> Select(const QString &player, const QString *exercise);

    QString Connection;
    QString FilePath;
    QString LastError;
};

// The history of a player as CSV for spreadsheets: UTF-8 with a byte-order
// mark (so that they take it for UTF-8), RFC 4180 (CRLF line ends, cells with
// a comma, quote or line break quoted), one row an answer after a header row:
//   player, exercise, date_time (local, ISO 8601 with the offset from UTC),
//   seconds, answer (as given; "(unknown)" in answers recorded before the
//   history kept it), correct (1 or 0), points, squares (those asked about),
//   position (the FEN piece placement of the question's board), question (as
//   shownQuestion makes it of the stored text; the stored text itself when
//   shownQuestion is empty).
// A text cell that a spreadsheet would take for a formula (starting with =,
// +, - or @) gets a leading apostrophe.
QByteArray HistoryCsv(const QList<AnswerRecord> &answers,
                      const std::function<QString(const QString &question)> &shownQuestion = {});
QStringList HistoryCsvColumns();
// What the answer cell says of an answer whose given answer is not known.
inline const QString UnknownAnswer = QStringLiteral("(unknown)");
