#pragma once

#include <QtGlobal>

// The question cycle's clock and points, apart from the window.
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

} // namespace QuestionCycle
