#include "importcommand.h"

#include "inifile.h"

#include <QDir>
#include <QTextStream>

namespace ImportCommand {

namespace {

bool ReadNumber(const QString &text, int low, int high, int &value)
{
    bool ok = false;
    const int number = text.toInt(&ok);
    if (!ok || number < low || number > high)
        return false;
    value = number;
    return true;
}

} // namespace

bool Requested(const QStringList &arguments)
{
    return arguments.contains(QStringLiteral("--import"));
}

QString Usage()
{
    return QStringLiteral(
        "Usage: drillsmith --import FILE --out FILE.vnx [options]\n"
        "Makes an exercise file of the puzzles in FILE: the Lichess puzzle CSV (.csv or .csv.zst),\n"
        "EPD with bm (.epd), PGN (.pgn) or a FEN list (one a line, answers found by --engine).\n"
        "  --format lichess|epd|pgn|fen  the format, if not the one the name suggests\n"
        "  --max-pieces N      at most N pieces on the board, kings included\n"
        "  --themes T,...      Lichess themes, any of them (mateIn1, fork, ...)\n"
        "  --rating LO-HI      Lichess rating range\n"
        "  --limit N           at most N questions (an exercise file holds at most 65536)\n"
        "  --sample [--seed N] a random sample of N rather than the first ones\n"
        "  --kind best|mate    White's best move (typed), or is the position after it mate (yes/no)\n"
        "  --pgn first|marked  a game's first move, or its moves marked best (!, !!, $1, $3)\n"
        "  --engine PATH       confirm each answer with a UCI engine (Stockfish: /usr/games/stockfish)\n"
        "  --margin CP         how far ahead of the second-best move the answer must be (300)\n"
        "  --nodes N           the engine's search per position (300000)\n"
        "  --threads N         engines side by side (every core)\n"
        "  --headline TEXT --description TEXT --language CODE --author TEXT\n");
}

Request Parse(const QStringList &arguments)
{
    Request request;
    bool formatGiven = false;
    auto fail = [&request](const QString &why) {
        if (request.Error.isEmpty())
            request.Error = why;
    };
    ImportOptions &options = request.Options;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &name = arguments.at(i);
        if (name == QLatin1String("--sample")) {
            options.RandomSample = true;
            continue;
        }
        if (i + 1 >= arguments.size()) {
            fail(QStringLiteral("%1 needs a value").arg(name));
            break;
        }
        const QString value = arguments.at(++i);
        if (name == QLatin1String("--import")) {
            request.Input = value;
        } else if (name == QLatin1String("--out")) {
            request.Output = value;
        } else if (name == QLatin1String("--format")) {
            formatGiven = true;
            if (value == QLatin1String("lichess"))
                options.Format = ImportFormat::Lichess;
            else if (value == QLatin1String("epd"))
                options.Format = ImportFormat::Epd;
            else if (value == QLatin1String("pgn"))
                options.Format = ImportFormat::Pgn;
            else if (value == QLatin1String("fen"))
                options.Format = ImportFormat::FenList;
            else
                fail(QStringLiteral("unknown format %1").arg(value));
        } else if (name == QLatin1String("--max-pieces")) {
            if (!ReadNumber(value, 2, 32, options.Filter.MaxPieces))
                fail(QStringLiteral("--max-pieces takes 2 to 32"));
        } else if (name == QLatin1String("--themes")) {
            for (const QString &theme : value.split(QLatin1Char(','), Qt::SkipEmptyParts))
                options.Filter.Themes.push_back(theme.trimmed().toStdString());
        } else if (name == QLatin1String("--rating")) {
            const QStringList ends = value.split(QLatin1Char('-'));
            if (ends.size() != 2 || !ReadNumber(ends[0], 0, 9999, options.Filter.RatingLow)
                || !ReadNumber(ends[1], 0, 9999, options.Filter.RatingHigh)
                || options.Filter.RatingLow > options.Filter.RatingHigh)
                fail(QStringLiteral("--rating takes LO-HI, such as 1200-1800"));
        } else if (name == QLatin1String("--limit")) {
            if (!ReadNumber(value, 1, INT_MAX, options.Limit))
                fail(QStringLiteral("--limit takes a number from 1"));
        } else if (name == QLatin1String("--seed")) {
            bool ok = false;
            options.Seed = value.toULongLong(&ok);
            if (!ok)
                fail(QStringLiteral("--seed takes a number"));
        } else if (name == QLatin1String("--kind")) {
            if (value == QLatin1String("best"))
                options.Kind = AnswerTyped;
            else if (value == QLatin1String("mate"))
                options.Kind = AnswerYesNo;
            else
                fail(QStringLiteral("--kind takes best or mate"));
        } else if (name == QLatin1String("--pgn")) {
            if (value == QLatin1String("first"))
                options.PgnPositions = PgnReader::Positions::FirstMove;
            else if (value == QLatin1String("marked"))
                options.PgnPositions = PgnReader::Positions::MarkedMoves;
            else
                fail(QStringLiteral("--pgn takes first or marked"));
        } else if (name == QLatin1String("--engine")) {
            options.EnginePath = value;
        } else if (name == QLatin1String("--margin")) {
            if (!ReadNumber(value, 0, 100000, options.MarginCentipawns))
                fail(QStringLiteral("--margin takes centipawns, 0 or more"));
        } else if (name == QLatin1String("--nodes")) {
            if (!ReadNumber(value, 1, INT_MAX, options.EngineNodes))
                fail(QStringLiteral("--nodes takes a number from 1"));
        } else if (name == QLatin1String("--threads")) {
            if (!ReadNumber(value, 1, 1024, options.EngineThreads))
                fail(QStringLiteral("--threads takes a number from 1"));
        } else if (name == QLatin1String("--headline")) {
            options.Headline = value;
        } else if (name == QLatin1String("--description")) {
            options.Description = value;
        } else if (name == QLatin1String("--language")) {
            options.Language = value;
        } else if (name == QLatin1String("--author")) {
            options.Author = value;
        } else {
            fail(QStringLiteral("unknown option %1").arg(name));
        }
    }
    if (request.Input.isEmpty() || request.Output.isEmpty())
        fail(QStringLiteral("--import FILE and --out FILE.vnx are both needed"));
    if (!formatGiven)
        options.Format = FormatOfName(request.Input);
    return request;
}

