// The check of a received submission against what the trainer sends: every
// name it can send is taken, as the name the trainer knew.

#include "submission.h"

#include <QTest>
#include <QUrlQuery>

class TestSubmission : public QObject
{
    Q_OBJECT

private slots:
    // The bytes of a Windows-1252 name may also be UTF-8 of another name, and
    // the other way round: the checksum tells which one the trainer sent.
    void everyNameTheTrainerSendsIsTaken_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("letters and digits") << QStringLiteral("Guest1");
        QTest::newRow("Windows-1252") << QStringLiteral("Zoë Ærø €");
        QTest::newRow("beyond Windows-1252") << QStringLiteral("Жук 漢 😀");
        QTest::newRow("Windows-1252 whose bytes are UTF-8 of Windows-1252 text") << QStringLiteral("Ã©");
        QTest::newRow("Windows-1252 whose bytes are UTF-8 of other text") << QStringLiteral("ÄŸ10");
        QTest::newRow("UTF-8 whose bytes are Windows-1252 text") << QStringLiteral("ğ10");
        QTest::newRow("UTF-8 whose bytes read as a control character in Windows-1252") << QStringLiteral("А");
    }

    void everyNameTheTrainerSendsIsTaken()
    {
        QFETCH(QString, name);
        const Submission::Key key{QStringLiteral("Prefix7"), QStringLiteral("Suffix")};
        for (const double score : {0.0, 12.5, -3.25}) {
            const QUrlQuery query(Submission::EncodedQuery(key, name, score));
            const QByteArray data
                = QByteArray::fromPercentEncoding(query.queryItemValue("d", QUrl::FullyEncoded).toLatin1());
            const QByteArray checksum = query.queryItemValue("c").toLatin1();
            Submission::Received received;
            QCOMPARE(Submission::Check(key, data, checksum, &received), Submission::Verdict::Accepted);
            QCOMPARE(received.Name, name);
            QCOMPARE(received.Hundredths, qRound64(score * 100));
            // Another key's checksum is no match in either reading.
            QCOMPARE(Submission::Check({QStringLiteral("Other77"), key.Suffix}, data, checksum, nullptr),
                     Submission::Verdict::BadChecksum);
        }
    }
};

QTEST_GUILESS_MAIN(TestSubmission)
#include "tst_submission.moc"
