/*
 * Checks that ExpandPlaceholders replaces each %word% by what a lookup function returns and drops
 * stray percent signs. The lookup reads a row's dictionary and gives back the word itself if it
 * has no entry. Dictionaries that refer to themselves must not keep it running.
 */
#include "placeholders.h"

#include <QHash>
#include <QTest>

using Words = QHash<QString, QString>;

class TestPlaceholders : public QObject
{
    Q_OBJECT
private slots:
    void expands_data();
    void expands();
    void selfReferenceEnds();
};

void TestPlaceholders::expands_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Words>("words");
    QTest::addColumn<QString>("expected");
    const Words none;
    const Words french{{"White", "Blanc"}, {"K", "R"}};
    QTest::newRow("words stand for themselves") << "%White%: %K%c6" << none << "White: Kc6";
    QTest::newRow("translated words") << "%White%: %K%c6" << french << "Blanc: Rc6";
    QTest::newRow("lone percent dropped") << "50%" << none << "50";
    QTest::newRow("double percent disappears") << "a%%b" << none << "ab";
    QTest::newRow("unclosed placeholder keeps the rest") << "%K" << none << "K";
    // K gives "%Q%", which is expanded in turn to "D": a value is searched for placeholders too.
    QTest::newRow("value brings a placeholder of another word") << "%K%" << Words{{"K", "%Q%"}, {"Q", "D"}} << "D";
    QTest::newRow("line break survives") << "%White%: %K%e1\n\r%Black%: %K%e8" << none << "White: Ke1\n\rBlack: Ke8";
    QTest::newRow("no placeholder") << "exd7+" << none << "exd7+";
}

void TestPlaceholders::expands()
{
    QFETCH(QString, text);
    QFETCH(Words, words);
    QFETCH(QString, expected);
    QCOMPARE(ExpandPlaceholders(text, [&](const QString &word) { return words.value(word, word); }), expected);
}

void TestPlaceholders::selfReferenceEnds()
{
    // A word naming itself, one that doubles with each step, and two naming each other.
    const Words loops[] = {{{"K", "%K%"}}, {{"K", "x%K%%K%"}}, {{"K", "%Q%"}, {"Q", "%K%"}}};
    for (const Words &words : loops) {
        const QString result
            = ExpandPlaceholders(QStringLiteral("%K%a1"), [&](const QString &w) { return words.value(w, w); });
        // How far a loop is expanded is left open; only leftover percent signs are ruled out.
        QVERIFY(!result.contains(u'%'));
    }
}

QTEST_APPLESS_MAIN(TestPlaceholders)
#include "tst_placeholders.moc"
