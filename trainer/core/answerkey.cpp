#include "answerkey.h"

#include "language.h"
#include "textcodec.h"
#include "textkeys.h"

namespace QuestionCycle {

QString AnswerForKey(const Language &language, AnswerKind answerKind, int key)
{
    struct AnswerByKey
    {
        AnswerKind Kind;
        const QString &Entry;
        char16_t Answer;
    };
    static const AnswerByKey answers[] = {
        {AnswerColour, TextKeys::AnswerKey::White, AnswerLetter::White},
        {AnswerColour, TextKeys::AnswerKey::Black, AnswerLetter::Black},
        {AnswerYesNo, TextKeys::AnswerKey::Yes, AnswerLetter::Yes},
        {AnswerYesNo, TextKeys::AnswerKey::No, AnswerLetter::No},
    };
    for (const AnswerByKey &answer : answers) {
        if (answer.Kind != answerKind)
            continue;
        const QString letter = language.Lookup(answer.Entry, TextKeys::Key);
        if (!letter.isEmpty() && key == TextCodec::AsciiUpper(letter.left(1)).at(0).unicode())
            return AnswerLetter::Given(answer.Answer);
    }
    return QString();
}

} // namespace QuestionCycle
