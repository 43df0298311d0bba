#include "ranking.h"

#include "inidocument.h"
#include "inifile.h"
#include "language.h"
#include "registry.h"
#include "resultsstore.h"
#include "textkeys.h"

#include <cmath>
#include <iterator>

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

namespace {

// |value| rounded to two decimals as QString::number(value, 'f', 2) rounds it:
// its exact binary value, a half away from zero. False when |value| is not
// below 2^53 (or not a number).
bool RoundedHundredths(double value, quint64 &hundredths)
{
    const double magnitude = std::fabs(value);
    if (!(magnitude < 0x1p53))
        return false;
    // magnitude = mantissa / 2^shift exactly, mantissa below 2^53.
    int exponent = 0;
    const double fraction = std::frexp(magnitude, &exponent);
    const auto mantissa = static_cast<quint64>(std::ldexp(fraction, 53));
    const int shift = 53 - exponent;
    const quint64 scaled = mantissa * 100; // below 2^60
    if (shift == 0) {
        hundredths = scaled;
    } else if (shift >= 62) {
        hundredths = 0; // below half a hundredth
    } else {
        const quint64 remainder = scaled & ((quint64(1) << shift) - 1);
        hundredths = (scaled >> shift) + (remainder >= (quint64(1) << (shift - 1)) ? 1 : 0);
    }
    return true;
}

// FormatNumber with the separator looked up once: the ranking formats a
// score for every player.
QString FormatWith(double value, const QString &decimalPoint)
{
    quint64 hundredths = 0;
    if (!RoundedHundredths(value, hundredths)) {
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
                text.replace(point, 1, decimalPoint);
        }
        return text;
    }
    // Digits from the end: the decimals without trailing zeros, the whole
    // part, a sign unless the rounded value is 0.
    char digits[24];
    char *begin = std::end(digits);
    quint64 whole = hundredths / 100;
    const int decimals = static_cast<int>(hundredths % 100);
    const int decimalCount = decimals == 0 ? 0 : (decimals % 10 == 0 ? 1 : 2);
    do {
        *--begin = static_cast<char>('0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    const bool negative = value < 0 && hundredths != 0;
    const qsizetype wholeCount = std::end(digits) - begin;
    const qsizetype size
        = (negative ? 1 : 0) + wholeCount + (decimalCount > 0 ? decimalPoint.size() + decimalCount : 0);
    QString text(size, Qt::Uninitialized);
    QChar *out = text.data();
    if (negative)
        *out++ = QLatin1Char('-');
    for (const char *digit = begin; digit != std::end(digits); ++digit)
        *out++ = QLatin1Char(*digit);
    if (decimalCount > 0) {
        for (const QChar c : decimalPoint)
            *out++ = c;
        *out++ = QLatin1Char(static_cast<char>('0' + decimals / 10));
        if (decimalCount == 2)
            *out++ = QLatin1Char(static_cast<char>('0' + decimals % 10));
    }
    return text;
}

} // namespace

QString FormatNumber(double value, const QLocale &locale)
{
    return FormatWith(value, locale.decimalPoint());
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
                   const QList<QByteArray> &keys, QList<int> &values, QList<DetailRow> *details,
                   const QString &decimalPoint)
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
                         c < 1 ? QStringLiteral("0") : FormatWith(static_cast<double>(p) / c, decimalPoint),
                         FormatWith(exercise.Factor, decimalPoint),
                         FormatWith(counts ? ResultsStore::Bonus(c) : 0.0, decimalPoint),
                         FormatWith(score, decimalPoint)});
    }
    return rankingScore;
}

} // namespace

Table ComputeRanking(const IniFile &file, const QStringList &players, int selectedIndex, const QLocale &locale)
{
    const QList<Entry> exercises = Entries();
    const QString decimalPoint = locale.decimalPoint();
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
            table.Scores.append(FormatWith(
                PlayerScore(document, players.at(row), exercises, keys, values, details, decimalPoint), decimalPoint));
        }
    });
    return table;
}

PlayerDetails ComputeDetails(const IniFile &file, const QString &player, const QLocale &locale)
{
    const QList<Entry> exercises = Entries();
    const QString decimalPoint = locale.decimalPoint();
    PlayerDetails result;
    file.Read([&](const IniDocument &document) {
        QList<int> values;
        result.Score = FormatWith(PlayerScore(document, player, exercises, PreparedKeys(document, exercises), values,
                                              &result.Details, decimalPoint),
                                  decimalPoint);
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
