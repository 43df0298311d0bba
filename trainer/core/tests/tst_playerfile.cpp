#include "filebytes.h"
#include "accounts.h"
#include "filesizelimit.h"
#include "inifile.h"
#include "playerfile.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using namespace PlayerFile;

class TestPlayerFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void freshInstallation();
    void playersInFileOrderAnyLetterCase();
    void listLeavesOutWhatCannotBeAPlayer_data();
    void listLeavesOutWhatCannotBeAPlayer();
    void removingLeavesNoTrace();
    void removingAReservedNameKeepsItsSection();
    void passwordSetAndRemoved();
    void passwordRemovalThatCannotBeWrittenThrows();
    void languageCode();
    void thousandsOfPlayers();
    void keyStems_data();
    void keyStems();
    void stemsKeepEveryIdentifierApart();

private:
    std::unique_ptr<QTemporaryDir> Dir;
    QString Path;
};

void TestPlayerFile::init()
{
    Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(Dir->isValid());
    Path = Dir->filePath("mox.plr");
}

void TestPlayerFile::cleanup()
{
    Dir.reset();
}

void TestPlayerFile::freshInstallation()
{
    IniFile file(Path);
    QVERIFY(Players(file).isEmpty());
    QCOMPARE(LanguageCode(file), QStringLiteral("en"));
    QCOMPARE(FindPlayer(file, "Anna"), QString());
    QVERIFY(!QFile::exists(Path));
    AddPlayer(file, "Anna", QString());
    QVERIFY(QFile::exists(Path));
}

void TestPlayerFile::playersInFileOrderAnyLetterCase()
{
    IniFile file(Path);
    AddPlayer(file, "Zoe", QString());
    AddPlayer(file, "anna", Accounts::PasswordHash("pw"));
    AddPlayer(file, "Mike", QString());
    QCOMPARE(Players(file), (QStringList{"Zoe", "anna", "Mike"}));
    QCOMPARE(FindPlayer(file, "ANNA"), QStringLiteral("anna"));
    QCOMPARE(PasswordHash(file, "Anna"), Accounts::PasswordHash("pw"));
    QCOMPARE(PasswordHash(file, "Zoe"), QString());
    QVERIFY(!file.SectionExists("Zoe"));
}

void TestPlayerFile::listLeavesOutWhatCannotBeAPlayer_data()
{
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QStringList>("players");

    QTest::newRow("names Add Player refuses still work")
        << QByteArray("John Doe=1\r\nJ\xfcrgen=1\r\n" + QByteArray(40, 'x') + "=1\r\n")
        << QStringList{"John Doe", QString::fromLatin1("J\xfcrgen"), QString(40, 'x')};
    QTest::newRow("sections of the file itself")
        << QByteArray("player=1\r\nAnna=1\r\nLANGUAGE=1\r\n") << QStringList{"Anna"};
    QTest::newRow("brackets") << QByteArray("a]b=1\r\n[x=1\r\nBob=1\r\n") << QStringList{"Bob"};
    QTest::newRow("same name twice, other case")
        << QByteArray("Bob=1\r\nAnna=1\r\nBOB=1\r\n") << QStringList{"Bob", "Anna"};
    QTest::newRow("empty key and comment") << QByteArray("=1\r\n;Carl=1\r\nDora=\r\n") << QStringList{"Dora"};
}

void TestPlayerFile::listLeavesOutWhatCannotBeAPlayer()
{
    QFETCH(QByteArray, section);
    QFETCH(QStringList, players);
    WriteBytes(Path, "[Player]\r\n" + section);
    IniFile file(Path);
    QCOMPARE(Players(file), players);
}

void TestPlayerFile::removingLeavesNoTrace()
{
    const QByteArray before = "; shared player file\r\n[Language]\r\nInstallLanguage=de\r\n[Player]\r\n"
                              "Zoe=1\r\n[Zoe]\r\nExercise#1_c=3\r\n[Other]\r\nodd line\r\n";
    WriteBytes(Path, before);
    IniFile file(Path);
    AddPlayer(file, "Anna", Accounts::PasswordHash("pw"));
    file.WriteString("Anna", "Exercise#1_c", "5");
    RemovePlayer(file, "anna");
    QCOMPARE(ReadBytes(Path), before);

    // Copies in other letter cases, written by other means, go as well.
    WriteBytes(Path, "[Player]\r\nAnna=1\r\nZoe=1\r\nANNA=1\r\n[Anna]\r\nx=1\r\n[Zoe]\r\n[anna]\r\ny=2\r\n");
    RemovePlayer(file, "Anna");
    QCOMPARE(ReadBytes(Path), QByteArray("[Player]\r\nZoe=1\r\n[Zoe]\r\n"));
}

void TestPlayerFile::removingAReservedNameKeepsItsSection()
{
    WriteBytes(Path, "[Player]\r\nLanguage=1\r\nAnna=1\r\n[Language]\r\nInstallLanguage=fr\r\n");
    IniFile file(Path);
    RemovePlayer(file, "Language");
    QCOMPARE(file.ReadSection("Player"), QStringList{"Anna"});
    QCOMPARE(LanguageCode(file), QStringLiteral("fr"));
}

void TestPlayerFile::passwordSetAndRemoved()
{
    IniFile file(Path);
    AddPlayer(file, "Anna", QString());
    SetPasswordHash(file, "ANNA", Accounts::PasswordHash("pw"));
    QCOMPARE(PasswordHash(file, "Anna"), Accounts::PasswordHash("pw"));
    SetPasswordHash(file, "Anna", QString());
    QVERIFY(!file.ValueExists("Anna", "Password"));
    SetPasswordHash(file, "Anna", QString());
    QCOMPARE(PasswordHash(file, "Anna"), QString());
}