EditorCore::Exercise ExerciseOf(const ImportReport &report)
{
    EditorCore::Exercise exercise;
    exercise.Language = report.Main.Language;
    exercise.Type = report.Main.Type;
    exercise.Headline = report.Main.Headline;
    exercise.Description = report.Main.Text;
    exercise.Author = report.Main.Author;
    exercise.Questions = report.Questions;
    return exercise;
}

int Run(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    const Request request = Parse(arguments);
    if (!request.Error.isEmpty()) {
        err << "drillsmith: " << request.Error << "\n" << Usage();
        return 2;
    }
    const ImportReport report = ImportRun(request.Options).RunFile(request.Input);
    if (!report.Fatal.isEmpty()) {
        err << "drillsmith: " << report.Fatal << "\n";
        return 1;
    }
    out << report.Summary() << "\n";
    if (report.Questions.isEmpty()) {
        err << "drillsmith: no question was made; " << QDir::toNativeSeparators(request.Output) << " was not written\n";
        return 1;
    }
    const EditorCore::Exercise exercise = ExerciseOf(report);
    if (const QString refusal = EditorCore::SaveRefusal(exercise); !refusal.isEmpty()) {
        err << "drillsmith: " << refusal << "\n";
        return 1;
    }
    try {
        EditorCore::Save(request.Output, exercise);
    } catch (const IniFileError &error) {
        err << "drillsmith: " << error.Message() << "\n";
        return 1;
    }
    out << "Wrote " << report.Questions.size() << " questions to " << QDir::toNativeSeparators(request.Output) << "\n";
    return 0;
}

} // namespace ImportCommand
