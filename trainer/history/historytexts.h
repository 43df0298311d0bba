#pragma once

#include <QString>
#include <QStringList>

// The texts of the history, the progress page and the practice of weak spots:
// section "History" of the language files, English text as the key (menu
// items by their component name). The language test checks that every
// shipped language file has each of them.
namespace HistoryTexts {

inline const QString Section = QStringLiteral("History");

inline const QString MenuProgress = QStringLiteral("M_progress");
inline const QString MenuPracticeWeakSpots = QStringLiteral("M_practiceWeakSpots");
inline const QString DefaultMenuProgress = QStringLiteral("pr&ogress");
inline const QString DefaultMenuPracticeWeakSpots = QStringLiteral("practice &weak spots");

inline const QString Title = QStringLiteral("Progress of %1");
inline const QString Exercise = QStringLiteral("Exercise:");
inline const QString BySession = QStringLiteral("by session");
inline const QString ByDay = QStringLiteral("by day");
inline const QString PointsPerAnswer = QStringLiteral("Points per answer");
inline const QString SecondsPerAnswer = QStringLiteral("Seconds per answer");
inline const QString ShareRight = QStringLiteral("Right answers (%)");
inline const QString Trend = QStringLiteral("Trend");
inline const QString Session = QStringLiteral("Session");
inline const QString Day = QStringLiteral("Day");
inline const QString NoPlayer = QStringLiteral("Log in as a player to see the progress.");
inline const QString NoHistory = QStringLiteral(
    "No answers of %1 are recorded yet. Answer a few questions of any exercise, and your progress shows here.");
// The values come in the order count, share, then average, best and latest, first for points and
// then for seconds. The lone % after %2 is no place, since arg looks for a digit after the sign,
// so it stays as the percent sign.
inline const QString Summary = QStringLiteral(
    "%1 answers, %2 % right. Points per answer: %3 on average, %4 in the best session, %5 in the latest answers. "
    "Seconds per answer: %6 on average, %7 in the best session, %8 in the latest answers.");
inline const QString WeakSquaresTitle = QStringLiteral("Weak squares");
inline const QString LegendStrong = QStringLiteral("sure and quick");
inline const QString LegendWeak = QStringLiteral("errors or slow");
inline const QString LegendNone = QStringLiteral("not asked yet");
inline const QString Weakest = QStringLiteral("Weakest squares: %1");
inline const QString NoWeakSquares = QStringLiteral("No weak squares so far.");
inline const QString NoBoard = QStringLiteral("This exercise does not ask about single squares.");
inline const QString Export = QStringLiteral("Export CSV...");
inline const QString ExportTitle = QStringLiteral("Export the history");
// Both places are best filled in one arg call: in a chain of calls, a %2 inside the player's name
// would be taken for the path's place.
inline const QString ExportDone = QStringLiteral("The history of %1 was saved to %2.");
inline const QString ExportFailed = QStringLiteral("The history could not be saved to %1: %2");
inline const QString Close = QStringLiteral("Close");
inline const QString Unusable = QStringLiteral(
    "The answer history %1 cannot be used (%2). The trainer goes on without it; points and rankings are not "
    "affected.");

// Every key above, for the language test.
QStringList Keys();

} // namespace HistoryTexts
