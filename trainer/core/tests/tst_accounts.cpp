#include "accounts.h"
#include "installsettings.h"
#include "textdigest.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace Accounts;

class TestAccounts : public QObject
{
    Q_OBJECT

private slots:
    void passwordHashNeverChanges();
    void newPlayerChecks_data();
    void newPlayerChecks();
    void loginPassword_data();
    void loginPassword();
    void passwordsOutsideTheCodePage_data();
    void passwordsOutsideTheCodePage();
    void passwordChange_data();
    void passwordChange();
    void recoveryDigestAsConfigured_data();
    void recoveryDigestAsConfigured();
    void recoveryDigestFromSettingsFile();
};

// Stored hashes depend on the fixed prefix and suffix: a changed constant
// would lock every player with a password out.
void TestAccounts::passwordHashNeverChanges()
{
    QCOMPARE(PasswordHash("secret"), QStringLiteral("a041ceccc6e7d85710b8a76b27f103bd"));
    QCOMPARE(PasswordHash(QString()), QStringLiteral("6d3f68d89657f929a16aa4c1999b7635"));
    QCOMPARE(PasswordHash(QString::fromUtf8("Müller€")), QStringLiteral("20df5b906c4e04c1cd5f3741a98dc2b0"));
    QVERIFY(PasswordHash("Secret") != PasswordHash("secret"));
}

void TestAccounts::newPlayerChecks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("pass1");
    QTest::addColumn<QString>("pass2");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("message");

    const QStringList listed{"Anna", "John Doe"};
    QTest::newRow("accepted") << "Bert7"
                              << "pw"
                              << "pw" << listed << "";
    QTest::newRow("accepted without password") << "Bert"
                                               << ""
                                               << "" << listed << "";
    QTest::newRow("30 characters") << QString(30, 'x') << ""
                                   << "" << listed << "";
    QTest::newRow("empty name") << ""
                                << "a"
                                << "b" << listed << "Please enter a user name";
    QTest::newRow("passwords differ before listed name") << "anna"
                                                         << "a"
                                                         << "b" << listed << "Passwords did not match";
    QTest::newRow("passwords differ before bad character") << "a b"
                                                           << "a"
                                                           << "A" << listed << "Passwords did not match";
    QTest::newRow("listed in another letter case") << "ANNA"
                                                   << ""
                                                   << "" << listed << "User already exists";
    QTest::newRow("listed name with a blank: exists, not invalid") << "john doe"
                                                                   << ""
                                                                   << "" << listed << "User already exists";
    QTest::newRow("section of the file: Player") << "player"
                                                 << ""
                                                 << "" << listed << "User already exists";
    QTest::newRow("section of the file: Language") << "LANGUAGE"
                                                   << ""
                                                   << "" << listed << "User already exists";
    QTest::newRow("blank") << "Bert B"
                           << ""
                           << "" << listed << "Invalid character in user name";
    QTest::newRow("underscore") << "Bert_B"
                                << ""
                                << "" << listed << "Invalid character in user name";
    QTest::newRow("hyphen") << "Bert-B"
                            << ""
                            << "" << listed << "Invalid character in user name";
    QTest::newRow("umlaut") << QString::fromUtf8("J\u00fcrgen") << ""
                            << "" << listed << "Invalid character in user name";
    QTest::newRow("brackets") << "[Anna]"
                              << ""
                              << "" << listed << "Invalid character in user name";
    QTest::newRow("31 characters") << QString(31, 'x') << ""
                                   << "" << listed << "Invalid character in user name";
}

void TestAccounts::newPlayerChecks()
{
    QFETCH(QString, name);
    QFETCH(QString, pass1);
    QFETCH(QString, pass2);
    QFETCH(QStringList, listed);
    QFETCH(QString, message);
    QCOMPARE(ValidateNewPlayer(name, pass1, pass2, listed), message);
}

void TestAccounts::loginPassword_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("right password") << PasswordHash("pw") << "pw" << true;
    QTest::newRow("other letter case") << PasswordHash("pw") << "PW" << false;
    QTest::newRow("empty for a player with a password") << PasswordHash("pw") << "" << false;
    QTest::newRow("the hash itself typed") << PasswordHash("pw") << PasswordHash("pw") << false;
    QTest::newRow("no password needs none") << ""
                                            << "anything" << true;
}

void TestAccounts::loginPassword()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QCOMPARE(PasswordAccepted(stored, typed), accepted);
}

// A password with characters outside Windows-1252 opens its account and no
// other text does. An account whose hash was made when such characters still
// counted as '?' keeps opening with the password as typed then, and asks for
// a new hash.
void TestAccounts::passwordsOutsideTheCodePage_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("outdated");

    const QString beetle = QString::fromUtf8("Жук");
    const QString hash = PasswordHash(beetle);
    QTest::newRow("the password itself") << hash << beetle << true << false;
    QTest::newRow("question marks") << hash << "???" << false << false;
    QTest::newRow("other characters outside the code page") << hash << QString::fromUtf8("漢字漢") << false << false;
    QTest::newRow("its UTF-8 read as Windows-1252") << hash << QString::fromUtf8("Ð–ÑƒÐº") << false << false;
    QTest::newRow("one letter less") << hash << QString::fromUtf8("Жу") << false << false;
    QTest::newRow("emoji password") << PasswordHash(QString::fromUtf8("\U0001F600")) << QString::fromUtf8("\U0001F601")
                                    << false << false;
    QTest::newRow("UTF-8 read as Windows-1252, the other way round")
        << PasswordHash(QString::fromUtf8("Ð–ÑƒÐº")) << beetle << false << false;

    // The hash stored for "Жук" before: that of "???".
    const QString old = QStringLiteral("a0592e733e217eefc2e674c6db7a1799");
    QTest::newRow("old hash, the password as typed then") << old << beetle << true << true;
    QTest::newRow("old hash, its question marks") << old << "???" << true << false;
    QTest::newRow("old hash, other letters of one length (the hash cannot tell)")
        << old << QString::fromUtf8("漢字漢") << true << true;
    QTest::newRow("old hash, other length") << old << QString::fromUtf8("Жу") << false << false;
    QTest::newRow("hash within the code page is never outdated") << PasswordHash("pw") << "pw" << true << false;
}

