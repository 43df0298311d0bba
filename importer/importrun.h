#pragma once

#include "exercisefile.h"
#include "importfilter.h"
#include "pgnreader.h"

#include <QList>
#include <QString>

#include <atomic>
#include <functional>
#include <optional>

class QIODevice;

// The formats an import reads.
enum class ImportFormat {
    Lichess, // the Lichess puzzle CSV, plain or .csv.zst
    Epd, // EPD with bm
    Pgn, // games
    FenList, // one FEN a line; an engine finds the answers
};

// The format a file's name suggests, a ".zst" at its end set aside: .csv is
// Lichess, .epd EPD, .pgn PGN, anything else a FEN list.
ImportFormat FormatOfName(const QString &path);

struct ImportOptions
{
    ImportFormat Format = ImportFormat::Lichess;
    ImportFilter Filter;
    // How many questions at most; the exercise file's own limit
    // (ExerciseFile::MaxQuestions) applies above it.
    int Limit = ExerciseFile::MaxQuestions;
    // A random sample of Limit of the questions that pass (in file order),
    // rather than the first Limit; drawn from Seed.
    bool RandomSample = false;
    quint64 Seed = 1;
    // AnswerTyped: White's best move in the position. AnswerYesNo: whether
    // the position after White's best move is mate (Lichess puzzles only with
    // a mate theme).
    AnswerKind Kind = AnswerTyped;
    PgnReader::Positions PgnPositions = PgnReader::Positions::FirstMove;
    // A UCI engine that confirms each answer (and finds those of a FEN
    // list); empty for none. Its verdict: clearly best by MarginCentipawns
    // at EngineNodes nodes, on EngineThreads threads (0: every core).
    QString EnginePath;
    int MarginCentipawns = 300;
    int EngineNodes = 300000;
    int EngineThreads = 0;
    // Section Main of the exercise made.
    QString Language = QStringLiteral("en");
    QString Headline; // empty: the default of the kind
    QString Description; // empty: the default of the kind
    QString Author; // empty: "Imported from <file name>" for a file
};

// The headline and description an import gives an exercise of the kind
// when none is chosen.
QString DefaultHeadline(AnswerKind kind);
QString DefaultDescription(AnswerKind kind);

struct ImportReject
{
    qint64 Line = 0;
    QString Reason;
};

struct ImportReport
{
    // The exercise made: section Main (Count set) and its questions, in
    // file order. Empty when cancelled or on a fatal fault.
    ExerciseFile::MainSection Main;
    QList<ExerciseFile::Question> Questions;

    qint64 Lines = 0; // lines read
    qint64 Records = 0; // positions read whole
    qint64 Filtered = 0; // left out by the filter
    qint64 SeveralBest = 0; // left out: more than one best move
    qint64 Judged = 0; // positions the engine looked at
    qint64 NotBest = 0; // left out: the engine did not find the answer clearly best
    qint64 Matched = 0; // passed everything, before the limit
    qint64 RejectCount = 0; // lines or games that could not be read
    QList<ImportReject> Rejects; // the first MaxListedRejects of them
    bool Capped = false; // more passed than the exercise file holds
    bool Cancelled = false;
    QString Fatal; // the import could not run at all (no file, no engine)

    static constexpr int MaxListedRejects = 1000;

    // What the import did, for the dialog and the command: counts, the
    // limit, and each listed reject as "line N: reason".
    QString Summary() const;
};

// Turns one read record into a question of the kind: the position turned
// round when Black is to move, so that White is; then checked by the rules
// (a position that can arise, the answer legal) and written as the banks
// write their questions. Empty, with why set, when it makes none.
std::optional<ExerciseFile::Question> MakeQuestion(const PuzzleReaders::PuzzleRecord &record, AnswerKind kind,
                                                   std::string &why);

class ImportRun
{
public:
    // Told the bytes read so far, now and then.
    using Progress = std::function<void(qint64 done)>;

    explicit ImportRun(ImportOptions options);

    // Reads the input (plain or zstd-compressed) to its end, or to the limit
    // with the first questions, or until cancel is set. Bad records are
    // counted and the import goes on; a cancelled import returns no
    // questions.
    ImportReport Run(QIODevice &input, const std::atomic<bool> *cancel = nullptr, const Progress &progress = {});
    // The same on a file; a file that cannot be opened is a Fatal fault.
    ImportReport RunFile(const QString &path, const std::atomic<bool> *cancel = nullptr, const Progress &progress = {});

private:
    ImportOptions Options;
};
