#include "spokentext.h"

#include "language.h"
#include "speechwords.h"
#include "textkeys.h"

#include <QRegularExpression>

namespace {

using namespace SpeechWords;

// Stand-ins for %White% and %Black% while the text is scanned for moves, so
// that a side's word never reads as part of a move.
constexpr QChar WhiteMark(0xE000);
constexpr QChar BlackMark(0xE001);

QString PieceWord(const Language &language, QChar letter)
{
    switch (letter.unicode()) {
    case u'K':
        return Lookup(language, Word::King);
    case u'Q':
        return Lookup(language, Word::Queen);
    case u'R':
        return Lookup(language, Word::Rook);
    case u'B':
        return Lookup(language, Word::Bishop);
    case u'N':
        return Lookup(language, Word::Knight);
    case u'P':
        return Lookup(language, Word::Pawn);
    default:
        return QString(letter);
    }
}

QString FileWord(const Language &language, QChar file)
{
    return Lookup(language, FileKey(file));
}

QString RankWord(const Language &language, QChar rank)
{
    return Lookup(language, RankKey(rank.digitValue()));
}

QString SquareWords(const Language &language, QChar file, QChar rank)
{
    return Lookup(language, Word::Square).arg(FileWord(language, file), RankWord(language, rank));
}

// Placeholders out: piece letters stay letters (they belong to the moves that
// follow), the sides become marks, any other word its placeholder expansion.
QString ReplacePlaceholders(const Language &language, const QString &text)
{
    QString result;
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype open = text.indexOf(u'%', at);
        if (open < 0) {
            result += text.mid(at);
            break;
        }
        result += text.mid(at, open - at);
        const qsizetype close = text.indexOf(u'%', open + 1);
        if (close < 0) {
            // A lone "%" is dropped, as the expansion drops it.
            result += text.mid(open + 1);
            break;
        }
        const QString word = text.mid(open + 1, close - open - 1);
        if (word == u"White")
            result += WhiteMark;
        else if (word == u"Black")
            result += BlackMark;
        else if (word.size() == 1 && QStringLiteral("KQRBNP").contains(word))
            result += word;
        else if (!word.isEmpty())
            result += language.Expand(QLatin1Char('%') + word + QLatin1Char('%'));
        at = close + 1;
    }
    return result;
}

QString MoveWords(const Language &language, const QRegularExpressionMatch &move)
{
    QStringList words;
    if (!move.captured(QStringLiteral("long")).isEmpty())
        words << Lookup(language, Word::CastlesLong);
    else if (!move.captured(QStringLiteral("short")).isEmpty())
        words << Lookup(language, Word::CastlesShort);
    else {
        if (const QString piece = move.captured(QStringLiteral("piece")); !piece.isEmpty())
            words << PieceWord(language, piece.at(0));
        if (const QString file = move.captured(QStringLiteral("fromFile")); !file.isEmpty())
            words << FileWord(language, file.at(0));
        if (const QString rank = move.captured(QStringLiteral("fromRank")); !rank.isEmpty())
            words << RankWord(language, rank.at(0));
        if (!move.captured(QStringLiteral("takes")).isEmpty())
            words << Lookup(language, Word::Takes);
        const QString to = move.captured(QStringLiteral("to"));
        words << SquareWords(language, to.at(0), to.at(1));
        if (const QString promotion = move.captured(QStringLiteral("promotion")); !promotion.isEmpty())
            words << Lookup(language, Word::PromotesTo) << PieceWord(language, promotion.at(0));
    }
    const QString suffix = move.captured(QStringLiteral("suffix"));
    if (suffix == u"+")
        words << Lookup(language, Word::Check);
    else if (suffix == u"#")
        words << Lookup(language, Word::Mate);
    return words.join(QLatin1Char(' '));
}

QString Convert(const Language &language, const QString &text)
{
    QString plain = text;
    // The program's line break, and any other, ends a sentence.
    static const QRegularExpression lineBreak(QStringLiteral("\\s*(\\n\\r|\\r\\n|\\n|\\r)\\s*"));
    plain.replace(lineBreak, QStringLiteral("\n"));
    plain = ReplacePlaceholders(language, plain);

    // A move or square standing alone (not inside a word): castling, or an
    // optional piece, the file and rank it comes from, a capture, the square
    // it goes to, a promotion; then check or mate.
    static const QRegularExpression move(QStringLiteral(
        "(?<![A-Za-z0-9])(?:(?<long>O-O-O|0-0-0)|(?<short>O-O|0-0)|(?<piece>[KQRBNP])?(?<fromFile>[a-h])?"
        "(?<fromRank>[1-8])?(?<takes>[x:])?(?<to>[a-h][1-8])(?:=?(?<promotion>[QRBN]))?)(?<suffix>[+#])?"
        "(?![A-Za-z0-9])"));
    QString spoken;
    qsizetype at = 0;
    for (auto it = move.globalMatch(plain); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        spoken += plain.mid(at, match.capturedStart() - at);
        spoken += MoveWords(language, match);
        at = match.capturedEnd();
    }
    spoken += plain.mid(at);

    // A side named after a word on the same line ("..., %Q%b3 %Black%: ...")
    // begins a sentence of its own, as it does after a line break.
    static const QRegularExpression sideAfterWord(QStringLiteral("(?<=[^.:?!,;\\s])[ \\t]+(?=[\\x{E000}\\x{E001}])"));
    spoken.replace(sideAfterWord, QStringLiteral("\n"));
    spoken.replace(QStringLiteral("->"), QLatin1Char(' ') + Lookup(language, Word::To) + QLatin1Char(' '));
    spoken.replace(WhiteMark, Lookup(language, Word::White));
    spoken.replace(BlackMark, Lookup(language, Word::Black));
    // Sentences: a line break after a word ends it with a full stop.
    static const QRegularExpression sentenceEnd(QStringLiteral("(?<=[^.:?!,;\\s])\\n"));
    spoken.replace(sentenceEnd, QStringLiteral(". "));
    spoken.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // "... g6 ?": the question mark belongs to the last word.
    static const QRegularExpression beforeMark(QStringLiteral("\\s+(?=[?!])"));
    spoken.replace(beforeMark, QString());
    return spoken.simplified();
}

} // namespace

namespace SpokenText {

QString Question(const Language &language, const QString &question)
{
    return Convert(language, question);
}

QString Answer(const Language &language, const QString &answer)
{
    if (answer == u"White")
        return Lookup(language, Word::AnswerWhite);
    if (answer == u"Black")
        return Lookup(language, Word::AnswerBlack);
    if (answer == u"Yes")
        return Lookup(language, Word::AnswerYes);
    if (answer == u"No")
        return Lookup(language, Word::AnswerNo);
    // A translation of the answer in "Common" replaces it, as on the screen.
    return Convert(language, language.Lookup(answer, TextKeys::Common));
}

QString Verdict(const Language &language, bool correct, int points, const QString &answer)
{
    if (correct) {
        if (points == 1)
            return Lookup(language, Word::CorrectOnePoint);
        return Lookup(language, Word::Correct).arg(points);
    }
    return Lookup(language, Word::Wrong).arg(Answer(language, answer));
}

} // namespace SpokenText
