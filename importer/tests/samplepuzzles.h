#pragma once

#include <QByteArray>

// A small Lichess puzzle file as the database has it (its header, its
// columns), with a broken line and an illegal solution among the puzzles.
inline QByteArray SamplePuzzles()
{
    const char *url = ",75,90,1200,";
    const char *tail = ",https://lichess.org/abcdefgh#40,\n";
    auto line = [&](const char *id, const char *fen, const char *moves, const char *rating, const char *themes) {
        return QByteArray(id) + ',' + fen + ',' + moves + ',' + rating + url + themes + tail;
    };
    return QByteArray("PuzzleId,FEN,Moves,Rating,RatingDeviation,Popularity,NbPlays,Themes,GameUrl,OpeningTags\n")
        + line("00a01", "5k2/5ppp/8/8/8/8/5PPP/R5K1 b - - 0 1", "f8g8 a1a8", "900", "mateIn1 backRankMate")
        + line("00a02", "8/4P3/8/8/k7/8/8/K7 b - - 0 1", "a4a3 e7e8q", "1500", "promotion endgame")
        + line("00a03", "8/8/8/6n1/8/8/5R2/1k2K2R b K - 0 1", "b1a1 e1g1", "1300", "mateIn1 castling")
        + line("00a04", "8/n2pN3/8/K3P3/7k/8/8/8 b - - 0 1", "d7d5 e5d6", "1400", "enPassant endgame")
        + "00a05,this line is broken\n"
        + line("00a06", "4k3/8/8/8/8/2q5/8/R3K3 w - - 0 1", "e1f1 c3a1", "1200", "hangingPiece endgame")
        + line("00a07", "4k3/8/8/8/8/8/4P3/4K3 b - - 0 1", "e8d8 e2e5", "1000", "endgame")
        + line("00a08", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1", "e7e5 d2d4", "600", "opening");
}
