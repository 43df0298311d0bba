#include "speechwords.h"

#include "language.h"

namespace SpeechWords {

QString FileKey(QChar file)
{
    return QStringLiteral("File") + file.toUpper();
}

QString RankKey(int rank)
{
    return QStringLiteral("Rank") + QString::number(rank);
}

QList<Entry> Entries()
{
    using namespace Word;
    QList<Entry> entries{
        {King, QStringLiteral("king")},
        {Queen, QStringLiteral("queen")},
        {Rook, QStringLiteral("rook")},
        {Bishop, QStringLiteral("bishop")},
        {Knight, QStringLiteral("knight")},
        {Pawn, QStringLiteral("pawn")},
        {White, QStringLiteral("White")},
        {Black, QStringLiteral("Black")},
        {AnswerWhite, QStringLiteral("white")},
        {AnswerBlack, QStringLiteral("black")},
        {AnswerYes, QStringLiteral("yes")},
        {AnswerNo, QStringLiteral("no")},
        {Takes, QStringLiteral("takes")},
        {Check, QStringLiteral("check")},
        {Mate, QStringLiteral("mate")},
        {PromotesTo, QStringLiteral("promotes to")},
        {CastlesShort, QStringLiteral("castles short")},
        {CastlesLong, QStringLiteral("castles long")},
        {To, QStringLiteral("to")},
        {Square, QStringLiteral("%1-%2")},
        {Correct, QStringLiteral("correct, %1 points")},
        {CorrectOnePoint, QStringLiteral("correct, 1 point")},
        {Wrong, QStringLiteral("wrong: the answer was %1")},
    };
    const char *ranks[] = {"one", "two", "three", "four", "five", "six", "seven", "eight"};
    for (int i = 0; i < 8; ++i)
        entries.append({FileKey(QChar(u'a' + i)), QString(QChar(u'A' + i))});
    for (int i = 0; i < 8; ++i)
        entries.append({RankKey(i + 1), QString::fromLatin1(ranks[i])});
    // The position told on demand.
    const PositionText::Words position = PositionText::EnglishWords();
    entries.append({{WhitePiece, position.WhitePiece},
                    {BlackPiece, position.BlackPiece},
                    {Marked, position.Marked},
                    {Star, position.Star},
                    {RankLine, position.RankLine},
                    {FileLine, position.FileLine},
                    {EmptyBoard, position.EmptyBoard}});
    return entries;
}

QString Lookup(const Language &language, const QString &key)
{
    QString word = language.Lookup(key, Section);
    if (word != key)
        return word;
    static const QList<Entry> entries = Entries();
    for (const Entry &entry : entries) {
        if (entry.Key == key)
            return entry.English;
    }
    return key;
}

PositionText::Words PositionWords(const Language &language)
{
    using namespace Word;
    PositionText::Words words;
    const QString pieces[6] = {King, Queen, Rook, Bishop, Knight, Pawn};
    for (int i = 0; i < 6; ++i)
        words.Pieces[i] = Lookup(language, pieces[i]);
    words.White = Lookup(language, White);
    words.Black = Lookup(language, Black);
    words.WhitePiece = Lookup(language, WhitePiece);
    words.BlackPiece = Lookup(language, BlackPiece);
    words.Marked = Lookup(language, Marked);
    words.Star = Lookup(language, Star);
    words.RankLine = Lookup(language, RankLine);
    words.FileLine = Lookup(language, FileLine);
    words.EmptyBoard = Lookup(language, EmptyBoard);
    return words;
}

} // namespace SpeechWords
