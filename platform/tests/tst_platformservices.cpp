#include "filebytes.h"
#include "clock.h"
#include "installsettings.h"
#include "textcodec.h"
#include "textdigest.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <initializer_list>
#include <limits>
#include <vector>

namespace {

// Builds text from UTF-16 code units, so rows can hold control characters and U+0000 without
// relying on how a literal is encoded or where it ends. Each value becomes one QChar; a character
// beyond the BMP would have to be passed as its two surrogates.
QString Chars(std::initializer_list<char16_t> codes)
{
    QString text;
    for (char16_t code : codes)
        text += QChar(code);
    return text;
}

} // namespace

class TestPlatformServices : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this after each test function and after each data row, also when a check failed
    // and the function returned early. Without it a later test could read a replaced clock or a
    // settings path in a temporary folder that is already deleted. The random seed is not reset,
    // so tests that depend on it seed for themselves.
    void cleanup()
    {
        Clock::SetTickSource({});
        InstallSettings::SetFilePath(QString());
    }

    void cp1252RoundTrip_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("ASCII") << QByteArray("Abc 123") << QString("Abc 123");
        // Byte 0x80 and U+20AC have different numbers, so a plain Latin-1 conversion would fail
        // here; 0xB4 in the next row maps to the same number.
        QTest::newRow("euro sign at 0x80") << QByteArray("\x80") << QString(QChar(0x20AC));
        QTest::newRow("acute accent at 0xB4") << QByteArray("\xb4") << QString(QChar(0x00B4));
        QTest::newRow("letters of the upper half")
            << QByteArray("\xc4\xd6\xdc\xe4\xf6\xfc\xdf\xe9") << QString::fromUtf8("ÄÖÜäöüßé");
        QTest::newRow("typographic quotes and dashes")
            << QByteArray("\x84\x93\x94\x96\x97\x85") << QString::fromUtf8("„“”–—…");
        // These five bytes have no character in the code page. They decode to the control
        // characters of the same number, so that decoding loses nothing and encoding can give the
        // bytes back.
        QTest::newRow("unassigned bytes keep their number")
            << QByteArray("\x81\x8d\x8f\x90\x9d") << Chars({0x81, 0x8D, 0x8F, 0x90, 0x9D});
        // The explicit length 2 is needed: without it QByteArray would end the literal at the NUL
        // and the row would test an empty array.
        QTest::newRow("NUL and 0xFF") << QByteArray("\0\xff", 2) << Chars({0, 0xFF});
    }

    void cp1252RoundTrip()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(TextCodec::DecodeCp1252(bytes), text);
        QCOMPARE(TextCodec::EncodeCp1252(text), bytes);
    }

    // Checks that decoding is one character per byte and reversible for the whole range 0 to 255,
    // which covers the bytes the rows above leave out.
    void everyByteRoundTrips()
    {
        QByteArray all(256, '\0');
        for (int i = 0; i < 256; ++i)
            all[i] = static_cast<char>(i);
        const QString text = TextCodec::DecodeCp1252(all);
        QCOMPARE(text.size(), 256);
        QCOMPARE(TextCodec::EncodeCp1252(text), all);
    }

    void charactersOutsideTheCodePage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("Cyrillic letter") << QString::fromUtf8("aЖb") << QByteArray("a?b");
        // Byte 0x80 already belongs to the euro, so U+0080 has no byte of its own and becomes a
        // question mark. U+0081, in contrast, encodes to 0x81.
        QTest::newRow("control character U+0080 is not the euro") << Chars({0x80}) << QByteArray("?");
        QTest::newRow("character beyond the BMP is one question mark")
            << QString::fromUtf8("a\U0001F600b") << QByteArray("a?b");
    }

    void charactersOutsideTheCodePage()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(TextCodec::EncodeCp1252(text), bytes);
    }

    void fileTextDecoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("mark means UTF-8, mark dropped")
            << QByteArray("\xef\xbb\xbf\xe2\x82\xac\xc3\xa9") << QString::fromUtf8("€é");
        QTest::newRow("UTF-8 text without a mark") << QByteArray("\xe2\x82\xac") << QString::fromUtf8("€");
        // The first three bytes alone are a valid UTF-8 euro sign, but 0xE9 opens a sequence that
        // is never completed. One invalid place makes the whole content Windows-1252, so the same
        // three bytes now read as three characters.
        QTest::newRow("no UTF-8 means Windows-1252") << QByteArray("\xe2\x82\xac\xe9") << QString::fromUtf8("â‚¬é");
        QTest::newRow("mark alone") << QByteArray("\xef\xbb\xbf") << QString();
        // Two of the three mark bytes are neither a mark nor valid UTF-8, so they are kept as the
        // text they spell in Windows-1252.
        QTest::newRow("part of a mark is Windows-1252") << QByteArray("\xef\xbb") << QString::fromUtf8("ï»");
    }

    void fileTextDecoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(TextCodec::DecodeFileText(bytes), text);
    }

    // Only a to z are folded. Letters such as ä stay as they are, so Ä and ä count as different,
    // and a text is not equal to a longer one that it begins.
    void asciiCaseFolding()
    {
        QCOMPARE(TextCodec::AsciiUpper(QString::fromUtf8("abz AZ äöü é 09_")), QString::fromUtf8("ABZ AZ äöü é 09_"));
        QVERIFY(TextCodec::AsciiEqualsIgnoreCase("Exercise#1", "EXERCISE#1"));
        QVERIFY(!TextCodec::AsciiEqualsIgnoreCase(QString::fromUtf8("Ärger"), QString::fromUtf8("ärger")));
        QVERIFY(!TextCodec::AsciiEqualsIgnoreCase("abc", "abcd"));
    }

    void digests_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("digest");
        QTest::newRow("empty") << QString() << "d41d8cd98f00b204e9800998ecf8427e";
        QTest::newRow("abc") << "abc"
                             << "900150983cd24fb0d6963f7d28e17f72";
        QTest::newRow("pangram") << "The quick brown fox jumps over the lazy dog"
                                 << "9e107d9d372bb6826bd81d3542a419d6";
        // One byte 0xE9, not the two bytes of UTF-8: stored hashes were made that way.
        QTest::newRow("letter above 127 is one byte")
            << QString::fromUtf8("é")
            << QString::fromLatin1(QCryptographicHash::hash(QByteArray("\xe9"), QCryptographicHash::Md5).toHex());
        // Pins the digest to the code page byte: hashing the euro's UTF-8 bytes E2 82 AC or its
        // Unicode number would give another result.
        QTest::newRow("euro sign is byte 0x80")
            << QString::fromUtf8("€")
            << QString::fromLatin1(QCryptographicHash::hash(QByteArray("\x80"), QCryptographicHash::Md5).toHex());
        // As `printf '\0%s' 'Жук' | md5sum` gives it, the recipe the README gives administrators.
        QTest::newRow("text outside the code page is a zero byte and UTF-8")
            << QString::fromUtf8("Жук") << "e5e5366e096d7a35ea67189798366faf";
    }

    void digests()
    {
        QFETCH(QString, text);
        QFETCH(QString, digest);
        QCOMPARE(TextDigest(text), digest);
    }

    // Pairs whose digest inputs would be equal if characters outside the code
    // page were dropped, replaced, or taken as bare UTF-8.
    void digestsKeepTextsApart_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("Cyrillic and question marks") << QString::fromUtf8("Жук") << "???";
        QTest::newRow("Cyrillic and Chinese of one length") << QString::fromUtf8("Жук") << QString::fromUtf8("漢字漢");
        // Жук in UTF-8 is D0 96 D1 83 D0 BA, and the second text encodes to those same six bytes
        // in Windows-1252. The leading zero byte, put only before the UTF-8 form, is what
        // separates the two digests.
        QTest::newRow("Cyrillic and its UTF-8 read as Windows-1252")
            << QString::fromUtf8("Жук") << QString::fromUtf8("Ð–ÑƒÐº");
        QTest::newRow("Greek and its UTF-8 read as Windows-1252") << QString::fromUtf8("Ω") << QString::fromUtf8("Î©");
        QTest::newRow("character beyond the BMP and a question mark") << QString::fromUtf8("a\U0001F600b") << "a?b";
        QTest::newRow("two characters beyond the BMP")
            << QString::fromUtf8("\U0001F600") << QString::fromUtf8("\U0001F601");
        // U+0080 is outside the code page and the euro is byte 0x80, so taking the control
        // character by its number would make both inputs the same single byte. In the next row the
        // UTF-8 form C2 80 would collide with the text Â€ in the same way.
        QTest::newRow("control U+0080 and the euro sign's byte") << Chars({0x80}) << QString::fromUtf8("€");
        QTest::newRow("control U+0080 and its UTF-8 read as Windows-1252") << Chars({0x80}) << QString::fromUtf8("Â€");
    }

    void digestsKeepTextsApart()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        // Guards the table itself: two equal texts in a row would make the digest check below
        // meaningless.
        QVERIFY(first != second);
        QVERIFY2(TextDigest(first) != TextDigest(second), qPrintable(TextDigest(first)));
    }

    void tickSourceCanBeReplaced()
    {
        qint64 now = 1000;
        // The lambda refers to the local variable, so changing it moves the clock without waiting.
        // The source must not be called once this function has returned.
        Clock::SetTickSource([&now] { return now; });
        QCOMPARE(Clock::TickCount(), qint64(1000));
        now = 2500;
        QCOMPARE(Clock::TickCount(), qint64(2500));

        // An empty function brings the real clock back. The check asks for 15 after a sleep of 20
        // to leave room for a coarse clock, and sets no upper limit because a busy machine may
        // sleep longer.
        Clock::SetTickSource({});
        const qint64 first = Clock::TickCount();
        QTest::qSleep(20);
        QVERIFY(Clock::TickCount() >= first + 15);
    }

    void seededDrawsRepeat()
    {
        // The lambda keeps no state; the sequence lives in Clock and goes on from call to call.
        // That is why the seed is set again before the second run, and why the order of seeding
        // and drawing matters.
        auto draws = [] {
            std::vector<int> values;
            for (int i = 0; i < 50; ++i)
                values.push_back(Clock::DrawBelow(1000));
            return values;
        };
        Clock::SeedRandom(42);
        const std::vector<int> first = draws();
        Clock::SeedRandom(42);
        QCOMPARE(draws(), first);
        // Fifty draws below 1000 make an accidental match between two seeds practically
        // impossible, where a single draw could well coincide.
        Clock::SeedRandom(43);
        QVERIFY(draws() != first);
    }

    void drawsStayInRange_data()
    {
        QTest::addColumn<int>("n");
        QTest::newRow("one") << 1;
        QTest::newRow("two") << 2;
        QTest::newRow("seven") << 7;
        QTest::newRow("largest int") << std::numeric_limits<int>::max();
        // A bound below 1 leaves no valid draw; the expected answer is 0, without a division by
        // zero or an overflow at the smallest int.
        QTest::newRow("zero") << 0;
        QTest::newRow("negative") << -5;
        QTest::newRow("smallest int") << std::numeric_limits<int>::min();
    }

    void drawsStayInRange()
    {
        QFETCH(int, n);
        Clock::SeedRandom(7);
        std::vector<bool> seen(n > 0 && n <= 7 ? static_cast<size_t>(n) : 0, false);
        for (int i = 0; i < 2000; ++i) {
            const int draw = Clock::DrawBelow(n);
            if (n < 1) {
                QCOMPARE(draw, 0);
                continue;
            }
            QVERIFY(draw >= 0 && draw < n);
            if (n <= 7)
                seen[static_cast<size_t>(draw)] = true;
        }
        for (bool hit : seen)
            QVERIFY(hit); // every value comes up
    }

    void documentsFolderFromSettings_data()
    {
        QTest::addColumn<QByteArray>("settings"); // null: no settings file
        QTest::addColumn<QString>("expected"); // "<fallback>": the user's documents or data folder
        QTest::addColumn<bool>("relative"); // expected lies below the settings file's folder
        // Besides the lookup this covers Windows line ends and the trailing slash: "/srv/varnel/"
        // is expected back as "/srv/varnel".
        QTest::newRow("configured folder")
            << QByteArray("[Folders]\r\nDataFolder=/srv/varnel/\r\n") << "/srv/varnel" << false;
        QTest::newRow("names ignore case, blanks dropped")
            << QByteArray("[folders]\ndatafolder =  /srv/x//y  \n") << "/srv/x/y" << false;
        QTest::newRow("relative folder lies beside the settings file")
            << QByteArray("[Folders]\nDataFolder=shared\n") << "shared" << true;
        QTest::newRow("empty setting falls back") << QByteArray("[Folders]\nDataFolder=\n") << "<fallback>" << false;
        // The entry has the right name but stands under another section, so it must not be taken.
        QTest::newRow("missing entry falls back") << QByteArray("[Other]\nDataFolder=/x\n") << "<fallback>" << false;
        QTest::newRow("no settings file falls back") << QByteArray() << "<fallback>" << false;
    }

    void documentsFolderFromSettings()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows uses the common documents folder of all users");
