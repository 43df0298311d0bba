#include "printedranking.h"

#include "inifile.h"
#include "language.h"
#include "ranking.h"
#include "registry.h"
#include "resultsstore.h"
#include "textkeys.h"

#include <algorithm>

namespace PrintedRanking {

namespace {

// Spacing in printer pixels, as the printout has always had it: small enough
// to vanish at a printer's resolution, so lines sit nearly flush.
constexpr int LineGap = 2;
constexpr int DateGap = 20;
constexpr int PlayerGap = 20;

struct RegisteredExercise
{
    QString Id;
    QString AnswersKey;
    QString PointsKey;
    QString Factor; // as printed
    double FactorValue;
};

} // namespace

QString Elided(const QString &text, int width, const FontStyle &font, const TextMeasure &measure)
{
    if (measure.Width(text, font) <= width)
        return text;
    const QString ellipsis(QChar(0x2026));
    // The longest start that fits, by halving: a path may be long.
    qsizetype low = 0;
    qsizetype high = text.size() - 1;
    while (low < high) {
        const qsizetype middle = (low + high + 1) / 2;
        if (measure.Width(text.left(middle) + ellipsis, font) <= width)
            low = middle;
        else
            high = middle - 1;
    }
    // Never keep half of a surrogate pair.
    if (low > 0 && text.at(low - 1).isHighSurrogate())
        --low;
    return text.left(low) + ellipsis;
}

Layout ComputeLayout(const IniFile &file, const QStringList &players, const Language &language, const QDate &date,
                     const TextMeasure &measure, int pageHeight, int pageWidth, const QLocale &locale)
{
    using namespace TextKeys::Text;
    const QLocale numbers = language.NumberLocale();
    const QList<PlayerFile::ResultKeys> keys = ResultsStore::ExerciseKeys();
    const int count = static_cast<int>(keys.size());
    QList<RegisteredExercise> exercises;
    exercises.reserve(count);
    for (int i = 0; i < count; ++i) {
        const TExercise *exercise = ExerciseAt(i);
        const double factor = exercise->GetFactor();
        exercises.append(
            {exercise->GetName(), keys[i].Answers, keys[i].Points, Ranking::FormatNumber(factor, numbers), factor});
    }
    QStringList headers
        = {language.Core(Exercise), language.Core(Answers), language.Core(Points), language.Core(Average),
           language.Core(Factor),   language.Core(Bonus),   language.Core(Score)};
    const QString scoreWord = language.Core(Score);

    Layout layout;
    const int m = measure.Width(QStringLiteral("Exerci"), TextFont);
    // On narrow paper (A5) seven columns of the usual pitch reach past its
    // edge. The number columns then take what their headers and numbers need,
    // down to what leaves the exercise column room for "Exercise#10"; what
    // still does not fit is cut with an ellipsis.
    const int usual = measure.Width(QStringLiteral("Exercise#100---"), TextFont);
    const int gap = measure.Width(QStringLiteral("--"), TextFont);
    const int available = std::max(7, pageWidth - 2 * m);
    int w = usual;
    int first = usual;
    if (7 * usual > available) {
        int needed = measure.Width(QStringLiteral("000000"), TextFont);
        for (int j = 1; j < headers.size(); ++j)
            needed = std::max(needed, measure.Width(headers.at(j), TextFont));
        const int identifier = measure.Width(QStringLiteral("Exercise#10"), TextFont) + gap;
        w = std::min({usual, needed + gap, std::max(available / 7, (available - identifier) / 6)});
        first = std::min(usual, available - 6 * w);
    }
    auto left = [&](int j) { return j == 0 ? m : m + first + (j - 1) * w; };
    for (int j = 0; j < headers.size(); ++j)
        headers[j] = Elided(headers.at(j), (j == 0 ? first : w) - gap, TextFont, measure);
    for (RegisteredExercise &exercise : exercises)
        exercise.Id = Elided(exercise.Id, first - gap, TextFont, measure);
    layout.Margin = m;
    layout.ColumnPitch = w;
    layout.FirstColumnWidth = first;
    layout.Texts.reserve(2 + players.size() * (1 + 7 * (count + 1)));
    int page = 0;
    auto place = [&](int x, int top, FontStyle font, const QString &text) {
        layout.Texts.append({page, x, top, font, text});
    };

    const QString title = language.Core(OfflineRankingTitle);
    place(m, m, TitleFont, title);
    int y = m + measure.Height(title, TitleFont) + LineGap;
    const QString today = locale.toString(date, QLocale::ShortFormat);
    place(m, y, TextFont, today);
    y += measure.Height(today, TextFont) + DateGap;

    const int headerStep = measure.Height(Score, TextFont) + LineGap;
    const int rowStep = measure.Height(QStringLiteral("0123456789"), TextFont) + LineGap;
    const int bottom = pageHeight - m;

    for (qsizetype k = 0; k < players.size(); ++k) {
        const QString &player = players.at(k);
        const int headingStep = measure.Height(player, HeadingSpaceFont) + LineGap;
        // From the heading's top to the foot of the last row.
        const int tableHeight = headingStep + headerStep + count * rowStep - LineGap;
        if (k % 3 == 2 || (y > m && y + tableHeight > bottom)) {
            ++page;
            y = m;
        }
        const int headingTop = y;
        y += headingStep;
        for (int j = 0; j < headers.size(); ++j)
            place(left(j), y, TextFont, headers.at(j));
        y += headerStep;

        double score = 0.0;
        for (const RegisteredExercise &exercise : exercises) {
            const int c = file.ReadInteger(player, exercise.AnswersKey, 0);
            const int p = file.ReadInteger(player, exercise.PointsKey, 0);
            const double exerciseScore = ResultsStore::ExerciseScore(c, p, exercise.FactorValue);
            score += exerciseScore;
            const QString columns[] = {
                exercise.Id,
                QString::number(c),
                QString::number(p),
                c < 1 ? QStringLiteral("0") : Ranking::FormatNumber(static_cast<double>(p) / c, numbers),
                exercise.Factor,
                Ranking::FormatNumber(ResultsStore::Bonus(c), numbers),
                Ranking::FormatNumber(exerciseScore, numbers),
            };
            for (int j = 0; j < 7; ++j)
                place(left(j), y, TextFont, columns[j]);
            y += rowStep;
        }
        place(m, headingTop, HeadingFont,
              player + QLatin1String(" (") + scoreWord + QLatin1Char(' ') + Ranking::FormatNumber(score, numbers)
                  + QLatin1Char(')'));
        y += PlayerGap;
    }
    layout.PageCount = page + 1;
    return layout;
}

} // namespace PrintedRanking
