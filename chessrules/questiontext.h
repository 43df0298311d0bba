#pragma once

#include "chessrules.h"

#include <string>

// The texts of the position questions as the built-in banks write them, with
// placeholders for the words that every language file translates.
namespace QuestionText {

// "%White%: %K%c6, %R%g7" LF CR "%Black%: %K%e8": the pieces of the position in
// the order of its board string, White's line first; with `asksBestMove` the
// second line ends in " ?".
std::string PositionQuestion(const ChessRules::Position &position, bool asksBestMove);
// A move in short algebraic notation with its piece letters as placeholders:
// "Ra8+" becomes "%R%a8+", "e8=Q" becomes "e8=%Q%"; pawn moves and castling
// keep no letter.
std::string PlaceholderMove(const std::string &san);

} // namespace QuestionText
