#pragma once

// A made-up Lichess puzzle file for the import's benchmark and screenshots:
// the database's header and columns, positions with legal moves (random
// ones, not real puzzles) and a mix of piece counts, ratings and themes
// like the database's, in which about one puzzle in twelve has at most
// seven pieces. Written zstd-compressed, as the database is published.

#include "chessrules.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <random>
#include <vector>

#include <zstd.h>

namespace PuzzleFile {

// The lines of `distinct` different puzzles; a file repeats them with new ids.
inline std::vector<QByteArray> MakePuzzles(int distinct, unsigned seed)
{
    using namespace ChessRules;
    std::mt19937 random(seed);
    const char *const themes[]
        = {"mateIn1",       "mateIn2 short",     "fork middlegame", "endgame advantage",   "pin short",
           "crushing long", "promotion endgame", "skewer",          "rookEndgame endgame", "hangingPiece opening"};
    const Kind kinds[] = {Kind::Pawn, Kind::Pawn, Kind::Pawn, Kind::Knight, Kind::Bishop, Kind::Rook, Kind::Queen};
    std::vector<QByteArray> lines;
    while (static_cast<int>(lines.size()) < distinct) {
        // Pieces: 4 to 7 in one puzzle of twelve, else 8 to 32.
        const int pieces = random() % 12 == 0 ? 4 + int(random() % 4) : 8 + int(random() % 25);
        Position position;
        position.Put(int(random() % 64), Piece{Kind::King, Side::White});
        int placed = 1;
        while (placed < pieces) {
            const int square = int(random() % 64);
            if (!position.At(square).IsEmpty())
                continue;
            const Kind kind = placed == 1 ? Kind::King : kinds[random() % 7];
            if (kind == Kind::Pawn && (RankOf(square) == 0 || RankOf(square) == 7))
                continue;
            position.Put(square, Piece{kind, placed == 1 || random() % 2 ? Side::Black : Side::White});
            ++placed;
        }
        position.SetSideToMove(Side::Black);
        if (!position.SetupProblem().empty())
            continue;
        const std::vector<Move> theirs = position.LegalMoves();
        if (theirs.empty())
            continue;
        const Move first = theirs[random() % theirs.size()];
        const Position after = position.After(first);
        const std::vector<Move> ours = after.LegalMoves();
        if (ours.empty())
            continue;
        const Move second = ours[random() % ours.size()];
        lines.push_back(QByteArray(",") + position.ToFen().c_str() + ',' + Position::ToUci(first).c_str() + ' '
                        + Position::ToUci(second).c_str() + ',' + QByteArray::number(600 + int(random() % 2400))
                        + ",76,94," + QByteArray::number(random() % 20000) + ',' + themes[random() % 10]
                        + ",https://lichess.org/abcdEFGH#31,Sicilian_Defense\n");
    }
    return lines;
}

// Writes a .csv.zst of `count` puzzle lines after the header; false when it
// cannot be written.
inline bool WriteFile(const QString &path, qint64 count, const std::vector<QByteArray> &puzzles)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    ZSTD_CCtx *context = ZSTD_createCCtx();
    ZSTD_CCtx_setParameter(context, ZSTD_c_compressionLevel, 6);
    QByteArray out(static_cast<qsizetype>(ZSTD_CStreamOutSize()), '\0');
    QByteArray block = "PuzzleId,FEN,Moves,Rating,RatingDeviation,Popularity,NbPlays,Themes,GameUrl,OpeningTags\n";
    bool ok = true;
    auto push = [&](bool last) {
        ZSTD_inBuffer in{block.constData(), static_cast<size_t>(block.size()), 0};
        for (;;) {
            ZSTD_outBuffer buffer{out.data(), static_cast<size_t>(out.size()), 0};
            const size_t left = ZSTD_compressStream2(context, &buffer, &in, last ? ZSTD_e_end : ZSTD_e_continue);
            ok = ok && !ZSTD_isError(left) && file.write(out.constData(), qint64(buffer.pos)) == qint64(buffer.pos);
            if (!ok || (last ? left == 0 : in.pos == in.size))
                break;
        }
        block.clear();
    };
    for (qint64 i = 0; i < count && ok; ++i) {
        block += QByteArray::number(i, 36).rightJustified(5, '0') + puzzles[std::size_t(i) % puzzles.size()];
        if (block.size() > (1 << 20))
            push(false);
    }
    push(true);
    ZSTD_freeCCtx(context);
    return ok && file.flush();
}

} // namespace PuzzleFile
