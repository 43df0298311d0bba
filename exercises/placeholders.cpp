/*
 * Expands the leftmost placeholder on each pass and rescans from the start, so a looked-up value
 * may itself hold placeholders; the current lookup sits in one shared slot.
 */
#include "placeholders.h"

namespace {

// Enough for any chain of translated words; a value that names itself never ends.
constexpr int MaxPasses = 1000;
constexpr qsizetype MaxLength = 1 << 16;

ChessWordLookup &Source()
{
    static ChessWordLookup source;
    return source;
}

} // namespace

QString ExpandPlaceholders(QString text, const ChessWordLookup &chessWord)
{
    // The size is tested only before a pass, so the last value inserted can still take the text
    // past MaxLength.
    for (int pass = 0; pass < MaxPasses && text.size() <= MaxLength; ++pass) {
        const qsizetype first = text.indexOf(u'%');
        if (first < 0)
            return text;
        const qsizetype second = text.indexOf(u'%', first + 1);
        QString word;
        QString after;
        if (second < 0) {
            after = text.mid(first + 1);
        } else {
            word = text.mid(first + 1, second - first - 1);
            after = text.mid(second + 1);
        }
        // Calling an empty std::function would throw, so without a lookup the word replaces
        // itself: "%K%h6" becomes "Kh6".
        const QString value = word.isEmpty() ? QString() : (chessWord ? chessWord(word) : word);
        text = text.left(first) + value + after;
    }
    text.remove(u'%');
    return text;
}

void SetChessWordSource(ChessWordLookup source)
{
    Source() = std::move(source);
}

QString ExpandWithCurrentChessWords(const QString &text)
{
    return ExpandPlaceholders(text, Source());
}
