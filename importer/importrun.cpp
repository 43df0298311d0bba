#include "importrun.h"

#include "enginepool.h"
#include "linesource.h"
#include "questiontext.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <memory>
#include <random>

using namespace ChessRules;
using PuzzleReaders::Outcome;
using PuzzleReaders::PuzzleRecord;

namespace {

// How often the reading loop reports its progress.
constexpr qint64 ProgressLines = 8192;

QString Number(qint64 value)
{
    return QLocale(QLocale::English).toString(value);
}

// The record with White to move: a record with Black to move turned round.
PuzzleRecord WhiteToMove(PuzzleRecord record)
{
    if (record.Position.SideToMove() == Side::Black) {
        record.Position = record.Position.Mirrored();
        for (Move &move : record.Answers)
            move = MirrorMove(move);
    }
    return record;
}

// The question text as a file stores it: the banks' line break becomes a blank.
QString OneLine(const std::string &text)
{
    QString line = QString::fromStdString(text);
    line.replace(QLatin1String("\n\r"), QLatin1String(" "));
    return line;
}

} // namespace

ImportFormat FormatOfName(const QString &path)
{
    QString name = path.toLower();
    if (name.endsWith(QLatin1String(".zst")))
        name.chop(4);
    if (name.endsWith(QLatin1String(".csv")))
        return ImportFormat::Lichess;
    if (name.endsWith(QLatin1String(".epd")))
        return ImportFormat::Epd;
    if (name.endsWith(QLatin1String(".pgn")))
        return ImportFormat::Pgn;
    return ImportFormat::FenList;
}

QString DefaultHeadline(AnswerKind kind)
{
    return kind == AnswerYesNo ? QStringLiteral("Is this mate? Imported puzzles")
                               : QStringLiteral("White's best move: imported puzzles");
}

QString DefaultDescription(AnswerKind kind)
{
    if (kind == AnswerYesNo)
        return QStringLiteral("White has just moved. See the position and say whether Black is checkmated: yes or no.");
    return QStringLiteral("White to move. See the position and type White's best move in short algebraic notation, "
                          "e.g. Nf3, exd5, Qxe7+, Rh8#, O-O or e8=Q.");
}

std::optional<ExerciseFile::Question> MakeQuestion(const PuzzleRecord &given, AnswerKind kind, std::string &why)
{
    const PuzzleRecord record = WhiteToMove(given);
    const Position &position = record.Position;
    if (const std::string problem = position.SetupProblem(); !problem.empty()) {
        why = "the position cannot arise: " + problem;
        return std::nullopt;
    }
    if (record.Answers.size() != 1) {
        why = record.Answers.empty() ? "no answer" : "more than one best move";
        return std::nullopt;
    }
    const std::vector<Move> legal = position.LegalMoves();
    const Move answer = record.Answers.front();
    if (std::find(legal.begin(), legal.end(), answer) == legal.end()) {
        why = "the answer " + Position::ToUci(answer) + " is not legal";
        return std::nullopt;
    }
    ExerciseFile::Question question;
    if (kind == AnswerYesNo) {
        const Position after = position.After(answer);
        question.Q = OneLine(QuestionText::PositionQuestion(after, false));
        question.A = AnswerLetter::Stored(after.IsCheckmate() ? AnswerLetter::Yes : AnswerLetter::No);
        question.B = QString::fromStdString(after.ToBoardString());
    } else {
        question.Q = OneLine(QuestionText::PositionQuestion(position, true));
        question.A = QString::fromStdString(QuestionText::PlaceholderMove(position.San(answer)));
        question.B = QString::fromStdString(position.ToBoardString());
    }
    return question;
}

QString ImportReport::Summary() const
{
    if (!Fatal.isEmpty())
        return Fatal;
    QStringList lines;
    if (Cancelled)
        lines << QStringLiteral("The import was cancelled; no questions were made.");
    lines << QStringLiteral("%1 lines read, %2 positions read whole; %3 questions made.")
                 .arg(Number(Lines), Number(Records), Number(Questions.size()));
    if (Filtered > 0)
        lines << QStringLiteral("Left out by the filter: %1.").arg(Number(Filtered));
    if (SeveralBest > 0)
        lines << QStringLiteral("Left out with more than one best move (the answer takes only one): %1.")
                     .arg(Number(SeveralBest));
    if (Judged > 0)
        lines << QStringLiteral("Looked at by the engine: %1.").arg(Number(Judged));
    if (NotBest > 0)
        lines << QStringLiteral("Left out where the engine did not find the answer clearly best: %1.")
                     .arg(Number(NotBest));
    if (Matched > Questions.size() && !Cancelled)
        lines << QStringLiteral("%1 positions passed; %2 of them were taken.")
                     .arg(Number(Matched), Number(Questions.size()));
    if (Capped)
        lines << QStringLiteral("An exercise file holds at most %1 questions.").arg(Number(ExerciseFile::MaxQuestions));
    if (RejectCount > 0) {
        lines << QStringLiteral("Could not be read: %1.").arg(Number(RejectCount));
        for (const ImportReject &reject : Rejects)
            lines << QStringLiteral("  line %1: %2").arg(reject.Line).arg(reject.Reason);
        if (RejectCount > Rejects.size())
            lines << QStringLiteral("  (and %1 more)").arg(Number(RejectCount - Rejects.size()));
    }
    return lines.join(QLatin1Char('\n'));
}