#endif
        QFETCH(QByteArray, settings);
        QFETCH(QString, expected);
        QFETCH(bool, relative);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString settingsPath = dir.filePath("varnel.ini");
        // A null array means the file is not written at all, which differs from an empty file; the
        // path is set in both cases.
        if (!settings.isNull())
            WriteBytes(settingsPath, settings);
        InstallSettings::SetFilePath(settingsPath);
        QCOMPARE(InstallSettings::FilePath(), settingsPath);

        // The fallback is the documents folder below a home we control; this
        // test is no installed program, so without one there is none.
        const QByteArray oldHome = qgetenv("HOME");
        const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
        const QByteArray oldData = qgetenv("XDG_DATA_HOME");
        // These three variables decide where Qt looks for the user's folders on Unix desktops.
        // Unsetting the XDG ones keeps the real user's configuration from redirecting the
        // documents folder away from the temporary home.
        qputenv("HOME", QFile::encodeName(dir.path()));
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("XDG_DATA_HOME");
        // Asked once before and once after Documents exists: the fallback must report only a
        // folder that is there, while a configured folder must come back the same both times.
        const QString withoutDocuments = DocumentsFolder();
        QVERIFY(QDir(dir.path()).mkdir("Documents"));
        const QString withDocuments = DocumentsFolder();
        // The environment is put back before the comparisons, because a failing QCOMPARE returns
        // at once and would leave later tests with the changed home.
        qputenv("HOME", oldHome);
        if (!oldConfig.isNull())
            qputenv("XDG_CONFIG_HOME", oldConfig);
        if (!oldData.isNull())
            qputenv("XDG_DATA_HOME", oldData);

        // With the fallback, a missing Documents folder gives an empty string. Otherwise the
        // configured folder is expected although nothing created it, so its existence is not a
        // condition.
        if (expected == "<fallback>") {
            QCOMPARE(withoutDocuments, QString());
            QCOMPARE(withDocuments, dir.filePath("Documents"));
        } else {
            const QString folder = relative ? dir.filePath(expected) : expected;
            QCOMPARE(withoutDocuments, folder);
            QCOMPARE(withDocuments, folder);
        }
    }

    void installedProgram_data()
    {
        QTest::addColumn<QString>("program"); // below the test folder
        QTest::addColumn<QString>("link"); // bin/<name> leads there; empty: no link
        QTest::addColumn<bool>("installed");
        QTest::newRow("installed") << "usr/lib/varnel/mox"
                                   << "../lib/varnel/mox" << true;
        QTest::newRow("other prefix") << "opt/v/lib/varnel/drillsmith"
                                      << "../lib/varnel/drillsmith" << true;
        QTest::newRow("no link in bin") << "usr/lib/varnel/mox"
                                        << "" << false;
        // Here usr/bin/mox exists and has the right name, but resolves to build/bin/mox. A link of
        // that name is therefore not enough; it has to lead to the program asked about.
        QTest::newRow("link leads elsewhere") << "usr/lib/varnel/mox"
                                              << "../../build/bin/mox" << false;
        QTest::newRow("build folder") << "build/bin/mox"
                                      << "../../build/bin/mox" << false;
        QTest::newRow("copied folder named varnel") << "home/varnel/mox"
                                                    << "" << false;
    }

    void installedProgram()
    {
        QFETCH(QString, program);
        QFETCH(QString, link);
        QFETCH(bool, installed);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString programPath = dir.filePath(program);
        QVERIFY(QDir().mkpath(QFileInfo(programPath).path()));
        WriteBytes(programPath, "program");
        QVERIFY(QDir().mkpath(dir.filePath("build/bin")));
        WriteBytes(dir.filePath("build/bin/mox"), "another program");
        // The prefix is two levels above the program's folder: usr/lib/varnel/mox gives usr, so
        // the link is usr/bin/mox and its text ../lib/varnel/mox leads back to the program.
        const QString prefix = QFileInfo(programPath).dir().filePath("../..");
        if (!link.isEmpty()) {
            QVERIFY(QDir().mkpath(prefix + "/bin"));
            QVERIFY(QFile::link(link, prefix + "/bin/" + QFileInfo(programPath).fileName()));
        }
        QCOMPARE(InstallSettings::IsInstalledProgram(programPath), installed);
    }

    // The system's settings file is read before the one beside the programs.
    void systemSettingsComeFirst_data()
    {
        QTest::addColumn<QByteArray>("system"); // null: no system file
        QTest::addColumn<QByteArray>("beside"); // null: no file beside the programs
        QTest::addColumn<QString>("address"); // [Online] ProjectAddress as read
        QTest::addColumn<QString>("folder"); // DocumentsFolder(), below the test folder
        QTest::addColumn<bool>("systemIsEditable");
        const QByteArray both = "[Online]\nProjectAddress=https://etc.example\n[Folders]\nDataFolder=etc-data\n";
        const QByteArray beside = "[Online]\nProjectAddress=https://beside.example\n[Folders]\nDataFolder=data\n";
        QTest::newRow("system file wins") << both << beside << "https://etc.example"
                                          << "etc/etc-data" << true;
        // The fallback works entry by entry, not file by file: the system file exists but lacks
        // both entries, so both come from the file beside the programs.
        QTest::newRow("beside fills what the system file lacks")
            << QByteArray("[Online]\nReferenceAddress=x\n") << beside << "https://beside.example"
            << "prog/data" << true;
        // A present but empty address hides the one in the second file. The folder is not named in
        // the system file and still comes from the other one.
        QTest::newRow("an empty entry counts") << QByteArray("[Online]\nProjectAddress=\n") << beside << ""
                                               << "prog/data" << true;
        QTest::newRow("no system file") << QByteArray() << beside << "https://beside.example"
                                        << "prog/data" << false;
        QTest::newRow("only the system file") << both << QByteArray() << "https://etc.example"
                                              << "etc/etc-data" << true;
    }

    void systemSettingsComeFirst()
    {
        QFETCH(QByteArray, system);
        QFETCH(QByteArray, beside);
        QFETCH(QString, address);
        QFETCH(QString, folder);
        QFETCH(bool, systemIsEditable);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkdir("etc") && QDir(dir.path()).mkdir("prog"));
        const QString systemPath = dir.filePath("etc/varnel.ini");
        const QString besidePath = dir.filePath("prog/varnel.ini");
        if (!system.isNull())
            WriteBytes(systemPath, system);
        if (!beside.isNull())
            WriteBytes(besidePath, beside);
        InstallSettings::SetFilePath(besidePath, systemPath);
        // Both paths are listed, system first, whether or not the files exist; the rows leave out
        // one or the other.
        QCOMPARE(InstallSettings::FilePaths(), QStringList({systemPath, besidePath}));
        // Section and entry are asked for in lower case while the files use mixed case, so each
        // row also checks that names ignore case.
        QCOMPARE(InstallSettings::Read("online", "projectaddress"), address);
        // A relative data folder lies beside the file that names it.
        QCOMPARE(DocumentsFolder(), dir.filePath(folder));
        // The system file is the one to edit as soon as it exists, even if it lacks the entries
        // read above; without it the file beside the programs is used.
        QCOMPARE(InstallSettings::EditableFilePath(), systemIsEditable ? systemPath : besidePath);
    }
};

// Starts the tests with a QCoreApplication, so no display is needed. The moc include has to follow
// the class, because a Q_OBJECT class defined in a source file gets its meta-object code that way.
QTEST_GUILESS_MAIN(TestPlatformServices)
#include "tst_platformservices.moc"
