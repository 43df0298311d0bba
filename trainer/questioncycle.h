#pragma once

#include <QString>
#include <QtGlobal>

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
int QuestionFontPixels(qsizetype length);    // 60, 29 or 22
int HeadlineFontPixels(qsizetype length);    // 29 or 20
int DescriptionFontPixels(qsizetype length); // 13 or 10

// a + b without wrapping: stops at the limits of a 32-bit integer.
qint32 SaturatingAdd(qint32 a, qint32 b);

// The program's line break is line feed followed by carriage return; labels
// show it, and a lone carriage return or line feed, as one line break.
QString DisplayText(const QString &text);

} // namespace QuestionCycle
