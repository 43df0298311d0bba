#include "chartwords.h"

#include <QTest>

// A chart's numbers in words, as a screen reader tells them.
class TestChartWords : public QObject
{
    Q_OBJECT
private slots:
    void describe_data();
    void describe();
};

void TestChartWords::describe_data()
{
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("told");
    QTest::newRow("numbered from 1") << QList<double>{7.5, 8, 10} << "en"
                                     << "Session 1: 7.5, Session 2: 8, Session 3: 10";
    QTest::newRow("one decimal at most") << QList<double>{6.666, 2.04} << "en"
                                         << "Session 1: 6.7, Session 2: 2";
    QTest::newRow("the language's decimal comma") << QList<double>{7.5} << "de"
                                                  << "Session 1: 7,5";
    QTest::newRow("no values") << QList<double>{} << "en"
                               << "";
    QTest::newRow("negative") << QList<double>{-5} << "en"
                              << "Session 1: -5";
}

void TestChartWords::describe()
{
    QFETCH(QList<double>, values);
    QFETCH(QString, locale);
    QFETCH(QString, told);
    QCOMPARE(ChartWords::Describe(QStringLiteral("Session"), values, QLocale(locale)), told);
}

QTEST_APPLESS_MAIN(TestChartWords)
#include "tst_chartwords.moc"
