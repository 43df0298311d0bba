#pragma once

#include "chessrules.h"
#include "importfilter.h"

#include <string>
#include <string_view>
#include <vector>

// The readers of the formats the editor imports, one record (a line) at a
// time, on bytes in memory. They judge nothing but what the record says:
// the position, and the answer moves, which must be legal in it.
namespace PuzzleReaders {

// A position an import can make a question of.
struct PuzzleRecord
{
    ChessRules::Position Position; // where the answer is played, either side to move
    std::vector<ChessRules::Move> Answers; // legal in Position; empty: an engine finds the move
    int Rating = -1; // -1: the format has none
    std::string Themes; // blank-separated; empty for formats without themes
    bool HasThemes = false;
};

enum class Outcome {
    Record, // record is filled
    Skip, // a blank line, a comment, a header: nothing to count
    Filtered, // readable, but left out by the filter before it was read whole
    Fault, // cannot be read; why says what is wrong
};

// A line of the Lichess puzzle CSV (PuzzleId,FEN,Moves,Rating,RatingDeviation,
// Popularity,NbPlays,Themes,GameUrl,OpeningTags): FEN is the position before
// the opponent's move, Moves the opponent's move and the solution in
// coordinate form. The record is the position after the opponent's move with
// the solution's first move as its answer. The header line is skipped. The
// filter's piece count, rating and themes are tried before the moves are
// read, so a line left out costs little.
Outcome ReadLichess(std::string_view line, const ImportFilter &filter, PuzzleRecord &record, std::string &why);

// A line of EPD: the four fields of a FEN position and operations separated
// by ";", among which "bm" with one or more best moves in SAN. Lines starting
// with "#" and blank lines are skipped.
Outcome ReadEpd(std::string_view line, PuzzleRecord &record, std::string &why);

// A line holding a FEN (the counters may be left out), with no answer: an
// engine finds it. Lines starting with "#" and blank lines are skipped.
Outcome ReadFenLine(std::string_view line, PuzzleRecord &record, std::string &why);

// The legal move that SAN names, written as the banks write it or as other
// programs do: check and mate signs and "!"/"?" annotations may be missing or
// added, castling may be written with zeros, a promotion without "=".
std::optional<ChessRules::Move> MoveFromSan(const ChessRules::Position &position, std::string_view san);

// text without blanks, tabs and line ends at either end.
std::string_view Trimmed(std::string_view text);

} // namespace PuzzleReaders
