// libFuzzer target for typed moves read as moves. The input is three lines:
// a board string, a question's answer and a typed text. Besides crashes and
// hangs it stops on broken promises: a text read as a move names a legal move
// of the position (or castling), that move written as the rules write it
// reads back as itself, and a typed text judged the question's move reads as
// the same move as the answer.

#include "placeholders.h"
#include "typedmove.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

void CheckReading(const ChessRules::Position &position, const QString &text)
{
    const std::optional<ChessRules::Move> move = TypedMove::Read(position, text, {});
    if (!move)
        return;
    const std::vector<ChessRules::Move> legal = position.LegalMoves();
    if (std::find(legal.begin(), legal.end(), *move) == legal.end()) {
        // Castling: the king's two steps on its first rank.
        Check(position.At(move->From).Type == ChessRules::Kind::King && move->From % 8 == 4
              && (move->To == move->From + 2 || move->To == move->From - 2));
        return;
    }
    Check(TypedMove::Read(position, QString::fromStdString(position.San(*move)), {}) == move);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QList<QByteArray> lines = bytes.split('\n');
    const TMOXQuestion question{QString::fromUtf8(lines.value(0)), QString(), QString::fromUtf8(lines.value(1))};
    const QString typed = QString::fromUtf8(lines.value(2));
    for (const ChessRules::Side side : {ChessRules::Side::White, ChessRules::Side::Black}) {
        const std::optional<ChessRules::Position> position = TypedMove::PositionOfBoard(question.Board, side);
        if (!position)
            continue;
        CheckReading(*position, typed);
        CheckReading(*position, question.Answer);
    }
    if (TypedMove::Compare(question, typed) == TypedMove::Comparison::SameMove) {
        // No chess words are installed: every placeholder stands for itself.
        const QString answerText = ExpandPlaceholders(question.Answer, {});
        bool same = false;
        for (const ChessRules::Side side : {ChessRules::Side::White, ChessRules::Side::Black}) {
            const std::optional<ChessRules::Position> position = TypedMove::PositionOfBoard(question.Board, side);
            if (position && !same) {
                const std::optional<ChessRules::Move> answer = TypedMove::Read(*position, answerText, {});
                same = answer && TypedMove::Read(*position, typed, {}) == answer;
            }
        }
        Check(same);
    }
    return 0;
}
