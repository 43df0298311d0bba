#include "printedranking.h"

#include "inifile.h"
#include "language.h"
#include "ranking.h"
#include "registry.h"
#include "resultsstore.h"
#include "textkeys.h"

namespace PrintedRanking {

namespace {

// Spacing in printer pixels, as the printout has always had it: small enough
// to vanish at a printer's resolution, so lines sit nearly flush.
constexpr int LineGap = 2;
constexpr int DateGap = 20;
constexpr int PlayerGap = 20;

// What the rows need of an exercise, gathered once so that the loop over players repeats no lookup
// or factor formatting. FactorValue goes into the score, Factor only onto the paper.
struct RegisteredExercise
{
    QString Id;
    QString AnswersKey;
    QString PointsKey;
    QString Factor; // as printed
    double FactorValue;
};

} // namespace

Layout ComputeLayout(const IniFile &file, const QStringList &players, const Language &language, const QDate &date,
                     const TextMeasure &measure, int pageHeight, const QLocale &locale)
{
    using namespace TextKeys::Text;
    const int count = ExerciseCount();
    QList<RegisteredExercise> exercises;
    exercises.reserve(count);
    for (int i = 0; i < count; ++i) {
        const TExercise *exercise = ExerciseAt(i);
        const QString id = exercise->GetName();
        const QString stem = ResultsStore::KeyStem(i);
        const double factor = exercise->GetFactor();
        exercises.append({id, stem + QLatin1String("_c"), stem + QLatin1String("_p"),
                          Ranking::FormatNumber(factor, locale), factor});
    }
    const QStringList headers
        = {language.Core(Exercise), language.Core(Answers), language.Core(Points), language.Core(Average),
           language.Core(Factor),   language.Core(Bonus),   language.Core(Score)};
    const QString scoreWord = language.Core(Score);

    Layout layout;
    const int m = measure.Width(QStringLiteral("Exerci"), TextFont);
    const int w = measure.Width(QStringLiteral("Exercise#100---"), TextFont);
    layout.Margin = m;
    layout.ColumnPitch = w;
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
            place(m + j * w, y, TextFont, headers.at(j));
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
                c < 1 ? QStringLiteral("0") : Ranking::FormatNumber(static_cast<double>(p) / c, locale),
                exercise.Factor,
                Ranking::FormatNumber(ResultsStore::Bonus(c), locale),
                Ranking::FormatNumber(exerciseScore, locale),
            };
            for (int j = 0; j < 7; ++j)
                place(m + j * w, y, TextFont, columns[j]);
            y += rowStep;
        }
        place(m, headingTop, HeadingFont,
              player + QLatin1String(" (") + scoreWord + QLatin1Char(' ') + Ranking::FormatNumber(score, locale)
                  + QLatin1Char(')'));
        y += PlayerGap;
    }
    layout.PageCount = page + 1;
    return layout;
}

} // namespace PrintedRanking
