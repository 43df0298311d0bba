#include "progress.h"

#include <QTest>

#include <limits>

namespace {

// Answers given as "minutes after the start : seconds : points", one a line of
// text, such as "0:3:5 1:12:-5 45:2:10" (a wrong answer has negative points).
QList<AnswerRecord> Answers(const QString &text, const QDateTime &start)
{
    QList<AnswerRecord> answers;
    for (const QString &item : text.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList parts = item.split(u':');
        AnswerRecord a;
        a.When = start.addSecs(parts[0].toLongLong() * 60);
        a.Seconds = parts[1].toInt();
        a.Points = parts[2].toInt();
        // Zero points count as wrong: "104:4:0" in the summary rows is a wrong answer although it
        // isn't negative.
        a.Correct = a.Points > 0;
        answers << a;
    }
    return answers;
}

QDateTime Evening()
{
    // The midnight row and the date checked in buckets() both depend on this start, so changing it
    // means reworking them.
    return QDateTime(QDate(2026, 12, 1), QTime(20, 0));
}

// Two fixed decimals make the means comparable as text: 7 seconds over 3 answers reads "2.33". An
// empty list gives an empty string, which the row "none" expects.
QString Describe(const QList<Progress::Bucket> &buckets)
{
    QStringList parts;
    for (const Progress::Bucket &b : buckets)
        parts << QStringLiteral("%1/%2/%3/%4")
                     .arg(b.Answers)
                     .arg(b.MeanPoints, 0, 'f', 2)
                     .arg(b.MeanSeconds, 0, 'f', 2)
                     .arg(b.ShareRight, 0, 'f', 2);
    return parts.join(u' ');
}

} // namespace

class TestProgress : public QObject
{
    Q_OBJECT
private slots:
    void buckets_data();
    void buckets();
    void trend_data();
    void trend();
    void summary_data();
    void summary();
    void axisLabelsEachBucketOnce_data();
    void axisLabelsEachBucketOnce();
    void anyStoredTimeHasAQuarterAndADay_data();
    void anyStoredTimeHasAQuarterAndADay();
};

void TestProgress::buckets_data()
{
    QTest::addColumn<QString>("answers");
    QTest::addColumn<QString>("sessions"); // answers/points/seconds/share right per bucket
    QTest::addColumn<QString>("days");
    QTest::newRow("none") << ""
                          << ""
                          << "";
    QTest::newRow("one answer") << "0:3:5"
                                << "1/5.00/3.00/1.00"
                                << "1/5.00/3.00/1.00";
    QTest::newRow("a gap of exactly 30 minutes stays one session") << "0:2:10 30:4:-5"
                                                                   << "2/2.50/3.00/0.50"
                                                                   << "2/2.50/3.00/0.50";
    // The second session averages (-5 + 10) / 2 = 2.50 points, while the day averages all three
    // answers: 15 / 3 = 5.00 points and 2 of 3 right, 0.67.
    QTest::newRow("a gap over 30 minutes starts a session, the day stays") << "0:2:10 31:4:-5 32:1:10"
                                                                           << "1/10.00/2.00/1.00 2/2.50/2.50/0.50"
                                                                           << "3/5.00/2.33/0.67";
    // 20:00 + 239 minutes is 23:59, + 241 minutes 00:01 the next day, two minutes apart.
    QTest::newRow("midnight splits days, not a session") << "239:3:5 241:5:3"
                                                         << "2/4.00/4.00/1.00"
                                                         << "1/5.00/3.00/1.00 1/3.00/5.00/1.00";
    QTest::newRow("all wrong") << "0:1:-5 1:1:-5"
                               << "2/-5.00/1.00/0.00"
                               << "2/-5.00/1.00/0.00";
}

void TestProgress::buckets()
{
    QFETCH(QString, answers);
    QFETCH(QString, sessions);
    QFETCH(QString, days);
    const QList<AnswerRecord> records = Answers(answers, Evening());
    QCOMPARE(Describe(Progress::BySession(records)), sessions);
    QCOMPARE(Describe(Progress::ByDay(records)), days);
    // The row "none" gives no buckets, and first() must not be called on an empty list.
    if (!records.isEmpty()) {
        QCOMPARE(Progress::BySession(records).first().Start, records.first().When);
        QCOMPARE(Progress::ByDay(records).first().Day, QDate(2026, 12, 1));
    }
}

void TestProgress::trend_data()
{
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("slope");
    QTest::newRow("none") << QList<double>{} << 0.0 << 0.0;
    QTest::newRow("one value is flat") << QList<double>{4} << 4.0 << 0.0;
    QTest::newRow("a rising line") << QList<double>{1, 3, 5, 7} << 1.0 << 2.0;
    QTest::newRow("falling seconds") << QList<double>{9, 8, 7} << 9.0 << -1.0;
    // Least squares over positions 0 to 9: the products of the deviations sum to 5 and the squared
    // position deviations to 82.5, so the slope is 5 / 82.5 = 2 / 33. The line passes through the
    // mean point (4.5, 3), which gives the start.
    QTest::newRow("noise around a flat line")
        << QList<double>{2, 4, 2, 4, 2, 4, 2, 4, 2, 4} << 3.0 - 4.5 * 2.0 / 33 << 2.0 / 33;
}

