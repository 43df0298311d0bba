// The puzzle readers, through the import run as the editor uses it (streamed
// lines, zstd when the input starts like it, the filter and the questions
// made), one target per format: FUZZ_FORMAT names the reader. A FEN list's
// answers come from an engine, which a fuzz target has not: its lines are
// read and given their first legal move instead.

#include "importrun.h"
#include "linesource.h"
#include "puzzlereaders.h"

#include <QBuffer>

#include <cstdlib>

namespace {

void Check(bool promise)
{
    if (!promise)
        std::abort();
}

void CheckReport(const ImportReport &report)
{
    Check(report.Fatal.isEmpty() && !report.Cancelled);
    Check(report.Main.Count == report.Questions.size());
    for (const ExerciseFile::Question &question : report.Questions)
        Check(!question.Q.isEmpty() && !question.A.isEmpty() && !question.B.isEmpty() && !question.Q.contains(u'\n'));
    Check(report.Rejects.size() <= ImportReport::MaxListedRejects && report.Rejects.size() <= report.RejectCount);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    ImportOptions options;
    options.Format = ImportFormat::FUZZ_FORMAT;
    if (options.Format == ImportFormat::FenList) {
        LineSource source(buffer);
        QByteArray line;
        while (source.Next(line)) {
            PuzzleReaders::PuzzleRecord record;
            std::string why;
            const std::string_view text(line.constData(), static_cast<std::size_t>(line.size()));
            if (PuzzleReaders::ReadFenLine(text, record, why) != PuzzleReaders::Outcome::Record)
                continue;
            const std::vector<ChessRules::Move> moves = record.Position.LegalMoves();
            if (moves.empty())
                continue;
            record.Answers = {moves.front()};
            for (AnswerKind kind : {AnswerTyped, AnswerYesNo})
                MakeQuestion(record, kind, why);
        }
        return 0;
    }
    // Both kinds of question, and for PGN both choices of positions.
    for (int pass = 0; pass < 2; ++pass) {
        options.Kind = pass == 0 ? AnswerTyped : AnswerYesNo;
        options.PgnPositions = pass == 0 ? PgnReader::Positions::FirstMove : PgnReader::Positions::MarkedMoves;
        buffer.seek(0);
        CheckReport(ImportRun(options).Run(buffer));
    }
    return 0;
}
