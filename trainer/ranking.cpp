#include "ranking.h"

#include "inidocument.h"
#include "inifile.h"
#include "language.h"
#include "registry.h"
#include "resultsstore.h"
#include "textkeys.h"

namespace Ranking {

double RankingExerciseScore(int c, int p, double factor)
{
    if (c < 1 || !(factor > 0.0))
        return 0.0;
    return ResultsStore::ExerciseScore(c, p, factor);
}

QString ExerciseColumnText(const QString &identifier)
{
    if (identifier.startsWith(QLatin1String("Exercise")))
        return identifier.mid(8);
    return identifier;
}

QString FormatNumber(double value, const QLocale &locale)
{
    // Fixed notation in the C locale, then the separator swapped: the locale's
    // own formatting would add group separators and its own digits.
    QString text = QString::number(value, 'f', 2);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point >= 0) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
        else
            text.replace(point, 1, locale.decimalPoint());
    }
    if (text == QLatin1String("-0"))
        return QStringLiteral("0");
    return text;
}

namespace {

struct Entry
{
    QString Shown;
    QString AnswersKey;
    QString PointsKey;
    double Factor;
};

QList<Entry> Entries()
{
    const QList<PlayerFile::ResultKeys> keys = ResultsStore::ExerciseKeys();
    QList<Entry> exercises;
    exercises.reserve(keys.size());
    for (int i = 0; i < keys.size(); ++i) {
        const TExercise *exercise = ExerciseAt(i);
        const QString id = exercise->GetName();
        // A loaded file may be named like a registered exercise, "Exercise#11":
        // shown shortened, its row would look like that exercise's.
        const QString shown = ResultsStore::IsLoadedExerciseSlot(i) ? id : ExerciseColumnText(id);
        exercises.append({shown, keys[i].Answers, keys[i].Points, exercise->GetFactor()});
    }
    return exercises;
}

// The keys of every exercise's answers and points, in that order, prepared
// for the document once for all players.
QList<QByteArray> PreparedKeys(const IniDocument &document, const QList<Entry> &exercises)
{
    QStringList keys;
    keys.reserve(2 * exercises.size());
    for (const Entry &exercise : exercises)
        keys << exercise.AnswersKey << exercise.PointsKey;
    return document.PreparedKeys(keys);
}

// The player's ranking score, and the details when details is not null.
// values is room for the numbers read, kept from player to player.
double PlayerScore(const IniDocument &document, const QString &player, const QList<Entry> &exercises,
                   const QList<QByteArray> &keys, QList<int> &values, QList<DetailRow> *details, const QLocale &locale)
{
    document.ReadIntegers(player, keys, 0, values);
    double rankingScore = 0.0;
    for (qsizetype i = 0; i < exercises.size(); ++i) {
        const Entry &exercise = exercises[i];
        const int c = values[2 * i];
        const int p = values[2 * i + 1];
        const double score = RankingExerciseScore(c, p, exercise.Factor);
        rankingScore += score;
        if (details == nullptr)
            continue;
        const bool counts = c >= 1 && exercise.Factor > 0.0;
        details->append({exercise.Shown, QString::number(c), QString::number(p),
                         c < 1 ? QStringLiteral("0") : FormatNumber(static_cast<double>(p) / c, locale),
                         FormatNumber(exercise.Factor, locale),
                         FormatNumber(counts ? ResultsStore::Bonus(c) : 0.0, locale), FormatNumber(score, locale)});
    }
    return rankingScore;
}

} // namespace

Table ComputeRanking(const IniFile &file, const QStringList &players, int selectedIndex, const QLocale &locale)
{
    const QList<Entry> exercises = Entries();
    Table table;
    table.Players = players;
    table.Scores.reserve(players.size());
    // Every number from one state of the file, so that a save of another
    // trainer while the ranking is made cannot show a mix of before and after.
    file.Read([&](const IniDocument &document) {
        const QList<QByteArray> keys = PreparedKeys(document, exercises);
        QList<int> values;
        for (qsizetype row = 0; row < players.size(); ++row) {
            QList<DetailRow> *details = row == selectedIndex ? &table.Details : nullptr;
            table.Scores.append(
                FormatNumber(PlayerScore(document, players.at(row), exercises, keys, values, details, locale), locale));
        }
    });
    return table;
}

PlayerDetails ComputeDetails(const IniFile &file, const QString &player, const QLocale &locale)
{
    const QList<Entry> exercises = Entries();
    PlayerDetails result;
    file.Read([&](const IniDocument &document) {
        QList<int> values;
        result.Score = FormatNumber(PlayerScore(document, player, exercises, PreparedKeys(document, exercises), values,
                                                &result.Details, locale),
                                    locale);
    });
    return result;
}

PlayerStatus PlayerStatusTexts(const QString &player, bool exerciseChosen, int pointTotal, double totalScore,
                               const Language &language, const QLocale &locale)
{
    if (player.isEmpty())
        return {language.Core(TextKeys::Text::NoPlayer), QString()};
    const QString total = FormatNumber(totalScore, locale) + QLatin1Char(' ') + language.Core(TextKeys::Text::Total);
    if (exerciseChosen)
        return {player, QString::number(pointTotal) + QLatin1String(" (") + total + QLatin1Char(')')};
    return {player, total};
}

} // namespace Ranking
