// libFuzzer target for the answer history's reading of rows. A file may hold
// whatever another program wrote into it: the input is up to 16 rows, each a
// run of values for answered_at, seconds, correct, points, squares, board,
// question and given, every value a type byte (integer, real, text, blob or
// NULL) and its bytes. They go into a history as they are; then everything
// the trainer reads of it runs: the answers, the progress page's sums and
// figures by session and by day, the weak squares and the CSV export.
// Besides crashes and undefined behaviour it stops on broken promises: every
// row is read back once, the sums count every row once, and the export has
// one line per answer.

#include "historystore.h"
#include "progress.h"
#include "weaksquares.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include <unistd.h>

namespace {

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

struct Reader
{
    const uint8_t *Data;
    size_t Size;
    size_t At = 0;

    bool AtEnd() const { return At >= Size; }
    uint8_t Byte() { return At < Size ? Data[At++] : 0; }
    QByteArray Bytes(size_t count)
    {
        count = std::min(count, Size - std::min(At, Size));
        QByteArray bytes(reinterpret_cast<const char *>(Data + At), qsizetype(count));
        At += count;
        return bytes;
    }
    qint64 Integer()
    {
        qint64 value = 0;
        const QByteArray bytes = Bytes(8);
        std::memcpy(&value, bytes.constData(), size_t(bytes.size()));
        return value;
    }
    // One column's value; NULL only where the column allows it.
    QVariant Value(bool nullable)
    {
        switch (Byte() % 5) {
        case 0:
            return Integer();
        case 1: {
            const qint64 bits = Integer();
            double real = 0;
            std::memcpy(&real, &bits, sizeof real);
            return real != real ? QVariant(0.5) : QVariant(real); // SQLite stores NaN as NULL
        }
        case 2:
            return QString::fromUtf8(Bytes(Byte() % 40));
        case 3:
            return Bytes(Byte() % 40);
        default:
            return nullable ? QVariant(QMetaType(QMetaType::QString)) : QVariant(qint64(0));
        }
    }
};

struct History
{
    QString Path = QDir::tempPath() + QStringLiteral("/fuzz_historyrows.%1.history").arg(::getpid());
    HistoryStore Store;
    QSqlDatabase Raw;

    History()
    {
        QFile::remove(Path);
        Check(Store.Open(Path));
        Raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        Raw.setDatabaseName(Path);
        Check(Raw.open());
    }
};

History *Shared = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    Shared = new History;
    std::atexit([] {
        const QString path = Shared->Path;
        QFile::remove(path);
        QFile::remove(path + QStringLiteral("-wal"));
        QFile::remove(path + QStringLiteral("-shm"));
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Reader in{data, size};
    QSqlQuery query(Shared->Raw);
    Check(query.exec(QStringLiteral("BEGIN IMMEDIATE")));
    Check(query.exec(QStringLiteral("DELETE FROM answers")));
    int rows = 0;
    while (!in.AtEnd() && rows < 16) {
        query.prepare(QStringLiteral("INSERT INTO answers (player, exercise, answered_at, seconds, correct, points,"
                                     " squares, material, board, question, given)"
                                     " VALUES ('Anna', 'Exercise#1', ?, ?, ?, ?, ?, '', ?, ?, ?)"));
        for (int column = 0; column < 8; ++column)
            query.addBindValue(in.Value(column == 7));
        Check(query.exec());
        ++rows;
    }
    Check(query.exec(QStringLiteral("COMMIT")));

    HistoryStore &store = Shared->Store;
    const QString anna = QStringLiteral("Anna"), exercise = QStringLiteral("Exercise#1");
    const QList<AnswerRecord> answers = store.Answers(anna, exercise);
    Check(answers.size() == rows);
    const HistoryStore::ExerciseFigures figures = store.Figures(anna, exercise, true);
    Check(store.Error().isEmpty());
    qint64 counted = 0;
    for (const Progress::Part &part : figures.Sums.Parts)
        counted += part.Answers;
    Check(counted == rows);
    Check(figures.Sums.Recent.Answers == std::min(rows, Progress::RecentAnswers));
    counted = 0;
    WeakSquares::Board board;
    for (const WeakSquares::Group &group : figures.SquareGroups) {
        counted += group.Answers;
        board.Add(group);
    }
    Check(counted == rows);
    Progress::Summarise(figures.Sums);
    Progress::BySession(figures.Sums.Parts);
    Progress::ByDay(figures.Sums.Parts);
    Progress::Summarise(answers);
    Progress::ByDay(answers);
    WeakSquares::Weakest(board);
    WeakSquares::DrawWeights(WeakSquares::Collect(answers));
    const QByteArray csv = HistoryCsv(answers);
    Check(csv.count("\r\n") >= rows + 1);
    return 0;
}
