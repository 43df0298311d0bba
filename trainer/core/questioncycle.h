#pragma once

#include "exercisefile.h"

#include <QString>
#include <QtGlobal>

class Language;

// The arithmetic of the question cycle, apart from the window.
namespace QuestionCycle {

// The tick counter (milliseconds) in whole tenths of a second, cut to 32 bits
// the way the question's start time is kept.
qint32 TenthsOf(qint64 tickMilliseconds);
// Whole seconds from start (in tenths) to now (in milliseconds), both cut to
// whole tenths first, truncated toward zero.
qint64 ElapsedSeconds(qint32 startTenths, qint64 nowMilliseconds);
// Points a correct answer earns after that many seconds: 10, 5, 3, 2 or 1.
int PointsForSeconds(qint64 seconds);
// Points a wrong answer costs.
constexpr int WrongAnswerPenalty = 5;

// Character heights, in pixels, by the length of the text shown.
int QuestionFontPixels(qsizetype length); // 60, 29 or 22
int HeadlineFontPixels(qsizetype length); // 29 or 20
int DescriptionFontPixels(qsizetype length); // 13 or 10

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

// The program's line break is line feed followed by carriage return; labels
// show it, and a lone carriage return or line feed, as one line break.
QString DisplayText(const QString &text);

} // namespace QuestionCycle