void TestAccounts::passwordsOutsideTheCodePage()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(bool, outdated);
    QCOMPARE(PasswordAccepted(stored, typed), accepted);
    QCOMPARE(IsOutdatedHash(stored, typed), outdated);
    // Change Password takes the old password by the same rule.
    QCOMPARE(CheckPasswordChange(stored, typed, "new", "new", QString()).isEmpty(), accepted);
}

void TestAccounts::passwordChange_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("oldPass");
    QTest::addColumn<QString>("new1");
    QTest::addColumn<QString>("new2");
    QTest::addColumn<QString>("recovery");
    QTest::addColumn<QString>("message");

    const QString hash = PasswordHash("old");
    const QString phrase = TextDigest("open sesame");
    QTest::newRow("old password") << hash << "old"
                                  << "new"
                                  << "new"
                                  << ""
                                  << "";
    QTest::newRow("remove with old password") << hash << "old"
                                              << ""
                                              << ""
                                              << ""
                                              << "";
    QTest::newRow("new passwords differ, checked first") << hash << "wrong"
                                                         << "a"
                                                         << "b"
                                                         << ""
                                                         << "Passwords did not match";
    QTest::newRow("wrong old password") << hash << "wrong"
                                        << "new"
                                        << "new" << phrase << "Old password wrong";
    QTest::newRow("recovery phrase instead") << hash << "open sesame"
                                             << "new"
                                             << "new" << phrase << "";
    QTest::newRow("recovery phrase, other case") << hash << "Open Sesame"
                                                 << "new"
                                                 << "new" << phrase << "Old password wrong";
    QTest::newRow("recovery digest typed instead of phrase") << hash << phrase << "new"
                                                             << "new" << phrase << "Old password wrong";
    QTest::newRow("no phrase configured, empty old") << hash << ""
                                                     << "new"
                                                     << "new"
                                                     << ""
                                                     << "Old password wrong";
    QTest::newRow("digest of the empty phrase, empty old") << hash << ""
                                                           << "new"
                                                           << "new" << TextDigest("") << "Old password wrong";
    QTest::newRow("player without password") << ""
                                             << ""
                                             << "new"
                                             << "new"
                                             << ""
                                             << "";

    // The phrase "Жук", its digest made as the README says: printf '\0%s' 'Жук' | md5sum.
    const QString beetle = "e5e5366e096d7a35ea67189798366faf";
    QTest::newRow("phrase outside the code page") << hash << QString::fromUtf8("Жук") << "new"
                                                  << "new" << beetle << "";
    QTest::newRow("question marks for it") << hash << "???"
                                           << "new"
                                           << "new" << beetle << "Old password wrong";
    QTest::newRow("other letters for it") << hash << QString::fromUtf8("漢字漢") << "new"
                                          << "new" << beetle << "Old password wrong";
    QTest::newRow("the digest's bytes as Windows-1252 text")
        << hash << QString(QChar(0)) + QString::fromUtf8("Ð–ÑƒÐº") << "new"
        << "new" << beetle << "Old password wrong";
}

void TestAccounts::passwordChange()
{
    QFETCH(QString, stored);
    QFETCH(QString, oldPass);
    QFETCH(QString, new1);
    QFETCH(QString, new2);
    QFETCH(QString, recovery);
    QFETCH(QString, message);
    QCOMPARE(CheckPasswordChange(stored, oldPass, new1, new2, recovery), message);
}

void TestAccounts::recoveryDigestAsConfigured_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("digest");

    const QString digest = "54ef36ec71201fdf9d1423fd26f97f6b";
    QTest::newRow("as md5sum prints it") << digest + "  -" << digest;
    QTest::newRow("plain") << digest << digest;
    QTest::newRow("capitals") << digest.toUpper() << digest;
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("the phrase itself") << "open sesame"
                                       << "";
    QTest::newRow("too short") << digest.left(31) << "";
    QTest::newRow("too long") << digest + "0"
                              << "";
    QTest::newRow("not hexadecimal") << digest.left(31) + "g"
                                     << "";
}

void TestAccounts::recoveryDigestAsConfigured()
{
    QFETCH(QString, value);
    QFETCH(QString, digest);
    QCOMPARE(NormaliseRecoveryDigest(value), digest);
}

void TestAccounts::recoveryDigestFromSettingsFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("varnel.ini");
    InstallSettings::SetFilePath(path);
    QCOMPARE(RecoveryPhraseDigest(), QString());

    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Security]\r\nRecoveryPhraseDigest=54ef36ec71201fdf9d1423fd26f97f6b\r\n");
    file.close();
    const QString digest = RecoveryPhraseDigest();
    InstallSettings::SetFilePath(QString());
    QVERIFY(IsRecoveryPhrase("open sesame", digest));
    QVERIFY(!IsRecoveryPhrase("", digest));
}

QTEST_GUILESS_MAIN(TestAccounts)
#include "tst_accounts.moc"