ImportRun::ImportRun(ImportOptions options)
    : Options(std::move(options))
{
}

ImportReport ImportRun::RunFile(const QString &path, const std::atomic<bool> *cancel, const Progress &progress)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ImportReport report;
        report.Fatal = QStringLiteral("Cannot open %1: %2").arg(path, file.errorString());
        return report;
    }
    ImportReport report = Run(file, cancel, progress);
    if (Options.Author.isEmpty())
        report.Main.Author = QStringLiteral("Imported from ") + QFileInfo(path).fileName();
    return report;
}

ImportReport ImportRun::Run(QIODevice &input, const std::atomic<bool> *cancel, const Progress &progress)
{
    ImportReport report;
    const int limit
        = Options.Limit > 0 ? std::min(Options.Limit, ExerciseFile::MaxQuestions) : ExerciseFile::MaxQuestions;
    const bool formatLimit = Options.Limit <= 0 || Options.Limit >= ExerciseFile::MaxQuestions;
    const AnswerKind kind = Options.Kind == AnswerYesNo ? AnswerYesNo : AnswerTyped;
    ImportFilter filter = Options.Filter;
    filter.MateThemeOnly = filter.MateThemeOnly || kind == AnswerYesNo;
    // Lines are left out early by the pieces of the FEN: the question's
    // position may have one piece fewer (the opponent's move took one), and
    // one more for the mate question (White's answer took one).
    ImportFilter early = filter;
    early.MaxPieces += kind == AnswerYesNo ? 1 : 0;

    std::unique_ptr<EnginePool> pool;
    if (Options.Format == ImportFormat::FenList && Options.EnginePath.isEmpty()) {
        report.Fatal = QStringLiteral("A FEN list has no answers: choose a UCI engine that finds them.");
        return report;
    }
    if (!Options.EnginePath.isEmpty()) {
        pool = std::make_unique<EnginePool>(Options.EnginePath, Options.EngineThreads, Options.EngineNodes,
                                            Options.MarginCentipawns);
        QString error;
        if (!pool->Start(&error)) {
            report.Fatal = QStringLiteral("The engine cannot be used: %1").arg(error);
            return report;
        }
    }

    std::mt19937_64 random(Options.Seed);
    std::vector<std::pair<qint64, ExerciseFile::Question>> sample; // for a random sample: (order, question)
    qint64 order = 0;
    bool full = false;

    auto reject = [&report](qint64 line, const QString &reason) {
        ++report.RejectCount;
        if (report.Rejects.size() < ImportReport::MaxListedRejects)
            report.Rejects.append({line, reason});
    };
    auto accept = [&](ExerciseFile::Question question) {
        ++report.Matched;
        const qint64 seen = order++;
        if (!Options.RandomSample) {
            report.Questions.append(std::move(question));
            full = report.Questions.size() >= limit;
            return;
        }
        if (seen < limit) {
            sample.emplace_back(seen, std::move(question));
        } else {
            const auto slot = std::uniform_int_distribution<qint64>(0, seen)(random);
            if (slot < limit)
                sample[static_cast<std::size_t>(slot)] = {seen, std::move(question)};
        }
    };
    auto make = [&](const PuzzleRecord &record, qint64 line) {
        std::string why;
        if (std::optional<ExerciseFile::Question> question = MakeQuestion(record, kind, why))
            accept(std::move(*question));
        else
            reject(line, QString::fromStdString(why));
    };

    struct Pending
    {
        PuzzleRecord Record;
        qint64 Line;
    };
    std::vector<Pending> batch;
    auto flush = [&] {
        std::vector<EnginePool::Job> jobs;
        jobs.reserve(batch.size());
        for (const Pending &pending : batch) {
            const std::string move
                = pending.Record.Answers.empty() ? std::string() : Position::ToUci(pending.Record.Answers.front());
            jobs.push_back({pending.Record.Position.ToFen(), move});
        }
        const std::vector<EnginePool::Verdict> verdicts = pool->Judge(jobs, cancel);
        report.Judged += static_cast<qint64>(jobs.size());
        for (std::size_t i = 0; i < batch.size() && !full; ++i) {
            if (!verdicts[i].Best) {
                ++report.NotBest;
                continue;
            }
            PuzzleRecord &record = batch[i].Record;
            const std::optional<Move> move = record.Position.FromUci(verdicts[i].Move);
            if (!move) {
                reject(
                    batch[i].Line,
                    QStringLiteral("the engine's move %1 is not legal").arg(QString::fromStdString(verdicts[i].Move)));
                continue;
            }
            record.Answers = {*move};
            make(record, batch[i].Line);
        }
        batch.clear();
    };
    // A record read whole, with its first line.
    auto offer = [&](PuzzleRecord given, qint64 line) {
        ++report.Records;
        if (given.Answers.size() > 1) {
            ++report.SeveralBest;
            return;
        }
        PuzzleRecord record = WhiteToMove(std::move(given));
        int pieces = record.Position.PieceCount();
        if (kind == AnswerYesNo && !record.Answers.empty())
            pieces = record.Position.After(record.Answers.front()).PieceCount();
        if (pieces > filter.MaxPieces || !filter.RatingPasses(record.Rating)
            || !filter.ThemesPass(record.Themes, record.HasThemes)) {
            ++report.Filtered;
            return;
        }
        if (!pool) {
            make(record, line);
            return;
        }
        // Positions the rules refuse need no engine.
        if (const std::string problem = record.Position.SetupProblem(); !problem.empty()) {
            reject(line, QStringLiteral("the position cannot arise: %1").arg(QString::fromStdString(problem)));
            return;
        }
        batch.push_back({std::move(record), line});
        if (static_cast<int>(batch.size()) >= pool->Threads() * 4)
            flush();
    };

    LineSource source(input);
    PgnReader pgn(Options.PgnPositions);
    std::vector<PgnReader::Game> games;
    auto takeGames = [&] {
        for (PgnReader::Game &game : games) {
            if (!game.Fault.empty()) {
                reject(game.Line, QString::fromStdString(game.Fault));
                continue;
            }
            for (PuzzleRecord &record : game.Records) {
                if (full)
                    break;
                offer(std::move(record), game.Line);
            }
        }
        games.clear();
    };

    QByteArray line;
    std::string why;
    while (!full && source.Next(line)) {
        if (cancel && cancel->load(std::memory_order_relaxed))
            break;
        const qint64 number = source.LineNumber();
        if (progress && number % ProgressLines == 0)
            progress(source.BytesRead());
        if (source.TooLong()) {
            reject(number, QStringLiteral("the line is longer than %1 bytes").arg(LineSource::MaxLineBytes));
            continue;
        }
        const std::string_view text(line.constData(), static_cast<std::size_t>(line.size()));
        if (Options.Format == ImportFormat::Pgn) {
            pgn.AddLine(text, number, games);
            takeGames();
            continue;
        }
        PuzzleRecord record;
        why.clear();
        Outcome outcome = Outcome::Skip;
        switch (Options.Format) {
        case ImportFormat::Lichess:
            outcome = PuzzleReaders::ReadLichess(text, early, record, why);
            break;
        case ImportFormat::Epd:
            outcome = PuzzleReaders::ReadEpd(text, record, why);
            break;
        case ImportFormat::FenList:
        case ImportFormat::Pgn:
            outcome = PuzzleReaders::ReadFenLine(text, record, why);
            break;
        }
        if (outcome == Outcome::Record)
            offer(std::move(record), number);
        else if (outcome == Outcome::Filtered)
            ++report.Filtered;
        else if (outcome == Outcome::Fault)
            reject(number, QString::fromStdString(why));
    }
    report.Lines = source.LineNumber();
    if (Options.Format == ImportFormat::Pgn && !full) {
        pgn.Finish(games);
        takeGames();
    }
    if (pool && !batch.empty() && !full)
        flush();
    if (!source.Error().isEmpty())
        reject(source.LineNumber() + 1, source.Error());
    if (cancel && cancel->load()) {
        report.Cancelled = true;
        report.Questions.clear();
        return report;
    }
    if (Options.RandomSample) {
        std::sort(sample.begin(), sample.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        for (auto &[position, question] : sample)
            report.Questions.append(std::move(question));
    }
    report.Capped = formatLimit && report.Matched > limit;
    if (formatLimit && full)
        report.Capped = true;

    report.Main.Language = Options.Language;
    report.Main.Type = kind;
    report.Main.Headline = Options.Headline.isEmpty() ? DefaultHeadline(kind) : Options.Headline;
    report.Main.Text = Options.Description.isEmpty() ? DefaultDescription(kind) : Options.Description;
    report.Main.Author = Options.Author;
    report.Main.Count = static_cast<int>(report.Questions.size());
    return report;
}