// The caller tells the player "Password removed." only when it is.
void TestPlayerFile::passwordRemovalThatCannotBeWrittenThrows()
{
    IniFile file(Path);
    AddPlayer(file, "Anna", Accounts::PasswordHash("pw"));
    const QByteArray before = ReadBytes(Path);
    {
        const FileSizeLimit limit(8);
        QVERIFY(limit.IsActive());
        QVERIFY_THROWS_EXCEPTION(IniFileError, SetPasswordHash(file, "Anna", QString()));
    }
    QCOMPARE(ReadBytes(Path), before);
    QCOMPARE(PasswordHash(file, "Anna"), Accounts::PasswordHash("pw"));
}

void TestPlayerFile::languageCode()
{
    IniFile file(Path);
    SetLanguageCode(file, "de");
    QCOMPARE(LanguageCode(file), QStringLiteral("de"));
    QCOMPARE(file.ReadString("language", "installlanguage", QString()), QStringLiteral("de"));
}

void TestPlayerFile::thousandsOfPlayers()
{
    QByteArray text = "[Player]\r\n";
    for (int i = 0; i < 5000; ++i)
        text += "P" + QByteArray::number(i) + "=1\r\n";
    WriteBytes(Path, text);
    IniFile file(Path);
    const QStringList players = Players(file);
    QCOMPARE(players.size(), 5000);
    QCOMPARE(players.last(), QStringLiteral("P4999"));
    QCOMPARE(FindPlayer(file, "p2500"), QStringLiteral("P2500"));
    AddPlayer(file, "Anna", QString());
    QCOMPARE(Players(file).last(), QStringLiteral("Anna"));
}

void TestPlayerFile::keyStems_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QString>("stem");
    const auto plain
        = [](const char *name, const QString &identifier) { QTest::newRow(name) << identifier << identifier; };
    plain("built-in exercise", "Exercise#11");
    plain("author with inner blanks", "Anna Bell");
    plain("Windows path", "C:\\Users\\Anna\\My Exercises\\mate.vnx");
    plain("path with blanks", "/home/anna/my files/mate.vnx");
    plain("code page letters", "Zoë € ´");
    plain("brackets and semicolon inside", "a[b];c");
    plain("looks like an escape", "~%003DAnna");
    plain("percent signs", "100%");
    QTest::newRow("empty") << QString() << QStringLiteral("~ ");
    QTest::newRow("equals sign") << "=Anna" << QStringLiteral("~%003DAnna ");
    QTest::newRow("leading bracket") << "[Anna]" << QStringLiteral("~[Anna] ");
    QTest::newRow("leading semicolon") << ";x" << QStringLiteral("~;x ");
    QTest::newRow("blanks at either end") << " Bo\t" << QStringLiteral("~%0020Bo%0009 ");
    QTest::newRow("outside the code page") << QString::fromUtf8("Жук") << QStringLiteral("~%0416%0443%043A ");
    QTest::newRow("line break in a path") << "/tmp/a\nb.vnx" << QStringLiteral("~/tmp/a%000Ab.vnx ");
    QTest::newRow("percent in an escaped one") << "=100%" << QStringLiteral("~%003D100%0025 ");
}

void TestPlayerFile::keyStems()
{
    QFETCH(QString, identifier);
    QFETCH(QString, stem);
    QCOMPARE(ResultsKeyStem(identifier), stem);
    QCOMPARE(IdentifierOfKeyStem(stem), identifier);
}

// Results of many identifiers, stored the way the results store does it
// (<stem>_c) beside another player's, each keep their own value, and nothing
// else in the player file moves.
void TestPlayerFile::stemsKeepEveryIdentifierApart()
{
    const QStringList identifiers = {
        "Anna",
        "anna ",
        " Anna",
        "=Anna",
        "~%003DAnna",
        "~%003DAnna ",
        "Anna=",
        "[Anna]",
        ";Anna",
        "",
        " ",
        "~ ",
        "~",
        "Жук",
        "жук",
        "???",
        "a\r\n[Bert]\r\nx",
        "Exercise#1",
        "Exercise#1 ",
        "/tmp/x y.vnx",
        "%0041",
        "A",
    };
    WriteBytes(Path, "[Bert]\r\nExercise#1_c=7\r\n");
    IniFile file(Path);
    QList<IniChange> changes;
    for (qsizetype i = 0; i < identifiers.size(); ++i)
        changes.append(IniChange::WriteInteger("Anna", ResultsKeyStem(identifiers[i]) + "_c", 100 + i));
    file.Apply(changes);

    for (qsizetype i = 0; i < identifiers.size(); ++i)
        QCOMPARE(file.ReadInteger("Anna", ResultsKeyStem(identifiers[i]) + "_c", -1), 100 + i);
    const QStringList keys = file.ReadSection("Anna");
    QCOMPARE(keys.size(), identifiers.size());
    QSet<QString> back;
    for (const QString &key : keys)
        back.insert(IdentifierOfKeyStem(key.chopped(2)));
    QCOMPARE(back, QSet<QString>(identifiers.begin(), identifiers.end()));
    QCOMPARE(file.ReadSection("Bert"), QStringList{"Exercise#1_c"});
    QCOMPARE(file.ReadInteger("Bert", "Exercise#1_c", -1), 7);
}

QTEST_GUILESS_MAIN(TestPlayerFile)
#include "tst_playerfile.moc"
