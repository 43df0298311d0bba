#pragma once

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

class IniFile;
class Language;

// The numbers of the offline ranking and of the status bar, as texts ready for
// the grids and labels. Everything is read from the player file.
namespace Ranking {

// The details of one exercise for one player, the seven columns of the
// details grid in their order.
struct DetailRow
{
    QString Exercise; // the identifier; "#1" for "Exercise#1"
    QString Answers;
    QString Points;
    QString Average; // "0" without answers
    QString Factor;
    QString Bonus;
    QString Score;
};

struct Table
{
    // Per player, in the order given: the name and the ranking score ("#0.##").
    QStringList Players;
    QStringList Scores;
    // One row per registered exercise, in registry order, for the selected
    // player; empty when no player is selected.
    QList<DetailRow> Details;
};

// The score an exercise adds to the ranking: counts only with 1 answer or more
// and a factor above 0 (the exercise loaded from a file, factor 0, adds nothing).
double RankingExerciseScore(int c, int p, double factor);

// The ranking of players (in their list order) with the details of the player
// at selectedIndex (from 0; none when out of range). Stored values that are not
// integers read as 0. The exercise loaded from a file shows its identifier in
// full, never shortened by ExerciseColumnText(). Costs one pass over each
// player's results.
Table ComputeRanking(const IniFile &file, const QStringList &players, int selectedIndex,
                     const QLocale &locale = QLocale::system());

// One player's row of the ranking: the ranking score ("#0.##") and the
// details, as ComputeRanking gives them for the selected player, for the
// cost of that player alone.
struct PlayerDetails
{
    QString Score;
    QList<DetailRow> Details;
};
PlayerDetails ComputeDetails(const IniFile &file, const QString &player, const QLocale &locale = QLocale::system());

// The text of the details grid's exercise column: the identifier from its 9th
// character on when it begins with "Exercise", else the whole identifier.
QString ExerciseColumnText(const QString &identifier);

// value rounded to two decimals, trailing zeros and a bare separator dropped,
// at least one digit before the separator, locale's decimal separator, no
// grouping: 3.456 -> "3.46", 2.5 -> "2.5", 4 -> "4", -0.001 -> "0". The
// ranking's "#0.##" (averages, factors, scores) and "0.##" (bonuses) both
// come out this way.
QString FormatNumber(double value, const QLocale &locale = QLocale::system());

// The texts of the status bar's two labels.
struct PlayerStatus
{
    QString Player; // L_cPlayer
    QString Points; // L_cPoints
};

// With a player logged in: the player's name, and either "<PointTotal> (<TotalScore>
// total)" while an exercise is chosen or "<TotalScore> total" without one ("total"
// translated). With nobody logged in: the translation of "no player" and an empty
// points text.
PlayerStatus PlayerStatusTexts(const QString &player, bool exerciseChosen, int pointTotal, double totalScore,
                               const Language &language, const QLocale &locale = QLocale::system());

} // namespace Ranking
