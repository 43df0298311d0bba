#include "typedmove.h"

#include "boardstring.h"
#include "placeholders.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

using ChessRules::Kind;
using ChessRules::Move;
using ChessRules::Piece;
using ChessRules::Position;
using ChessRules::Side;

namespace TypedMove {

namespace {

// The piece of a board-string code; a star marker is none.
std::optional<Piece> PieceOfCode(PieceCode code)
{
    switch (code) {
    case WhiteQueen:
        return Piece{Kind::Queen, Side::White};
    case WhiteKing:
        return Piece{Kind::King, Side::White};
    case WhiteBishop:
        return Piece{Kind::Bishop, Side::White};
    case WhiteKnight:
        return Piece{Kind::Knight, Side::White};
    case WhiteRook:
        return Piece{Kind::Rook, Side::White};
    case WhitePawn:
        return Piece{Kind::Pawn, Side::White};
    case BlackQueen:
        return Piece{Kind::Queen, Side::Black};
    case BlackKing:
        return Piece{Kind::King, Side::Black};
    case BlackBishop:
        return Piece{Kind::Bishop, Side::Black};
    case BlackKnight:
        return Piece{Kind::Knight, Side::Black};
    case BlackRook:
        return Piece{Kind::Rook, Side::Black};
    case BlackPawn:
        return Piece{Kind::Pawn, Side::Black};
    case StarMarker:
    case PieceCodeCount:
        break;
    }
    return std::nullopt;
}

std::optional<int> FileOfLetter(QChar letter)
{
    if (letter >= u'a' && letter <= u'h')
        return letter.unicode() - u'a';
    return std::nullopt;
}

std::optional<int> RankOfDigit(QChar digit)
{
    if (digit >= u'1' && digit <= u'8')
        return digit.unicode() - u'1';
    return std::nullopt;
}

// A board string tells no castling rights: a typed castling is read as the
// king's two steps towards a rook where both stand on their first squares
// and the rules of castling allow it.
std::optional<Move> Castling(const Position &position, bool kingSide)
{
    const Position allowed = position.WithHomeCastlingRights();
    for (const Move &move : allowed.LegalMoves()) {
        if (allowed.At(move.From).Type == Kind::King && std::abs(move.To - move.From) == 2
            && (move.To > move.From) == kingSide)
            return move;
    }
    return std::nullopt;
}

// The legal moves of a piece of kind that rest (the text behind the piece's
// letter) fits.
void Fitting(const Position &position, const std::vector<Move> &legal, Kind kind, QString rest,
             const PieceLetters &letters, std::vector<Move> &found)
{
    Kind promotion = Kind::None;
    if (kind == Kind::Pawn) {
        const std::array<std::pair<const QString *, Kind>, 4> pieces{{{&letters.Queen, Kind::Queen},
                                                                      {&letters.Rook, Kind::Rook},
                                                                      {&letters.Bishop, Kind::Bishop},
                                                                      {&letters.Knight, Kind::Knight}}};
        qsizetype longest = 0;
        for (const auto &[letter, type] : pieces) {
            if (!letter->isEmpty() && letter->size() > longest && rest.endsWith(*letter)) {
                longest = letter->size();
                promotion = type;
            }
        }
        rest.chop(longest);
        if (promotion != Kind::None && rest.endsWith(u'='))
            rest.chop(1);
    }
    if (rest.size() < 2)
        return;
    const std::optional<int> toFile = FileOfLetter(rest.at(rest.size() - 2));
    const std::optional<int> toRank = RankOfDigit(rest.back());
    if (!toFile || !toRank)
        return;
    rest.chop(2);
    if (rest.endsWith(u'x'))
        rest.chop(1);
    std::optional<int> fromFile;
    std::optional<int> fromRank;
    qsizetype at = 0;
    if (at < rest.size() && (fromFile = FileOfLetter(rest.at(at))))
        ++at;
    if (at < rest.size() && (fromRank = RankOfDigit(rest.at(at))))
        ++at;
    if (at != rest.size())
        return;
    // "e4" is the pawn of the e-file; a capture names the file it leaves.
    if (kind == Kind::Pawn && !fromFile)
        fromFile = toFile;
    const int to = ChessRules::MakeSquare(*toFile, *toRank);
    for (const Move &move : legal) {
        if (move.To != to || position.At(move.From).Type != kind || move.Promotion != promotion)
            continue;
        if ((fromFile && ChessRules::FileOf(move.From) != *fromFile)
            || (fromRank && ChessRules::RankOf(move.From) != *fromRank))
            continue;
        if (std::find(found.begin(), found.end(), move) == found.end())
            found.push_back(move);
    }
}

} // namespace

PieceLetters CurrentLetters()
{
    return {ExpandWithCurrentChessWords(QStringLiteral("%K%")), ExpandWithCurrentChessWords(QStringLiteral("%Q%")),
            ExpandWithCurrentChessWords(QStringLiteral("%R%")), ExpandWithCurrentChessWords(QStringLiteral("%B%")),
            ExpandWithCurrentChessWords(QStringLiteral("%N%"))};
}

std::optional<Position> PositionOfBoard(const QString &board, Side toMove)
{
    const BoardReading reading = ReadBoardString(board);
    if (reading.ConversionFailed)
        return std::nullopt;
    Position position;
    position.SetSideToMove(toMove);
    for (const BoardItem &item : reading.Items) {
        const std::optional<Piece> piece = PieceOfCode(item.Code);
        if (!piece)
            continue;
        if (item.File < 0 || item.File > 7 || item.Rank < 1 || item.Rank > 8)
            return std::nullopt;
        const int square = ChessRules::MakeSquare(item.File, item.Rank - 1);
        if (!position.At(square).IsEmpty())
            return std::nullopt;
        position.Put(square, *piece);
    }
    if (!position.SetupProblem().empty())
        return std::nullopt;
    return position;
}

std::optional<Move> Read(const Position &position, const QString &text, const PieceLetters &letters)
{
    QString written = text.trimmed();
    if (written.endsWith(u'+') || written.endsWith(u'#'))
        written.chop(1);
    if (written == QLatin1String("O-O") || written == QLatin1String("0-0"))
        return Castling(position, true);
    if (written == QLatin1String("O-O-O") || written == QLatin1String("0-0-0"))
        return Castling(position, false);
    if (written.isEmpty())
        return std::nullopt;

    const std::vector<Move> legal = position.LegalMoves();
    std::vector<Move> found;
    Fitting(position, legal, Kind::Pawn, written, letters, found);
    const std::array<std::pair<const QString *, Kind>, 5> pieces{{{&letters.King, Kind::King},
                                                                  {&letters.Queen, Kind::Queen},
                                                                  {&letters.Rook, Kind::Rook},
                                                                  {&letters.Bishop, Kind::Bishop},
                                                                  {&letters.Knight, Kind::Knight}}};
    for (const auto &[letter, kind] : pieces) {
        if (!letter->isEmpty() && written.startsWith(*letter))
            Fitting(position, legal, kind, written.mid(letter->size()), letters, found);
    }
    if (found.size() != 1)
        return std::nullopt;
    return found.front();
}

Comparison Compare(const TMOXQuestion &question, const QString &typed)
{
    const PieceLetters letters = CurrentLetters();
    const QString translated = ExpandWithCurrentChessWords(question.Answer);
    const QString english = ExpandPlaceholders(question.Answer, {});
    for (const Side side : {Side::White, Side::Black}) {
        const std::optional<Position> position = PositionOfBoard(question.Board, side);
        if (!position)
            continue;
        std::optional<Move> answer = Read(*position, translated, letters);
        if (!answer)
            answer = Read(*position, english, PieceLetters());
        if (!answer)
            continue;
        const std::optional<Move> given = Read(*position, typed, letters);
        if (!given)
            return Comparison::NoMove;
        return *given == *answer ? Comparison::SameMove : Comparison::OtherMove;
    }
    return Comparison::NoMove;
}

Judgement Judge(const TExercise &exercise, const TMOXQuestion &question, const QString &answer, bool judgingMoves)
{
    const Comparison asMove = exercise.GetAnswerKind() == AnswerTyped ? Compare(question, answer) : Comparison::NoMove;
    Judgement judgement;
    if (judgingMoves && asMove != Comparison::NoMove)
        judgement.Correct = asMove == Comparison::SameMove;
    else
        judgement.Correct = exercise.CheckAnswer(question, answer);
    judgement.RightMoveOtherwiseWritten = !judgement.Correct && asMove == Comparison::SameMove;
    return judgement;
}

} // namespace TypedMove