void TestProgress::trend()
{
    QFETCH(QList<double>, values);
    QFETCH(double, start);
    QFETCH(double, slope);
    const Progress::Trend trend = Progress::LinearTrend(values);
    // An absolute tolerance also works where 0 is expected; the relative comparison QCOMPARE makes
    // for doubles is unsuited to that.
    QVERIFY2(qAbs(trend.Start - start) < 1e-9, qPrintable(QString::number(trend.Start)));
    QVERIFY2(qAbs(trend.Slope - slope) < 1e-9, qPrintable(QString::number(trend.Slope)));
}

void TestProgress::summary_data()
{
    QTest::addColumn<QString>("answers");
    // answers, share right, mean points, best points, best seconds, recent points
    QTest::addColumn<QList<double>>("figures");
    QTest::newRow("none") << "" << QList<double>{0, 0, 0, 0, 0, 0};
    // Sessions: 2 answers averaging 10 (too short to be the best), then 5
    // answers averaging 4, then 5 averaging 6.
    QTest::newRow("a short session is no record")
        << "0:1:10 1:1:10  100:4:5 101:4:5 102:4:5 103:4:5 104:4:0  200:3:6 201:3:6 202:3:6 203:3:6 204:3:6"
        << QList<double>{12, 11.0 / 12, 70.0 / 12, 6, 3, 70.0 / 12};
    // Three sessions of one answer each: with none long enough, the 10-point one still supplies
    // both best points and best seconds.
    QTest::newRow("only short sessions: the best of them")
        << "0:2:3 100:1:10 200:5:-5" << QList<double>{3, 2.0 / 3, 8.0 / 3, 10, 1, 8.0 / 3};
    QTest::newRow("equal points: the faster session is best")
        << "0:5:5 1:5:5 2:5:5 3:5:5 4:5:5  100:2:5 101:2:5 102:2:5 103:2:5 104:2:5" << QList<double>{10, 1, 5, 5, 2, 5};
}

void TestProgress::summary()
{
    QFETCH(QString, answers);
    QFETCH(QList<double>, figures);
    const Progress::Summary s = Progress::Summarise(Answers(answers, Evening()));
    // The order must match the figures column, and a row needs six figures because the loop below
    // indexes them by position.
    const QList<double> got{double(s.Answers), s.ShareRight, s.MeanPoints, s.BestPoints, s.BestSeconds, s.RecentPoints};
    for (qsizetype i = 0; i < got.size(); ++i)
        QVERIFY2(qAbs(got[i] - figures[i]) < 1e-9, qPrintable(QStringLiteral("figure %1: %2").arg(i).arg(got[i])));
}

void TestProgress::axisLabelsEachBucketOnce_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("labelled");
    QTest::newRow("none") << 0 << QList<int>{};
    QTest::newRow("one session") << 1 << QList<int>{1};
    QTest::newRow("two sessions") << 2 << QList<int>{1, 2};
    QTest::newRow("as many as fit") << 9 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9};
    QTest::newRow("one too many: every second") << 10 << QList<int>{1, 3, 5, 7, 9};
    QTest::newRow("26 days: every fifth") << 26 << QList<int>{1, 6, 11, 16, 21, 26};
    QTest::newRow("1000 sessions: every 200th") << 1000 << QList<int>{1, 201, 401, 601, 801};
}

void TestProgress::axisLabelsEachBucketOnce()
{
    QFETCH(int, count);
    QFETCH(QList<int>, labelled);
    QCOMPARE(Progress::LabelledBuckets(count, 9), labelled);
}

void TestProgress::anyStoredTimeHasAQuarterAndADay_data()
{
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<qint64>("quarter");
    constexpr qint64 q = LocalTimes::QuarterMs;
    constexpr qint64 yearOne = -62135596800000 / q; // 0001-01-01 is a whole quarter
    QTest::newRow("1970") << qint64(0) << qint64(0);
    QTest::newRow("the last millisecond of a quarter") << q - 1 << qint64(0);
    QTest::newRow("just before 1970 rounds down") << qint64(-1) << qint64(-1);
    QTest::newRow("a whole quarter before 1970") << -q << qint64(-1);
    QTest::newRow("smallest 64-bit number") << std::numeric_limits<qint64>::min() << yearOne;
    QTest::newRow("one above it") << std::numeric_limits<qint64>::min() + 1 << yearOne;
    QTest::newRow("largest 64-bit number") << std::numeric_limits<qint64>::max() << 253402300799999 / q;
}

// A history row may hold any number as its time: each has a quarter and a
// local day, with no overflow on the way.
void TestProgress::anyStoredTimeHasAQuarterAndADay()
{
    QFETCH(qint64, ms);
    QFETCH(qint64, quarter);
    QCOMPARE(LocalTimes::QuarterOf(ms), quarter);
    LocalTimes local;
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
    local.OffsetFromUtc(when);
    local.Day(when);
    local.IsoText(when);
    // And a history of such answers makes its buckets.
    AnswerRecord a;
    a.When = when;
    QCOMPARE(Progress::BySession({a, a}).size(), 1);
}

QTEST_GUILESS_MAIN(TestProgress)
#include "tst_progress.moc"
