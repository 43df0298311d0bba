/*
 * Judges answers by equality after both sides are put in ASCII capitals, by first letter or by
 * whole text.
 */
#include "exercise.h"

#include "placeholders.h"
#include "textcodec.h"

using TextCodec::AsciiUpper;

// Typing the whole word fails: for "White", "w" passes but "white" does not.
bool CheckFirstLetter(const TMOXQuestion &question, const QString &answer)
{
    return AsciiUpper(answer) == AsciiUpper(question.Answer.left(1));
}

bool CheckTypedAnswer(const TMOXQuestion &question, const QString &answer)
{
    const QString given = AsciiUpper(answer);
    if (given == AsciiUpper(question.Answer))
        return true;
    return given == AsciiUpper(ExpandWithCurrentChessWords(question.Answer));
}
