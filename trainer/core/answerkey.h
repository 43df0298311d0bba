#pragma once

#include "exercisefile.h"

#include <QString>

class Language;

// The answer a key gives in the question cycle, apart from the window.
namespace QuestionCycle {

// The answer that a released key gives to a question of answerKind: White or
// Black to a colour question, Yes or No to a yes/no question, each as
// AnswerLetter::Given() writes it ("W", "B", "Y", "N"); empty when it
// gives none (any other key or kind). An answer's key is the first letter, in
// capitals, of its entry in section "Key" of language (TextKeys::AnswerKey; the
// entry's key itself when there is none); an entry with an empty value gives
// that answer no key. When two answers share a letter, the first of White and
// Black, or of Yes and No, takes it. The key is a Qt::Key: a letter's code is
// that of its capital.
QString AnswerForKey(const Language &language, AnswerKind answerKind, int key);

} // namespace QuestionCycle
