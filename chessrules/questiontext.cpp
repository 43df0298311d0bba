#include "questiontext.h"

using namespace ChessRules;

namespace QuestionText {

std::string PositionQuestion(const Position &position, bool asksBestMove)
{
    std::string lines[2] = {"%White%: ", "%Black%: "};
    bool first[2] = {true, true};
    for (const auto &[piece, square] : position.PiecesInOrder()) {
        const int side = piece.Colour == Side::White ? 0 : 1;
        if (!first[side])
            lines[side] += ", ";
        first[side] = false;
        const std::string_view letter = piece.Type == Kind::Pawn ? "P" : PieceLetter(piece.Type);
        lines[side] += "%" + std::string(letter) + "%" + SquareName(square);
    }
    std::string text = lines[0] + "\n\r" + lines[1];
    if (asksBestMove)
        text += " ?";
    return text;
}

std::string PlaceholderMove(const std::string &san)
{
    std::string text;
    for (std::size_t i = 0; i < san.size(); ++i) {
        const char c = san[i];
        // Piece letters are the capitals K Q R B N; a "B" can also only be a
        // piece here, since files are written in lower case.
        const bool pieceLetter = c == 'K' || c == 'Q' || c == 'R' || c == 'B' || c == 'N';
        if (pieceLetter)
            text += std::string("%") + c + "%";
        else
            text += c;
    }
    return text;
}

} // namespace QuestionText
