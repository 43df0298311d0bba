#pragma once

#include "chessrules.h"

#include <string>

// One generated question, in the form the trainer stores it, with a short
// note on what kind of question it is (written beside the entry).
struct BankEntry
{
    std::string Question;
    std::string Answer;
    std::string Board;
    std::string Note;
};

// "%White%: %K%c6, %R%g7" LF CR "%Black%: %K%e8": the pieces of the position in
// the order of its board string, White's line first; with `asksBestMove` the
// second line ends in " ?".
std::string PositionQuestion(const ChessRules::Position &position, bool asksBestMove);
// A move in short algebraic notation with its piece letters as placeholders:
// "Ra8+" becomes "%R%a8+", "e8=Q" becomes "e8=%Q%"; pawn moves keep no letter.
std::string PlaceholderMove(const std::string &san);
