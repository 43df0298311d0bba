#include "fileversion.h"
#include "version.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Stamps are written at run time from FileVersionMarker(): a stamp spelled out
// in this file would be a stamp in this test program, which must have none.
class TestFileVersion : public QObject
{
    Q_OBJECT

private slots:
    void stampInTheFile_data();
    void stampInTheFile();
    void noFileThere_data();
    void noFileThere();
    void unreadableFileHasNoVersion();
    void readerWithoutStampHasNoVersion();
    void programsCarryTheBuildVersion_data();
    void programsCarryTheBuildVersion();

private:
    QTemporaryDir Folder;
};

// In content, '@' stands for the marker and '|' for a zero byte.
void TestFileVersion::stampInTheFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("version");
    QTest::newRow("no marker") << QByteArray("MZ 1.2.3.4|") << QString();
    QTest::newRow("empty file") << QByteArray() << QString();
    QTest::newRow("stamp alone") << QByteArray("@7.8.9.10|") << QStringLiteral("7.8.9.10");
    // The literal is split after \x7f because a hexadecimal escape takes in every hexadecimal
    // digit behind it, and the E of ELF is one.
    QTest::newRow("stamp amid other bytes") << QByteArray("\x7f"
                                                          "ELF||x|@1.3.0.3|tail")
                                            << QStringLiteral("1.3.0.3");
    QTest::newRow("largest and smallest numbers")
        << QByteArray("@65535.0.65535.0|") << QStringLiteral("65535.0.65535.0");
    // Zeros in front are dropped in the answer. Five digits pass, while 000001 in the row "six
    // digits" is refused although its value is 1 as well.
    QTest::newRow("leading zeros") << QByteArray("@00001.02.3.04|") << QStringLiteral("1.2.3.4");
    QTest::newRow("three numbers") << QByteArray("@1.2.3|") << QString();
    QTest::newRow("five numbers") << QByteArray("@1.2.3.4.5|") << QString();
    QTest::newRow("number above 65535") << QByteArray("@1.65536.3.4|") << QString();
    QTest::newRow("six digits") << QByteArray("@000001.2.3.4|") << QString();
    QTest::newRow("empty number") << QByteArray("@1..3.4|") << QString();
    QTest::newRow("sign") << QByteArray("@1.-2.3.4|") << QString();
    // The end of the file does not stand in for the closing zero byte.
    QTest::newRow("no terminator at the end") << QByteArray("@1.2.3.4") << QString();
    QTest::newRow("other byte after it") << QByteArray("@1.2.3.4 |") << QString();
    QTest::newRow("marker alone at the end") << QByteArray("xx@") << QString();
    QTest::newRow("marker alone, then a stamp") << QByteArray("@|@2.0.0.1|") << QStringLiteral("2.0.0.1");
    // The search must go on right behind the first marker; skipping the bytes that failed as a
    // number would miss the second one.
    QTest::newRow("marker right before a stamp") << QByteArray("@@5.6.7.8|") << QStringLiteral("5.6.7.8");
    QTest::newRow("first valid one wins") << QByteArray("@1.2.3|@5.6.7.8|@9.9.9.9|") << QStringLiteral("5.6.7.8");
}

void TestFileVersion::stampInTheFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, version);
    // Done before the marker goes in, so that only bytes of the row can be replaced, not bytes of
    // the marker.
    content.replace('|', '\0');
    content.replace("@", FileVersionMarker());
    const QString path = Folder.filePath(QStringLiteral("stamped"));
    QFile file(path);
    // The rows share one file name, so the longer content of an earlier row has to be cut off.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), content.size());
    file.close();

    const QString found = GetFileVersionText(path);
    QCOMPARE(found, version);
    // A caller can tell "no version" from "no file".
    QVERIFY(!found.isNull() || version.isNull());
}

void TestFileVersion::noFileThere_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("missing") << Folder.filePath(QStringLiteral("missing"));
    QTest::newRow("empty name") << QString();
    // A folder exists under its name but is no file, so it gets the same answer as a missing one.
    QTest::newRow("folder") << Folder.path();
#ifndef Q_OS_WIN
    // On Windows a link is a shortcut file of its own.
    const QString link = Folder.filePath(QStringLiteral("broken link"));
    QFile::link(Folder.filePath(QStringLiteral("nowhere")), link);
    QTest::newRow("broken link") << link;
#endif
}

void TestFileVersion::noFileThere()
{
    QFETCH(QString, path);
    QCOMPARE(GetFileVersionText(path), QStringLiteral("-1"));
}

void TestFileVersion::unreadableFileHasNoVersion()
{
    const QString path = Folder.filePath(QStringLiteral("locked"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(FileVersionMarker() + QByteArray("1.2.3.4", 8));
    file.close();
    QVERIFY(file.setPermissions(QFileDevice::Permissions()));
    // Tried out instead of asking for the user's name: root, for one, can open a file that grants
    // no rights at all.
    if (QFile(path).open(QIODevice::ReadOnly))
        QSKIP("the user may read every file");
    QCOMPARE(GetFileVersionText(path), QString());
}

// The reader's own marker must not count as a stamp: this test program links
// the reader and has no stamp.
void TestFileVersion::readerWithoutStampHasNoVersion()
{
    QCOMPARE(GetFileVersionText(QCoreApplication::applicationFilePath()), QString());
}

void TestFileVersion::programsCarryTheBuildVersion_data()
{
    QTest::addColumn<QString>("program");
    QTest::newRow("trainer") << QStringLiteral(TRAINER_PROGRAM);
    QTest::newRow("editor") << QStringLiteral(EDITOR_PROGRAM);
}

void TestFileVersion::programsCarryTheBuildVersion()
{
    QFETCH(QString, program);
    QCOMPARE(GetFileVersionText(program), QLatin1String(Version::Text));
}

QTEST_GUILESS_MAIN(TestFileVersion)
#include "tst_fileversion.moc"
