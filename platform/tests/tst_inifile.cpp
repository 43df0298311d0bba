#include "filebytes.h"
#include "inifile.h"

#include "filesizelimit.h"
#ifdef Q_OS_UNIX
#include "otheruser.h"
#endif

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStandardPaths>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

// Lets the data tables carry these types in their columns.
Q_DECLARE_METATYPE(IniChange)
Q_DECLARE_METATYPE(IniFile::Locking)

namespace {

// The default for lookups. As no file here holds it as a value, getting it back means the key was
// not found, while an empty string means it was found empty.
const QString Missing = QStringLiteral("<missing>");

#ifdef Q_OS_UNIX
// Tells a file written in place, which keeps its inode, from one replaced by a rename, which gets
// another. Gives 0 if there is nothing to ask about.
quint64 InodeOf(const QString &path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}
#endif

// Applies changes one call at a time, the way the programs do.
void ApplyOneByOne(IniFile &ini, const QList<IniChange> &changes)
{
    for (const IniChange &change : changes) {
        switch (change.What) {
        case IniChange::Write:
            ini.WriteString(change.Section, change.Key, change.Value);
            break;
        case IniChange::DeleteKey:
            ini.DeleteKey(change.Section, change.Key);
            break;
        case IniChange::EraseSection:
            ini.EraseSection(change.Section);
            break;
        // The choice of encoding has no call of its own and goes through Apply() as a list of one.
        case IniChange::Encoding:
            ini.Apply({change});
            break;
        }
    }
}

// A text that exercises every odd line the reader must keep.
QByteArray OddLines()
{
    // The entries a test can reach are all in [s], and the last of them is x=1. That is where a
    // new key of [s] has to go, with the long line and [t] left behind it.
    QByteArray text;
    text += "junk before any section\r\n";
    text += "[\r\n";
    text += "[]\r\n";
    text += "=\r\n";
    text += "==x\r\n";
    text += "[s]\n";
    text += "  ; indented comment = with equals\r";
    // The length is given because the literal holds a zero byte, at which it would otherwise end.
    // All 14 bytes form an entry, since there is an equals sign among them.
    text += QByteArray("bin\0ary\x01\xff\xfe=\x80\x81\x8d", 14) + "\r\n";
    text += "no equals here\n";
    text += "\t\v\f \r\n";
    // Two line ends: CR closes x=1, and CR LF closes an empty line behind it.
    text += "x=1\r\r\n";
    text += QByteArray(100000, 'L') + "\n";
    // Left open at the end, so that whatever is appended has to bring a line end first.
    text += "[t]";
    return text;
}

} // namespace

class TestIniFile : public QObject
{
    Q_OBJECT

private:
    // One folder for the whole run. Files that a test makes under names other than Path are still
    // there for the tests after it.
    QTemporaryDir Dir;
    QString Path;

private slots:
    void init()
    {
        QVERIFY(Dir.isValid());
        Path = Dir.filePath(QStringLiteral("test.ini"));
        // Only the file itself goes. A lock file from an earlier row stays, which tests that look
        // for one have to allow for.
        QFile::remove(Path);
    }

    void lookups_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char *name, const QByteArray &text, const QString &section, const QString &key,
                            const QString &expected) { QTest::newRow(name) << text << section << key << expected; };

        row("plain entry", "[Main]\r\nName=Anna\r\n", "Main", "Name", "Anna");
        row("names ignore ASCII case", "[MaIn]\r\nnAmE=x\r\n", "mAIN", "NAME", "x");
        // C4 is the capital letter in Windows-1252. Its small form is another byte, and just A to
        // Z are folded, so the lookup fails; the next row finds the name as spelled.
        row("case folding is ASCII only", "[\xc4]\r\nk=1\r\n", QString::fromUtf8("ä"), "k", Missing);
        row("non-ASCII name found as spelled", "[\xc4]\r\nk=1\r\n", QString::fromUtf8("Ä"), "K", "1");
        row("blanks inside brackets dropped", "[ Main\t]\nk=v\n", "Main", "k", "v");
        row("blanks around key, equals and value dropped", "[s]\n  k \t=  v w \t\n", "s", "k", "v w");
        row("double quotes removed", "[s]\nk=\"  a b  \"\n", "s", "k", "  a b  ");
        row("single quotes removed", "[s]\nk='x'\n", "s", "k", "x");
        row("mismatched quotes kept", "[s]\nk=\"x'\n", "s", "k", "\"x'");
        // One character cannot be both the opening and the closing quote.
        row("lone quote kept", "[s]\nk=\"\n", "s", "k", "\"");
        row("only one pair of quotes removed", "[s]\nk=\"\"x\"\"\n", "s", "k", "\"x\"");
        row("empty value exists", "[s]\nk=\n", "s", "k", "");
        row("line without equals is no entry", "[s]\nk\n", "s", "k", Missing);
        row("semicolon line is a comment", "[s]\n;k=v\n", "s", ";k", Missing);
        row("semicolon and hash inside a value kept", "[s]\nk=a;b # c\n", "s", "k", "a;b # c");
        row("hash at line start is part of the key", "[s]\n#k=v\n", "s", "#k", "v");
        row("first of two sections wins", "[s]\na=1\n[S]\na=2\n", "s", "a", "1");
        // The key exists in the file, but only in the second [s], and a lookup ends with the first
        // block of the name.
        row("keys of a later block of the same name unreachable", "[s]\na=1\n[t]\n[s]\nb=2\n", "s", "b", Missing);
        row("first of two keys wins", "[s]\na=1\nA=2\n", "s", "a", "1");
        row("key of another section not found", "[s]\n[t]\na=1\n", "s", "a", Missing);
        row("entries before the first section unreachable", "a=1\n[s]\n", "s", "a", Missing);
        row("LF line ends", "[s]\na=1\nb=2\n", "s", "b", "2");
        row("CR line ends", "[s]\ra=1\rb=2\r", "s", "b", "2");
        row("mixed line ends", "[s]\ra=1\r\n\nb=2\n\rc=3", "s", "c", "3");
        // The first CR ends the header and CR LF ends an empty line, so b still begins a line of
        // its own.
        row("CR CR LF is two line ends", "[s]\r\r\nb=2\r\r\n", "s", "b", "2");
        row("no final line end", "[s]\na=1", "s", "a", "1");
        row("text after the closing bracket ignored", "[s] ; note\na=1\n", "s", "a", "1");
        row("last closing bracket ends the name", "[a]b]\nk=1\n", "a]b", "k", "1");
        // The line is not taken for a header, so k belongs to no section at all.
        row("bracket without close is no header", "[s\nk=1\n", "s", "k", Missing);
        row("empty key is no entry", "[s]\n=v\n", "s", "", Missing);
        row("value cut at 2047 bytes", "[s]\nk=" + QByteArray(3000, 'x') + "\n", "s", "k", QString(2047, u'x'));
        row("value of 2047 bytes whole", "[s]\nk=" + QByteArray(2047, 'x') + "\n", "s", "k", QString(2047, u'x'));
        // Cutting first would leave the opening quote and 2046 letters, with no pair to remove.
        row("quotes removed before the cut", "[s]\nk=\"" + QByteArray(3000, 'x') + "\"\n", "s", "k",
            QString(2047, u'x'));
        row("Windows-1252 bytes decoded", "[s]\nk=\x80\xb4\xe9\n", "s", "k", QString::fromUtf8("€´é"));
        row("UTF-8 file after a byte-order mark", "\xef\xbb\xbf[s]\nk=\xe2\x82\xac\xc3\xa9\n", "s", "k",
            QString::fromUtf8("€é"));
        // Each letter takes two bytes. 2047 bytes hold 1023 of them, and the odd byte left over is
        // dropped rather than returned as half a letter.
        row("UTF-8 cut keeps whole characters", "\xef\xbb\xbf[s]\nk=" + QString(1100, u'é').toUtf8() + "\n", "s", "k",
            QString(1023, u'é'));
        // Most editors write UTF-8 without a mark; Windows-1252 text with bytes
        // above 0x7F is practically never valid UTF-8.
        row("UTF-8 without a byte-order mark", "[s]\nk=" + QString::fromUtf8("Жук ü €").toUtf8() + "\n", "s", "k",
            QString::fromUtf8("Жук ü €"));
        row("UTF-8 names without a mark", "[" + QString::fromUtf8("Übung").toUtf8() + "]\nk=1\n",
            QString::fromUtf8("Übung"), "k", "1");
        row("UTF-8 cut without a mark keeps whole characters", "[s]\nk=" + QString(1100, u'é').toUtf8() + "\n", "s",
            "k", QString(1023, u'é'));
        // The encoding is decided for the file as a whole: FC in j makes C3 BC in k read as two
        // letters, though on its own it would be valid UTF-8.
        row("one byte that is no UTF-8 makes all of it Windows-1252", "[s]\nk=\xc3\xbc\nj=\xfc\n", "s", "k",
            QString::fromUtf8("Ã¼"));
        // C0 AF would be a two-byte form of the slash, which fits into one byte; UTF-8 allows only
        // the shortest form.
        row("overlong form is no UTF-8", "[s]\nk=\xc0\xaf\n", "s", "k", QString::fromUtf8("À¯"));
        // ED A0 80 would stand for U+D800, half of a surrogate pair, which UTF-8 does not allow.
        // In Windows-1252 the three bytes are three characters, the middle one a no-break space.
        row("encoded surrogate is no UTF-8", "[s]\nk=\xed\xa0\x80\n", "s", "k", QString::fromUtf8("í\u00a0€"));
        // E2 82 begins a character of three bytes, and the file ends before the third.
        row("sequence cut at the end is no UTF-8", "[s]\nk=\xe2\x82", "s", "k", QString::fromUtf8("â‚"));
        // The length counts the zero byte in the middle; without it the text would end after the
        // letter a.
        row("NUL byte inside a value kept", QByteArray("[s]\nk=a\0b\n", 10), "s", "k", QString::fromLatin1("a\0b", 3));
    }

    void lookups()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        WriteBytes(Path, text);

        const IniFile ini(Path);
        QCOMPARE(ini.ReadString(section, key, Missing), expected);
        // ValueExists() must agree with the lookup, also for an empty value, which exists.
        QCOMPARE(ini.ValueExists(section, key), expected != Missing);
    }

    void integers_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("expected");
        // No row has this number as its value, so it shows that the text was refused.
        const int def = -777;

        QTest::newRow("decimal") << QByteArray("12") << 12;
        QTest::newRow("minus sign") << QByteArray("-12") << -12;
        QTest::newRow("plus sign") << QByteArray("+7") << 7;
        QTest::newRow("zero") << QByteArray("0") << 0;
        QTest::newRow("leading zeros") << QByteArray("007") << 7;
        QTest::newRow("blanks around") << QByteArray("  42\t") << 42;
        QTest::newRow("quoted") << QByteArray("\"7\"") << 7;
        QTest::newRow("dollar hexadecimal") << QByteArray("$1F") << 31;
        QTest::newRow("0x hexadecimal") << QByteArray("0x1f") << 31;
        QTest::newRow("0X hexadecimal") << QByteArray("0X1F") << 31;
        QTest::newRow("signed hexadecimal") << QByteArray("-$10") << -16;
        // Hexadecimal may use all 32 bits, so $FFFFFFFF is -1. Decimal does not wrap: 2147483648
        // gives the default, and so does $100000000, which needs 33 bits.
        QTest::newRow("hexadecimal wraps to 32 bits") << QByteArray("$FFFFFFFF") << -1;
        QTest::newRow("largest") << QByteArray("2147483647") << 2147483647;
        // Written as a difference because 2147483648 does not fit an int, and the minus sign is
        // applied only after the number is read.
        QTest::newRow("smallest") << QByteArray("-2147483648") << int(-2147483647 - 1);
        QTest::newRow("one above the range") << QByteArray("2147483648") << def;
        QTest::newRow("one below the range") << QByteArray("-2147483649") << def;
        QTest::newRow("hexadecimal beyond 32 bits") << QByteArray("$100000000") << def;
        // Far more digits than any integer type holds, so the range has to be watched while the
        // digits are added up and not afterwards.
        QTest::newRow("very long number") << QByteArray(400, '9') << def;
        QTest::newRow("digits then letters") << QByteArray("12abc") << def;
        QTest::newRow("empty") << QByteArray("") << def;
        QTest::newRow("inner blank") << QByteArray("1 2") << def;
        QTest::newRow("sign alone") << QByteArray("-") << def;
        QTest::newRow("two signs") << QByteArray("--1") << def;
        QTest::newRow("dollar alone") << QByteArray("$") << def;
        QTest::newRow("0x alone") << QByteArray("0x") << def;
        QTest::newRow("bad hexadecimal digit") << QByteArray("$1G") << def;
        QTest::newRow("decimal point") << QByteArray("1.5") << def;
    }

    void integers()
    {
        QFETCH(QByteArray, value);
        QFETCH(int, expected);
        WriteBytes(Path, "[s]\nk=" + value + "\n");

        const IniFile ini(Path);
        QCOMPARE(ini.ReadInteger("s", "k", -777), expected);
        QCOMPARE(ini.ReadInteger("s", "missing", -777), -777);
    }

    void sectionListing()
    {
        // The list must hold Anna, Bert and Carl only. anna=2 repeats a key, the comment, the line
        // without equals and the one with an empty key are no entries, and Emil stands in a later
        // block of the same name.
        WriteBytes(Path,
                   "[Player]\r\n"
                   "Anna=1\r\n"
                   "; comment=1\r\n"
                   "no entry\r\n"
                   "=orphan\r\n"
                   "  Bert = 1\r\n"
                   "anna=2\r\n"
                   "Carl=\r\n"
                   "[Other]\r\n"
                   "Dora=1\r\n"
                   "[player]\r\n"
                   "Emil=1\r\n"
                   "[Empty]\r\n");
        const IniFile ini(Path);
        QCOMPARE(ini.ReadSection("PLAYER"), QStringList({"Anna", "Bert", "Carl"}));
        // An empty section and a missing one give the same empty list; SectionExists() is what
        // tells them apart.
        QCOMPARE(ini.ReadSection("Empty"), QStringList());
        QVERIFY(ini.SectionExists("empty"));
        QCOMPARE(ini.ReadSection("Nowhere"), QStringList());
        QVERIFY(!ini.SectionExists("Nowhere"));
    }

    void missingFileReadsAsEmpty()
    {
        // The folder is missing too, not just the file. Both are the ordinary state before the
        // first write, so ReadError() stays empty.
        const IniFile ini(Dir.filePath("absent/none.ini"));
        QCOMPARE(ini.ReadString("s", "k", "def"), QString("def"));
        QCOMPARE(ini.ReadInteger("s", "k", 5), 5);
        QVERIFY(ini.ReadSection("s").isEmpty());
        QVERIFY(!ini.SectionExists("s"));
        QCOMPARE(ini.ReadError(), QString());
    }

#ifdef Q_OS_UNIX
    // Only a file that does not exist reads as empty. One that is there but
    // cannot be read must never be taken for an empty file and replaced by
    // the next write: every read says so, every write fails, and the file
    // stays as it is.
    void unreadableFileIsReportedAndKept_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("no read rights for this user") << "rights";
        QTest::newRow("a folder in its place") << "folder";
    }

    void unreadableFileIsReportedAndKept()
    {
        QFETCH(QString, what);
        const QByteArray before("[Player]\r\nAnna=1\r\n[Anna]\r\nPassword=5f4dcc3b5aa765d61d8327deb882cf99\r\n");
        if (what == "rights") {
            // A colleague made the shared file with umask 077; this user may
            // write the group's folder but not read the file.
            if (const QString why = OtherUser::CannotSwitch(); !why.isEmpty())
                QSKIP(qPrintable(why));
            OtherUser::Place place;
            QVERIFY(place.IsValid());
            const QString writer = place.Runnable(INI_WRITER);
            const QString folder = place.FilePath("group");
            QVERIFY(QDir().mkpath(folder));
            QCOMPARE(::chown(QFile::encodeName(folder).constData(), 0, OtherUser::Club), 0);
            QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 02775), 0);
            const QString path = folder + "/Varnel.plr";
            WriteBytes(path, before);
            QCOMPARE(::chown(QFile::encodeName(path).constData(), OtherUser::Bert, OtherUser::Club), 0);
            QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0600), 0);
            const OtherUser::Outcome outcome
                = OtherUser::Run(OtherUser::Anna, OtherUser::Club, writer, {path, "Language", "InstallLanguage", "en"});
            QVERIFY2(outcome.Finished && outcome.ExitCode == 1, outcome.Err.constData());
            QVERIFY2(outcome.Err.contains(QFile::encodeName(path)), outcome.Err.constData());
            QCOMPARE(ReadBytes(path), before);
            QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                     QStringList({"Varnel.plr", "Varnel.plr.lock"}));
            return;
        }
        QVERIFY(QDir().mkdir(Path));
        IniFile ini(Path);
        QCOMPARE(ini.ReadString("Anna", "Password", "none"), QString("none"));
        QVERIFY2(ini.ReadError().contains(QDir::toNativeSeparators(Path)), qPrintable(ini.ReadError()));
        try {
            ini.WriteString("Language", "InstallLanguage", "en");
            QFAIL("the write went through");
        } catch (const IniFileError &error) {
            QCOMPARE(error.FileName(), Path);
            QVERIFY(!error.Reason().isEmpty());
        }
        QVERIFY(QFileInfo(Path).isDir());
        QVERIFY(QDir().rmdir(Path));
        // Once the file can be read again, so it reads.
        WriteBytes(Path, before);
        QCOMPARE(ini.ReadError(), QString());
        QCOMPARE(ini.ReadString("Anna", "Password", "none"), QString("5f4dcc3b5aa765d61d8327deb882cf99"));
    }
#endif

    void writes_data()
    {
        QTest::addColumn<QByteArray>("before"); // null: no file
        QTest::addColumn<QList<IniChange>>("changes");
        QTest::addColumn<QByteArray>("after"); // null: no file
        const auto row = [](const char *name, const QByteArray &before, const QList<IniChange> &changes,
                            const QByteArray &after) { QTest::newRow(name) << before << changes << after; };
        using C = IniChange;

        row("first write creates the file", QByteArray(), {C::WriteValue("Main", "Name", "Anna")},
            "[Main]\r\nName=Anna\r\n");
        // The text "; note" is part of the old value, not a comment, so it goes with it. The
        // blanks in front of the key go as well.
        row("existing key rewritten in place, spelling and line end kept", "[S]\n  KeY = old ; note\n[t]\nk=1\n",
            {C::WriteValue("s", "key", "new")}, "[S]\nKeY=new\n[t]\nk=1\n");
        row("new key after the last entry, before closing blank line and comment",
            "[a]\r\nx=1\r\n\r\n; next\r\n[b]\r\ny=2\r\n", {C::WriteValue("A", "z", "3")},
            "[a]\r\nx=1\r\nz=3\r\n\r\n; next\r\n[b]\r\ny=2\r\n");
        row("new key in a section without entries goes below the header", "[a]\r\n\r\n[b]\r\n",
            {C::WriteValue("a", "k", "v")}, "[a]\r\nk=v\r\n\r\n[b]\r\n");
        row("new key behind a last line without line end", "[a]\r\nx=1", {C::WriteValue("a", "k", "v")},
            "[a]\r\nx=1\r\nk=v\r\n");
        row("new key behind a header without line end", "[a]", {C::WriteValue("a", "k", "v")}, "[a]\r\nk=v\r\n");
        row("new section at the end, no blank line added", "[a]\r\nx=1\r\n\r\n", {C::WriteValue("b", "k", "v")},
            "[a]\r\nx=1\r\n\r\n[b]\r\nk=v\r\n");
        row("new section behind a last line without line end", "x", {C::WriteValue("b", "k", "v")},
            "x\r\n[b]\r\nk=v\r\n");
        // b stands only in the second block, where lookups do not reach it. The write therefore
        // adds it to the first, where it can be read back, and the new line ends in CR LF even
        // among LF lines.
        row("write goes to the first of two blocks", "[s]\na=1\n[s]\nb=2\n", {C::WriteValue("s", "b", "3")},
            "[s]\na=1\nb=3\r\n[s]\nb=2\n");
        row("CR line ends kept on a rewritten line", "[s]\ra=1\rb=2\r", {C::WriteValue("s", "a", "9")},
            "[s]\ra=9\rb=2\r");
        row("names are trimmed", QByteArray(), {C::WriteValue(" s\t", " k ", "v")}, "[s]\r\nk=v\r\n");
        // 4294967296 is beyond 32 bits and is still written in full, although ReadInteger() would
        // answer such a value with its default.
        row("integer written in decimal", QByteArray(),
            {C::WriteInteger("s", "n", -5), C::WriteInteger("s", "big", 4294967296)},
            "[s]\r\nn=-5\r\nbig=4294967296\r\n");
        row("Windows-1252 file written as single bytes", QByteArray(),
            {C::WriteValue("s", "k", QString::fromUtf8("€´é"))}, "[s]\r\nk=\x80\xb4\xe9\r\n");
        row("UTF-8 file keeps its mark and is written as UTF-8", "\xef\xbb\xbf[s]\r\n",
            {C::WriteValue("s", "k", QString::fromUtf8("€é"))}, "\xef\xbb\xbf[s]\r\nk=\xe2\x82\xac\xc3\xa9\r\n");
        // The new key goes behind the CR that ends x=1 and before the CR LF of the empty line, so
        // the pair CR CR LF is split between two lines.
        row("odd lines survive a new key", OddLines(), {C::WriteValue("s", "new", "v")},
            QByteArray(OddLines()).replace("x=1\r\r\n", "x=1\rnew=v\r\n\r\n"));
        row("odd lines survive a rewritten key", OddLines(), {C::WriteValue("s", "x", "2")},
            QByteArray(OddLines()).replace("x=1\r\r\n", "x=2\r\r\n"));
        // The text ends in an open [t], so a CR LF comes before the new header.
        row("odd lines survive a new section", OddLines(), {C::WriteValue("u", "k", "v")},
            OddLines() + "\r\n[u]\r\nk=v\r\n");
        row("delete removes the key's line", "[s]\r\na=1\r\nb=2\r\n", {C::Delete("S", "A")}, "[s]\r\nb=2\r\n");
        // Both a=1 and A=3 go. If the second stayed, the key would turn up again with the value 3.
        // The later block keeps its line.
        row("delete removes every line of the key in the first block", "[s]\na=1\nb=2\nA=3\n[s]\na=4\n",
            {C::Delete("s", "a")}, "[s]\nb=2\n[s]\na=4\n");
        row("delete of a missing key leaves the file alone", "[s]\na=1", {C::Delete("s", "b"), C::Delete("t", "a")},
            "[s]\na=1");
        // Without a closing bracket the line is an entry with the key "[a". Deleting must accept
        // such a name, or the line could never be removed.
        row("delete finds a key that could not be written", "[s]\n[a=1\nb=2\n", {C::Delete("s", "[a")}, "[s]\nb=2\n");
        row("delete on a missing file makes no file", QByteArray(), {C::Delete("s", "a"), C::Erase("s")}, QByteArray());
        row("erase removes header and lines up to the next section", "[a]\r\nx=1\r\n; c\r\n\r\n[b]\r\ny=2\r\n",
            {C::Erase("A")}, "[b]\r\ny=2\r\n");
        // The last block has no line end, and the erase takes it to the end of the file. The line
        // above the first header stays.
        row("erase removes every block of the name", "top\n[a]\nx=1\n[b]\ny=2\n[A]\nz=3", {C::Erase("a")},
            "top\n[b]\ny=2\n");
        // Section a is gone when its key is written, so it comes back at the end, behind b.
        row("write after erase in one session", "[a]\nx=1\n[b]\ny=2\n",
            {C::Erase("a"), C::WriteValue("b", "z", "3"), C::WriteValue("a", "x", "4")},
            "[b]\ny=2\nz=3\r\n[a]\r\nx=4\r\n");
    }

    void writes()
    {
        QFETCH(QByteArray, before);
        QFETCH(QList<IniChange>, changes);
        QFETCH(QByteArray, after);

        // A null array means no file at all, which is not the same as an empty file.
        if (!before.isNull())
            WriteBytes(Path, before);
        {
            // The object is gone before the bytes are compared, so nothing it still did at its end
            // could be missed.
            IniFile ini(Path);
            ApplyOneByOne(ini, changes);
        }
        QCOMPARE(QFile::exists(Path), !after.isNull());
        QCOMPARE(ReadBytes(Path), after);

        // The same changes as one Apply give the same bytes.
        QFile::remove(Path);
        // Back to the starting state, so that both ways of applying the list begin with the same
        // bytes, or with no file.
        if (!before.isNull())
            WriteBytes(Path, before);
        {
            IniFile ini(Path);
            ini.Apply(changes);
        }
        QCOMPARE(ReadBytes(Path), after);
        // No temporary file is left behind; the lock file stays for the next writer.
        QStringList expected{"test.ini.lock"};
        // In front, because the names are listed in order and test.ini comes before test.ini.lock.
        if (!after.isNull())
            expected.prepend("test.ini");
        QCOMPARE(QDir(Dir.path()).entryList({"test.ini*"}, QDir::Files | QDir::Hidden, QDir::Name), expected);
    }

    void writtenValuesReadBack()
    {
        IniFile ini(Path);
        ini.WriteString("Player", "Anna", "1");
        ini.WriteInteger("Anna", "Exercise#1_p", -5);
        // Semicolon, hash and equals sign are harmless inside a value: the first equals sign of
        // the line ends the key.
        ini.WriteString("Anna", "Text", QString::fromUtf8("a;b#c=d €"));
        QCOMPARE(ini.ReadInteger("anna", "exercise#1_P", 0), -5);
        QCOMPARE(ini.ReadString("ANNA", "text", ""), QString::fromUtf8("a;b#c=d €"));
        QCOMPARE(ini.ReadSection("player"), QStringList{"Anna"});
        // The file this object writes is in Windows-1252, where the euro sign is the single byte
        // 80.
        QCOMPARE(ini.Encode(QString::fromUtf8("€")), QByteArray("\x80"));
    }

    // ChooseEncoding decides by the text the file holds after all changes of
    // the list, wherever it stands; untouched lines keep their text.
    void chosenEncoding_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QList<IniChange>>("changes");
        QTest::addColumn<QByteArray>("after");
        using C = IniChange;
        // Letters that Windows-1252 does not have, so text with them forces another encoding.
        const QString greek = QString::fromUtf8("Ωμέγα");
        // The byte 81 has no letter assigned in Windows-1252. It must come through unchanged and
        // must not push the file into UTF-8.
        QTest::newRow("Windows-1252 text stays single bytes")
            << QByteArray("[s]\r\nold=\xe9\x81\r\n")
            << QList<IniChange>{C::ChooseEncoding(), C::WriteValue("s", "k", QString::fromUtf8("€é"))}
            << QByteArray("[s]\r\nold=\xe9\x81\r\nk=\x80\xe9\r\n");
        // The old entry is converted along with the new one: E9 becomes C3 A9, and the mark is put
        // in front. Were it left alone, the file would mix two encodings.
        QTest::newRow("other text turns the whole file into UTF-8")
            << QByteArray("[s]\r\nold=\xe9\r\n")
            << QList<IniChange>{C::WriteValue("s", "k", greek), C::ChooseEncoding()}
            << QByteArray("\xef\xbb\xbf[s]\r\nold=\xc3\xa9\r\nk=") + greek.toUtf8() + "\r\n";
        QTest::newRow("a kept entry keeps the file in UTF-8")
            << QByteArray("\xef\xbb\xbf[s]\r\nold=") + greek.toUtf8() + "\r\n"
            << QList<IniChange>{C::ChooseEncoding(), C::WriteValue("s", "k", "x")}
            << QByteArray("\xef\xbb\xbf[s]\r\nold=") + greek.toUtf8() + "\r\nk=x\r\n";
        // The Greek value is the only text that needed UTF-8, and it is replaced in the same list.
        // The choice looks at the outcome, although it stands first in the list.
        QTest::newRow("UTF-8 goes back to Windows-1252 once all of it fits")
            << QByteArray("\xef\xbb\xbf[s]\r\nold=\xc3\xa9\r\nk=") + greek.toUtf8() + "\r\n"
            << QList<IniChange>{C::ChooseEncoding(), C::WriteValue("s", "k", "x")}
            << QByteArray("[s]\r\nold=\xe9\r\nk=x\r\n");
        QTest::newRow("UTF-8 without a mark stays so, though its text fits")
            << QByteArray("[s]\r\nold=\xc3\xa9\r\n")
            << QList<IniChange>{C::ChooseEncoding(), C::WriteValue("s", "k", "x")}
            << QByteArray("[s]\r\nold=\xc3\xa9\r\nk=x\r\n");
        QTest::newRow("UTF-8 without a mark takes any text without one")
            << QByteArray("[s]\r\nold=\xc3\xa9\r\n")
            << QList<IniChange>{C::ChooseEncoding(), C::WriteValue("s", "k", greek)}
            << QByteArray("[s]\r\nold=\xc3\xa9\r\nk=") + greek.toUtf8() + "\r\n";
        // The mark promises UTF-8, but E9 before CR is none. Such bytes have no certain text to
        // convert, so mark and bytes both stay.
        QTest::newRow("bytes that are no UTF-8 keep the file as it is")
            << QByteArray("\xef\xbb\xbf[s]\r\nold=\xe9\r\n")
            << QList<IniChange>{C::ChooseEncoding(), C::WriteValue("s", "k", "x")}
            << QByteArray("\xef\xbb\xbf[s]\r\nold=\xe9\r\nk=x\r\n");
    }

    void chosenEncoding()
    {
        QFETCH(QByteArray, before);
        QFETCH(QList<IniChange>, changes);
        QFETCH(QByteArray, after);
        WriteBytes(Path, before);
        IniFile ini(Path);
        ini.Apply(changes);
        QCOMPARE(ReadBytes(Path), after);
        const IniDocument written(after);
        // Each written value is looked up in a fresh document made from the expected bytes, so the
        // table itself is held to giving back the text.
        for (const IniChange &change : changes) {
            if (change.What == IniChange::Write)
                QCOMPARE(written.ReadString(change.Section, change.Key, Missing), change.Value);
        }
        // The old entry must keep its text even in the rows where its bytes are converted.
        QCOMPARE(written.ReadString("s", "old", Missing), IniDocument(before).ReadString("s", "old", Missing));
    }

    // Read() hands out the file as it is at the call, like every other read.
    void readSeesTheFileAsItIsNow()
    {
        WriteBytes(Path, "[s]\r\na=1\r\nb=2\r\n");
        IniFile ini(Path);
        QString values;
        // Both lookups are made in one document and so see one state of the file.
        ini.Read([&](const IniDocument &doc) { values = doc.ReadString("s", "a", "") + doc.ReadString("S", "B", ""); });
        QCOMPARE(values, QString("12"));
        // The file is changed behind the object's back: b is gone and a is new, and the next
        // Read() must show both.
        WriteBytes(Path, "[s]\r\na=3\r\n");
        ini.Read(
            [&](const IniDocument &doc) { values = doc.ReadString("s", "a", "") + doc.ReadString("s", "b", "-"); });
        QCOMPARE(values, QString("3-"));
    }

    void unchangedWriteLeavesTheFileAlone()
    {
        WriteBytes(Path, "[s]\r\nk=v\r\n");
#ifdef Q_OS_UNIX
        const quint64 inode = InodeOf(Path);
#endif
        IniFile ini(Path);
        // The name is in another case but the value is the same. The line keeps the spelling of
        // the file, so the outcome is byte for byte what is there already.
        ini.WriteString("S", "K", "v");
        ini.DeleteKey("s", "none");
        ini.EraseSection("none");
#ifdef Q_OS_UNIX
        // A replace would have given the file a new inode.
        QCOMPARE(InodeOf(Path), inode);
#endif
        QCOMPARE(ReadBytes(Path), QByteArray("[s]\r\nk=v\r\n"));
    }

    void writeKeepsPermissions()
    {
        WriteBytes(Path, "[s]\r\n");
        // Mode 0640, which a newly made file would not usually get. A write that replaces the file
        // has to carry it over.
        const auto permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
        QVERIFY(QFile::setPermissions(Path, permissions));
        IniFile ini(Path);
        ini.WriteString("s", "k", "v");
        const auto ownerGroupOther
            = QFileDevice::Permissions(0x7077); // not the ...User bits, which depend on who runs this
        QCOMPARE(QFile::permissions(Path) & ownerGroupOther, permissions);
    }

    void seesChangesOnDisk_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("written by another IniFile object") << 0;
        QTest::newRow("rewritten in place, same size and time") << 1;
        QTest::newRow("replaced by a renamed file") << 2;
        QTest::newRow("deleted") << 3;
    }

    void seesChangesOnDisk()
    {
        QFETCH(int, how);
        WriteBytes(Path, "[s]\r\nk=1\r\n");
        const IniFile ini(Path);
        // Read once before the change, so the object has had the chance to keep the old text.
        QCOMPARE(ini.ReadString("s", "k", ""), QString("1"));

        switch (how) {
        case 0: {
            IniFile other(Path);
            other.WriteString("s", "k", "2");
            break;
        }
        case 1: {
            // Same size, same inode, modification time put back: only the bytes differ.
            const QDateTime modified = QFileInfo(Path).lastModified();
            QFile file(Path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            // Five bytes for the header with its CR LF and two for "k=" put the value at offset 7.
            QVERIFY(file.seek(7));
            QVERIFY(file.putChar('2'));
            QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
            file.close();
            break;
        }
        case 2: {
            // Commit renames a new file over the old one, so anything still tied to the old file
            // would go on seeing 1.
            QSaveFile file(Path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[s]\r\nk=2\r\n");
            QVERIFY(file.commit());
            break;
        }
        case 3:
            QVERIFY(QFile::remove(Path));
            break;
        }
        // After the deletion the default counts, not the last value read.
        QCOMPARE(ini.ReadString("s", "k", "gone"), how == 3 ? QString("gone") : QString("2"));
        QCOMPARE(ini.ReadInteger("s", "k", -1), how == 3 ? -1 : 2);
    }

    void writeKeepsChangesOfOthers()
    {
        WriteBytes(Path, "[s]\r\na=1\r\n");
        IniFile first(Path);
        IniFile second(Path);
        // Both objects read before either writes. If the second relied on that reading, it would
        // write a and c and drop the key b that the first had added.
        QCOMPARE(first.ReadString("s", "a", ""), QString("1"));
        QCOMPARE(second.ReadString("s", "a", ""), QString("1"));
        first.WriteString("s", "b", "2");
        second.WriteString("s", "c", "3"); // must re-read the file, not write its old copy
        first.WriteString("t", "d", "4");
        QCOMPARE(ReadBytes(Path), QByteArray("[s]\r\na=1\r\nb=2\r\nc=3\r\n[t]\r\nd=4\r\n"));
    }

    void concurrentWritersLoseNothing_data()
    {
        QTest::addColumn<IniFile::Locking>("locking");
        QTest::newRow("lock file beside") << IniFile::Locking::LockFileBeside;
        // The first writer makes the file under the folder's lock; the other
        // then finds it and locks the file.
        QTest::newRow("no lock file") << IniFile::Locking::NoLockFile;
    }

    void concurrentWritersLoseNothing()
    {
        QFETCH(IniFile::Locking, locking);
        // A lock file left by earlier tests or by the row before would spoil the check that the
        // second way of locking makes none.
        QFile::remove(Path + ".lock");
        const int perWriter = 25;
        // perWriter is a constant known at compile time and needs no capture.
        auto writer = [this, locking](const QString &prefix) {
            // Each thread has an object of its own, so only the file and its lock stand between
            // the writers.
            IniFile ini(Path, locking);
            for (int i = 0; i < perWriter; ++i)
                ini.WriteInteger("s", prefix + QString::number(i), i);
        };
        QThread *one = QThread::create(writer, QStringLiteral("a"));
        QThread *two = QThread::create(writer, QStringLiteral("b"));
        one->start();
        two->start();
        // Bounded, so that two writers blocking each other show as a failure and not as a test
        // that never ends.
        QVERIFY(one->wait(60000));
        QVERIFY(two->wait(60000));
        delete one;
        delete two;

        const IniFile ini(Path);
        // Two writers with 25 different keys each: fewer than 50 means that one wrote over a state
        // in which the other's key was missing.
        QCOMPARE(ini.ReadSection("s").size(), 2 * perWriter);
        QCOMPARE(QFile::exists(Path + ".lock"), locking == IniFile::Locking::LockFileBeside);
        for (int i = 0; i < perWriter; ++i) {
            QCOMPARE(ini.ReadInteger("s", "a" + QString::number(i), -1), i);
            QCOMPARE(ini.ReadInteger("s", "b" + QString::number(i), -1), i);
        }
    }

    // Every path to one file shares one lock: writers that reach the file
    // through a link, through ".." or by its own name neither lose a write nor
    // remove each other's temporary files.
    void writersThroughTwoPathsLoseNothing()
    {
        const int perWriter = 40;
        const QString other = Dir.filePath("elsewhere");
        QVERIFY(QDir().mkpath(other));
        QVERIFY(QDir().mkpath(Dir.filePath("sub")));
        // The file does not exist yet, so the link points to nothing at first. A writer that comes
        // through it has to make the file at the far end and leave the link in place.
        QVERIFY(QFile::link(Path, other + "/linked.ini"));
        // One file by its own name, through a link in another folder, and through a folder and
        // back up. Locks named after the path as given would be three different ones.
        const QStringList paths{Path, other + "/linked.ini", Dir.filePath("sub/../test.ini")};
        QAtomicInt failures;
        QList<QThread *> writers;
        for (int w = 0; w < paths.size(); ++w) {
            // w is copied because the loop changes it while the thread runs; the rest outlives the
            // threads and is shared.
            writers.append(QThread::create([&, w] {
                IniFile ini(paths.at(w));
                for (int i = 0; i < perWriter; ++i) {
                    // Caught inside the thread, since an exception that leaves a thread's function
                    // ends the program. The count is atomic because three threads may add to it.
                    try {
                        ini.WriteInteger("s", QString::number(w) + "_" + QString::number(i), i);
                    } catch (const IniFileError &) {
                        failures.ref();
                    }
                }
            }));
            writers.last()->start();
        }
        for (QThread *writer : writers) {
            QVERIFY(writer->wait(120000));
            delete writer;
        }
        QCOMPARE(failures.loadRelaxed(), 0);
        QVERIFY(QFileInfo(other + "/linked.ini").isSymLink());
        const IniFile ini(Path);
        // Three paths with 40 keys each make 120, told apart by the number of the path in front.
        QCOMPARE(ini.ReadSection("s").size(), int(paths.size()) * perWriter);
    }

#ifdef Q_OS_UNIX
    // A member of a group folder (setgid, no sticky bit, so the system's own
    // link protection does not apply) can put a link in place of the shared
    // file. A link is followed only where nobody but the folder's owner may
    // have made it, or where it belongs to the owner of what it points to; a
    // chain is followed to its end, and that file is read, locked and replaced.
    void linksAreFollowedOnlyWhereSafe_data()
    {
        // The columns choose who owns the first link, whether a whole group may write the folder,
        // and whether a second link comes between. The last one says what must follow from that.
        QTest::addColumn<QString>("linkOwner"); // "" for the test's own user
        QTest::addColumn<bool>("sharedFolder");
        QTest::addColumn<bool>("chain");
        QTest::addColumn<bool>("followed");
        QTest::newRow("another user's link in a shared folder") << "mallory" << true << false << false;
        QTest::newRow("the target owner's link in a shared folder") << "anna" << true << false << true;
        QTest::newRow("a link in a folder only its owner may write") << "" << false << false << true;
        QTest::newRow("a chain of two links") << "" << false << true << true;
        // The second link belongs to the owner of the target, but the first does not. One link
        // that may not be followed is enough to refuse the chain.
        QTest::newRow("a chain through another user's link") << "mallory" << true << true << false;
    }

    void linksAreFollowedOnlyWhereSafe()
    {
        QFETCH(QString, linkOwner);
        QFETCH(bool, sharedFolder);
        QFETCH(bool, chain);
        QFETCH(bool, followed);
        // Rows with the user's own links in a folder of their own need no root and run for
        // everybody.
        if ((!linkOwner.isEmpty() || sharedFolder) && ::geteuid() != 0)
            QSKIP("Files of other users need root");
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        // The victim's private file, which the link points to.
        const QString privateFolder = scratch.filePath("private");
        QVERIFY(QDir().mkpath(privateFolder));
        const QString target = privateFolder + "/notes.ini";
        const QByteArray before("[Secret]\r\nk=1\r\n");
        WriteBytes(target, before);
        const QString folder = scratch.filePath("shared");
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + "/Varnel.plr";
        const QString middle = folder + "/middle.plr";
        // With a chain, path points to middle and middle to the target; without one, path points
        // straight to the target.
        QVERIFY(QFile::link(chain ? middle : target, path));
        if (chain)
            QVERIFY(QFile::link(target, middle));
        if (::geteuid() == 0) {
            QCOMPARE(::chown(QFile::encodeName(target).constData(), OtherUser::Anna, OtherUser::Anna), 0);
            if (sharedFolder) {
                // Owned by root and writable for the group, so any member may have placed the
                // link.
                QCOMPARE(::chown(QFile::encodeName(folder).constData(), 0, OtherUser::Club), 0);
                QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 02775), 0);
            }
            // The empty name stands for the user running the test, who also owns the folder in
            // those rows.
            const uid_t owner = linkOwner == "mallory" ? OtherUser::Mallory
                : linkOwner == "anna"                  ? OtherUser::Anna
                                                       : ::geteuid();
            // lchown changes the owner of the link itself; chown would follow it and change the
            // target.
            QCOMPARE(::lchown(QFile::encodeName(path).constData(), owner, OtherUser::Club), 0);
            if (chain)
                QCOMPARE(::lchown(QFile::encodeName(middle).constData(), OtherUser::Anna, OtherUser::Club), 0);
        }

        IniFile ini(path);
        if (followed) {
            QCOMPARE(ini.ReadError(), QString());
            QCOMPARE(ini.ReadString("Secret", "k", ""), QString("1"));
            ini.WriteString("Secret", "k", "2");
            // Read at the target, which shows that the write went to the end of the chain and did
            // not turn the link into a file.
            QCOMPARE(ReadBytes(target), QByteArray("[Secret]\r\nk=2\r\n"));
        } else {
            // The error names the path that was asked for, which the user knows, rather than the
            // target.
            QVERIFY2(ini.ReadError().contains(QDir::toNativeSeparators(path)), qPrintable(ini.ReadError()));
            QCOMPARE(ini.ReadString("Secret", "k", "none"), QString("none"));
            QVERIFY_THROWS_EXCEPTION(IniFileError, ini.WriteString("Language", "InstallLanguage", "en"));
            QCOMPARE(ReadBytes(target), before);
        }
        // The links stay links, the target a regular file, and nothing is left behind.
        QVERIFY(QFileInfo(path).isSymLink());
        QVERIFY(!chain || QFileInfo(middle).isSymLink());
        QVERIFY(!QFileInfo(target).isSymLink());
        QStringList left = QDir(privateFolder).entryList(QDir::Files | QDir::Hidden);
        // The lock may lie beside the target, as the lock belongs to the file that is really
        // written. It is dropped from the list so that one comparison serves both outcomes.
        left.removeAll("notes.ini.lock");
        QCOMPARE(left, QStringList{"notes.ini"});
    }

    // A member whose umask is 077 makes the lock file of a file the group
    // shares: it takes the file's rights, so that the others can still lock it.
    void aNewLockFileTakesTheSharedFilesRights()
    {
        if (const QString why = OtherUser::CannotSwitch(); !why.isEmpty())
            QSKIP(qPrintable(why));
        OtherUser::Place place;
        QVERIFY(place.IsValid());
        const QString writer = place.Runnable(INI_WRITER);
        const QString folder = place.FilePath("group");
        QVERIFY(QDir().mkpath(folder));
        QCOMPARE(::chown(QFile::encodeName(folder).constData(), 0, OtherUser::Club), 0);
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 02775), 0);
        const QString path = folder + "/Varnel.plr";
        WriteBytes(path, "[Player]\r\nAnna=1\r\n");
        QCOMPARE(::chown(QFile::encodeName(path).constData(), OtherUser::Anna, OtherUser::Club), 0);
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0664), 0);
        const mode_t umask = ::umask(077); // the writers inherit it
        const auto restore = qScopeGuard([umask] { ::umask(umask); });
        for (uid_t user : {OtherUser::Bert, OtherUser::Anna}) {
            const OtherUser::Outcome outcome
                = OtherUser::Run(user, OtherUser::Club, writer, {path, "Player", QString::number(user), "1"});
            QVERIFY2(outcome.Finished && outcome.ExitCode == 0, outcome.Err.constData());
        }
        struct stat lock;
        QCOMPARE(::stat(QFile::encodeName(path + ".lock").constData(), &lock), 0);
        QCOMPARE(lock.st_mode & 07777, mode_t(0664));
        IniFile ini(path);
        QCOMPARE(ini.ReadSection("Player").size(), 3);
    }

    // The lock file beside the shared file follows the same rule: another
    // member's link in its place, to a file that is not there yet in the
    // victim's private folder, makes nothing there, and the write is refused.
    void aLinkInPlaceOfTheLockFileIsFollowedOnlyWhereSafe_data()
    {
        QTest::addColumn<bool>("sharedFolder");
        QTest::newRow("another user's link in a shared folder") << true;
        QTest::newRow("a link in a folder only its owner may write") << false;
    }

    void aLinkInPlaceOfTheLockFileIsFollowedOnlyWhereSafe()
    {
        QFETCH(bool, sharedFolder);
        if (sharedFolder && ::geteuid() != 0)
            QSKIP("Files of other users need root");
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const QString privateFolder = scratch.filePath("private");
        const QString folder = scratch.filePath("shared");
        QVERIFY(QDir().mkpath(privateFolder));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + "/Varnel.plr";
        const QByteArray before("[Player]\r\nAnna=1\r\n");
        WriteBytes(path, before);
        const QString lock = path + ".lock";
        QVERIFY(QFile::link(privateFolder + "/notes", lock));
        if (sharedFolder) {
            QCOMPARE(::chown(QFile::encodeName(privateFolder).constData(), OtherUser::Anna, OtherUser::Anna), 0);
            QCOMPARE(::chown(QFile::encodeName(folder).constData(), 0, OtherUser::Club), 0);
            QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 02775), 0);
            QCOMPARE(::lchown(QFile::encodeName(lock).constData(), OtherUser::Mallory, OtherUser::Club), 0);
        }
        IniFile ini(path);
        if (sharedFolder) {
            QVERIFY_THROWS_EXCEPTION(IniFileError, ini.WriteString("Anna", "k", "1"));
            QCOMPARE(ReadBytes(path), before);
            QCOMPARE(QDir(privateFolder).entryList(QDir::Files | QDir::Hidden), QStringList());
        } else {
            ini.WriteString("Anna", "k", "1");
            QCOMPARE(QDir(privateFolder).entryList(QDir::Files | QDir::Hidden), QStringList{"notes"});
        }
        QVERIFY(QFileInfo(lock).isSymLink());
    }

    // Anything but a regular file under the file's name (a device, a pipe, or a
    // link to one) is neither read as an empty file nor replaced by one.
    void onlyRegularFilesAreReadOrReplaced_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("throughLink");
        QTest::newRow("a FIFO") << "fifo" << false;
        QTest::newRow("a link to a FIFO") << "fifo" << true;
        QTest::newRow("a device") << "device" << false;
        QTest::newRow("a link to a device") << "device" << true;
    }

    void onlyRegularFilesAreReadOrReplaced()
    {
        QFETCH(QString, what);
        QFETCH(bool, throughLink);
        const QString node = Dir.filePath("node");
        // The folder is shared by all rows, and making a node fails where the name is taken.
        QFile::remove(node);
        const QByteArray nativeNode = QFile::encodeName(node);
        if (what == "fifo") {
            // Opening a pipe for reading normally waits until someone opens it for writing. The
            // kind of file has to be found out without such a wait, or this row would hang.
            QCOMPARE(::mkfifo(nativeNode.constData(), 0666), 0);
        } else if (::mknod(nativeNode.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
            QSKIP("This machine lets no test make a device node");
        }
        // Runs on every way out, also when a check fails and returns early.
        const auto cleanup = qScopeGuard([&] { QFile::remove(node); });
        const QString path = throughLink ? Path : node;
        if (throughLink)
            QVERIFY(QFile::link(node, Path));

        IniFile ini(path);
        QVERIFY2(ini.ReadError().contains(QDir::toNativeSeparators(path)), qPrintable(ini.ReadError()));
        QVERIFY_THROWS_EXCEPTION(IniFileError, ini.WriteString("s", "k", "v"));
        struct stat info;
        // lstat looks at the name itself. The node must still be what it was, not a regular file
        // that took its place.
        QCOMPARE(::lstat(nativeNode.constData(), &info), 0);
        QVERIFY(what == "fifo" ? S_ISFIFO(info.st_mode) : S_ISCHR(info.st_mode));
        QVERIFY(!throughLink || QFileInfo(Path).isSymLink());
        QFile::remove(Path);
    }
#endif

    void leftoverLockFileDoesNotBlock()
    {
        // A lock file is only a name to lock: one left by a program that died,
        // whatever it holds, is no lock, and the writer keeps it in place.
        WriteBytes(Path + ".lock", "garbage\n");
        IniFile ini(Path);
        ini.WriteString("s", "k", "v");
        QCOMPARE(ReadBytes(Path), QByteArray("[s]\r\nk=v\r\n"));
        QVERIFY(QFile::exists(Path + ".lock"));
    }

#ifdef Q_OS_UNIX
    void writerWaitsWhileAnotherHoldsTheLock()
    {
        // Other programs of ours lock the lock file with flock; a write must wait
        // for them, and go ahead as soon as they let go.
        WriteBytes(Path, "[s]\r\nk=1\r\n");
        // Opened and locked in this same process. A flock lock belongs to the opened file and not
        // to the process, so it holds back the thread below just as another program's lock would.
        int held = ::open(QFile::encodeName(Path + ".lock").constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        QVERIFY(held >= 0);
        QCOMPARE(::flock(held, LOCK_EX), 0);
        // A plain bool is enough, because it is read only after the wait for the thread has ended.
        bool written = false;
        std::unique_ptr<QThread> writer(QThread::create([this, &written] {
            try {
                IniFile ini(Path);
                ini.WriteString("s", "k", "2");
                written = true;
            } catch (const IniFileError &) {
            }
        }));
        // The lock is let go before the wait; the other way round the guard would wait for a
        // thread that is itself waiting for the lock. Once closed below, held is -1, so the
        // descriptor is not closed twice.
        const auto release = qScopeGuard([&] {
            if (held >= 0)
                ::close(held);
            writer->wait();
        });
        writer->start();
        // Still running after 300 ms means that the writer is waiting. The file must be untouched
        // at that point.
        QVERIFY(!writer->wait(300));
        QCOMPARE(ReadBytes(Path), QByteArray("[s]\r\nk=1\r\n"));
        ::close(std::exchange(held, -1));
        // Five seconds are ample for one small write, so a failure here means the writer did not
        // notice that the lock was free.
        QVERIFY(writer->wait(5000));
        QVERIFY(written);
        QCOMPARE(ReadBytes(Path), QByteArray("[s]\r\nk=2\r\n"));
    }
#endif

    void failedWriteThrowsAndKeepsFile_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("folder does not exist") << "missing";
        QTest::newRow("read-only file") << "readonly-file";
        QTest::newRow("read-only file, group member") << "group-file";
        QTest::newRow("read-only folder") << "readonly-folder";
    }

    // A file or folder that the system does not let this user write: every
    // write fails with an error naming the file, which stays as it was, also
    // where the folder would let a rename put a new file in its place. Root
    // may write anything, so as root the writer runs as an ordinary user.
    void failedWriteThrowsAndKeepsFile()
    {
        QFETCH(QString, where);
        const QByteArray before("[s]\r\nk=1\r\n");
#ifdef Q_OS_UNIX
        // File modes do not stop root, so a root run hands the write to a process of another user.
        // A missing folder stops root as well, and that row stays in this process.
        const bool asOther = where != "missing" && ::geteuid() == 0;
        if (asOther && !OtherUser::CannotSwitch().isEmpty())
            QSKIP(qPrintable(OtherUser::CannotSwitch()));
        if (where == "group-file" && !asOther)
            QSKIP("A second user needs root");
        OtherUser::Place place;
        QVERIFY(place.IsValid());
        const QString folder = asOther ? place.FilePath("data") : Dir.filePath("data-" + where);
#else
        const bool asOther = false;
        if (where == "group-file")
            QSKIP("A second user needs root");
        const QString folder = Dir.filePath("data-" + where);
#endif
        QString path = folder + "/test.ini";
        if (where == "missing") {
            path = Dir.filePath("missing/test.ini");
        } else {
            QVERIFY(QDir().mkpath(folder));
            WriteBytes(path, before);
        }
        // Turns a Unix mode into Qt's flags, which use four bits for each class and have a class
        // for the current user between owner and group. 0444 becomes 0x4444 and 0644 becomes
        // 0x6644: the owner's bits are used twice, for owner and for current user.
        const auto setMode = [](const QString &file, int mode) {
            QVERIFY(QFile::setPermissions(
                file,
                QFileDevice::Permissions((mode & 0700) << 6 | (mode & 0700) << 2 | (mode & 070) << 1 | (mode & 07))));
        };
        if (where == "readonly-file") {
            setMode(path, 0444);
        } else if (where == "group-file") {
            // The group may write the folder, not the file: only its owner may.
            setMode(path, 0644);
        } else if (where == "readonly-folder") {
            // No name can be added to the folder, neither a lock file nor a temporary copy,
            // although the file itself may be written.
            setMode(folder, 0555);
        }
#ifdef Q_OS_UNIX
        if (asOther) {
            // In the group row the writer is a member of the group but not the owner of the file.
            // In the others it is the owner, held back by the mode alone.
            const uid_t writer = where == "group-file" ? OtherUser::Bert : OtherUser::Anna;
            QCOMPARE(::chown(QFile::encodeName(path).constData(), OtherUser::Anna, OtherUser::Club), 0);
            QCOMPARE(::chown(QFile::encodeName(folder).constData(), where == "group-file" ? 0 : OtherUser::Anna,
                             OtherUser::Club),
                     0);
            // With this the group may rename files in the folder. A write by replacement would
            // succeed, so the refusal has to come from looking at the rights of the file.
            if (where == "group-file")
                QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 02775), 0);
            const OtherUser::Outcome outcome
                = OtherUser::Run(writer, OtherUser::Club, place.Runnable(INI_WRITER), {path, "s", "k", "2"});
            QVERIFY2(outcome.Finished && outcome.ExitCode == 1, outcome.Err.constData());
            QVERIFY2(outcome.Err.contains(QFile::encodeName(path)), outcome.Err.constData());
            QCOMPARE(ReadBytes(path), before);
            QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
            // A lock file may or may not have been possible, depending on the folder; what counts
            // is that no temporary copy remains.
            left.removeAll("test.ini.lock");
            QCOMPARE(left, QStringList{"test.ini"});
            return;
        }
#endif
        // For the missing folder this is the empty result of reading no file, and it must still be
        // so after each attempt.
        const QByteArray original = ReadBytes(path);

        IniFile ini(path);
        // Each way of changing the file once, as all of them have to report the failure.
        const QList<std::function<void()>> writes{
            [&] { ini.WriteString("s", "k", "2"); },
            [&] { ini.WriteInteger("t", "n", 3); },
            [&] { ini.EraseSection("s"); },
            [&] { ini.DeleteKey("s", "k"); },
            [&] {
                ini.Apply({IniChange::WriteValue("s", "x", "1"), IniChange::Erase("s")});
            },
        };
        for (const auto &write : writes) {
            // Noted in a flag, because the comparison with the original bytes has to follow
            // whether or not something was thrown.
            bool thrown = false;
            try {
                write();
            } catch (const IniFileError &error) {
                thrown = true;
                QCOMPARE(error.FileName(), path);
                QVERIFY2(QString::fromUtf8(error.what()).contains(QDir::toNativeSeparators(path)), error.what());
                QVERIFY(error.Message().contains(QDir::toNativeSeparators(path)));
                QVERIFY(!error.Reason().isEmpty());
            }
            QVERIFY(thrown);
            QCOMPARE(ReadBytes(path), original);
        }
        // Failed writes must not show in later reads: the value is still 1, not the 2 that was
        // refused.
        QCOMPARE(ini.ReadString("s", "k", "none"), where == "missing" ? QString("none") : QString("1"));

        if (where == "readonly-folder") {
            // The right to write comes back, since without it the file inside could not be deleted
            // when the temporary folder is cleared away.
            setMode(folder, 0755);
            QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"test.ini"});
        }
    }

#ifdef Q_OS_UNIX
    // A write that the system cuts short (no room left, a file-size limit)
    // must neither report success nor leave a short file: the old one stays.
    void shortWriteThrowsAndKeepsTheFile_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("file-size limit (EFBIG)") << "limit";
        QTest::newRow("full file system (ENOSPC)") << "full";
    }

    void shortWriteThrowsAndKeepsTheFile()
    {
        QFETCH(QString, how);
        const QString folder = Dir.filePath("short-" + how);
        QVERIFY(QDir().mkpath(folder));
        QByteArray original = "[Anna]\r\nPwd=5f4dcc3b5aa765d61d8327deb882cf99\r\n";
        while (original.size() < 40 * 1024)
            original += "Exercise#" + QByteArray::number(original.size()) + "_c=7\r\n";

        QString path = folder + "/mox.plr";
        std::function<void()> undo;
        const auto restore = qScopeGuard([&] {
            if (undo)
                undo();
        });
        std::unique_ptr<FileSizeLimit> limit;
        if (how == "limit") {
            WriteBytes(path, original);
            limit = std::make_unique<FileSizeLimit>(16 * 1024);
            QVERIFY(limit->IsActive());
        } else {
            if (::geteuid() != 0)
                QSKIP("Mounting a small file system needs root; the file-size limit row covers the fault");
            // Room for the file, not for a second copy of it.
            const QString small = folder + "/small";
            QVERIFY(QDir().mkpath(small));
            if (QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=64k", "tmpfs", small}) != 0)
                QSKIP("This machine lets no test mount a file system; the file-size limit row covers the fault");
            undo = [small] { QProcess::execute("umount", {small}); };
            path = small + "/mox.plr";
            WriteBytes(path, original);
        }
        QCOMPARE(ReadBytes(path), original);
        IniFile ini(path);
        const QList<std::function<void()>> writes{
            [&] { ini.WriteString("Anna", "Exercise#1_c", "8"); },
            [&] { ini.DeleteKey("Anna", "Pwd"); },
            [&] { ini.Apply({IniChange::WriteInteger("Bert", "Exercise#1_c", 1)}); },
        };
        for (const auto &write : writes) {
            QVERIFY_THROWS_EXCEPTION(IniFileError, write());
            QCOMPARE(ReadBytes(path), original);
            QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden),
                     QStringList({"mox.plr", "mox.plr.lock"}));
        }
        QCOMPARE(ini.ReadString("Anna", "Pwd", ""), QString("5f4dcc3b5aa765d61d8327deb882cf99"));
    }

    // A disk with no free inodes lets no new file be made, not even the lock
    // file: the error says that no space is left, not merely that the lock
    // file cannot be opened.
    void noFreeInodesIsReportedAsNoSpace()
    {
        if (::geteuid() != 0)
            QSKIP("Mounting a small file system needs root");
        const QString small = Dir.filePath("few-inodes");
        QVERIFY(QDir().mkpath(small));
        // Few inodes but plenty of room: creating a file will fail although bytes are still free.
        if (QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=1m,nr_inodes=8", "tmpfs", small}) != 0)
            QSKIP("This machine lets no test mount a file system");
        // Declared before the IniFile object, so the object is gone by the time the file system is
        // released.
        const auto unmount = qScopeGuard([small] { QProcess::execute("umount", {small}); });
        // Makes empty files until the system refuses. The number of tries is not fixed, because
        // the file system uses some inodes itself.
        for (int i = 0;; ++i) {
            const int fd = ::open(QFile::encodeName(small + "/filler" + QString::number(i)).constData(),
                                  O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (fd < 0) {
                // Makes sure that the refusal is the one wanted here and not a matter of rights.
                QCOMPARE(errno, ENOSPC);
                break;
            }
            ::close(fd);
        }
        IniFile ini(small + "/Varnel.plr");
        try {
            ini.WriteString("Language", "InstallLanguage", "en");
            QFAIL("the write went through");
        } catch (const IniFileError &error) {
            // The system's own text for this error must be part of the reason, whatever the
            // language it is in.
            QVERIFY2(error.Reason().contains(QString::fromLocal8Bit(std::strerror(ENOSPC))), error.what());
        }
    }

    // A writer killed between its temporary copy and the rename leaves the
    // copy (with every password hash in it); the next write clears it away
    // and nothing else.
    void leftoversOfKilledWritersAreRemoved()
    {
        const QString folder = Dir.filePath("leftovers");
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + "/mox.plr";
        WriteBytes(path, "[s]\r\nk=1\r\n");
        // Two forms of name: a tilde with six letters or digits, and six of them without a tilde.
        // The second could also be a user's own file, so it goes only if its rights fit too.
        const QStringList removed{"mox.plr.~Ab12Cd", "mox.plr.Xy12Zw"};
        // Each of these misses the pattern by a little: seven characters after the tilde, a hyphen
        // among them, another file's name in front, or rights that differ. "backup" has six
        // letters and gets the owner's rights only, and must stay all the same.
        const QStringList kept{"mox.plr.backup",  "mox.plr.Qw12Er",    "mox.plr.~toolong",
                               "mox.plr.~ab-12c", "other.plr.~Ab12Cd", "mox.plr"};
        for (const QString &name : removed + kept) {
            if (name != "mox.plr")
                WriteBytes(folder + "/" + name, "[s]\r\nk=0\r\n");
        }
        // Temporary files of the earlier writer were readable by their owner only;
        // a copy a user made has the usual rights.
        QVERIFY(QFile::setPermissions(folder + "/mox.plr.Xy12Zw", QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        // Named like a leftover, but readable for the group. The rights are all that saves it.
        QVERIFY(QFile::setPermissions(folder + "/mox.plr.Qw12Er",
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
        QVERIFY(QFile::setPermissions(folder + "/mox.plr.backup", QFileDevice::ReadOwner | QFileDevice::WriteOwner));

        IniFile ini(path);
        // One ordinary write both does its own work and clears the leftovers.
        ini.WriteString("s", "k", "2");
        QStringList expected = kept + QStringList{"mox.plr.lock"};
        expected.sort();
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
    }

    // In a folder shared by the users of one group, a write by any of them
    // must leave the file with its group and rights, so that the next user can
    // still write it. The writers run as other users through setpriv.
    void sharedFileStaysWritableForItsGroup()
    {
        if (::geteuid() != 0)
            QSKIP("Writing as other users needs root");
        if (QStandardPaths::findExecutable("setpriv").isEmpty())
            QSKIP("setpriv is missing");
        // Plain numbers need no accounts on the machine, since chown and setpriv both take them as
        // they are.
        const uid_t anna = 42101;
        const uid_t bert = 42102;
        const gid_t club = 42100;
        // Other users must reach the writer and the folder.
        QTemporaryDir shared(QDir::tempPath() + "/shared-XXXXXX");
        QVERIFY(shared.isValid());
        // QTemporaryDir makes its folder for the owner alone, which would shut the other users out
        // of everything inside.
        QVERIFY(::chmod(QFile::encodeName(shared.path()).constData(), 0755) == 0);
        const QString writer = shared.filePath("iniwriter");
        // A copy, because the folder the program was built in may not be open to the other users.
        QVERIFY(QFile::copy(INI_WRITER, writer));
        QVERIFY(::chmod(QFile::encodeName(writer).constData(), 0755) == 0);
        // A plain group-writable folder: the group of the file is kept by the
        // writer, not inherited from a setgid folder.
        const QString folder = shared.filePath("data");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(::chown(QFile::encodeName(folder).constData(), 0, club) == 0);
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0770) == 0);
        const QString path = folder + "/Varnel.plr";
        WriteBytes(path, "[Anna]\r\nExercise#1_c=1\r\n");
        const QByteArray native = QFile::encodeName(path);
        QVERIFY(::chown(native.constData(), anna, club) == 0);
        QVERIFY(::chmod(native.constData(), 0660) == 0);

        // The user's main group is the user's own number, and the shared group is only an
        // additional one. A newly made file would thus get the wrong group unless the writer sets
        // it. The answer is empty on success and otherwise holds the exit code and error text, so
        // a failed comparison shows the reason.
        const auto writeAs = [&](uid_t user, const QString &value) {
            QProcess process;
            process.start("setpriv",
                          {"--reuid=" + QString::number(user), "--regid=" + QString::number(user),
                           "--groups=" + QString::number(club), writer, path, "Anna", "Exercise#1_c", value});
            process.waitForFinished(30000);
            return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0
                ? QByteArray()
                : "exit " + QByteArray::number(process.exitCode()) + ": " + process.readAllStandardError();
        };
        // The mask 07777 drops the bits for the kind of file and leaves the rights to compare.
        const auto check = [&](uid_t owner) {
            struct stat info;
            QCOMPARE(::stat(native.constData(), &info), 0);
            QCOMPARE(info.st_gid, club);
            QCOMPARE(info.st_mode & 07777, mode_t(0660));
            QCOMPARE(info.st_uid, owner);
        };
        QCOMPARE(writeAs(bert, "2"), QByteArray());
        check(bert); // an unprivileged writer cannot give the file back
        // The first user is no longer the owner and writes through the group's rights, which works
        // only if the write before kept them.
        QCOMPARE(writeAs(anna, "3"), QByteArray());
        check(anna);
        QCOMPARE(writeAs(bert, "4"), QByteArray());
        IniFile ini(path);
        ini.WriteString("Anna", "Exercise#1_p", "10"); // as root: the owner stays
        check(bert);
        // The value of the last group member is still there after root has written another key.
        QCOMPARE(ini.ReadString("Anna", "Exercise#1_c", ""), QString("4"));
    }
#endif

    void unstorableNamesAreRefused_data()
    {
        QTest::addColumn<IniChange>("change");
        QTest::newRow("key holds an equals sign") << IniChange::WriteValue("s", "a=b", "v");
        // Blanks around a name are trimmed, which leaves nothing of this one.
        QTest::newRow("empty key") << IniChange::WriteValue("s", "  ", "v");
        QTest::newRow("key holds a line break") << IniChange::WriteValue("s", "a\nb", "v");
        QTest::newRow("key would read as a comment") << IniChange::WriteValue("s", ";a", "v");
        QTest::newRow("key would read as a header") << IniChange::WriteValue("s", "[a]", "v");
        // Written as it is, this would add a second line that reads as an entry named next.
        QTest::newRow("value holds a line break") << IniChange::WriteValue("s", "k", "line\r\nnext=1");
        QTest::newRow("value holds a CR") << IniChange::WriteValue("s", "k", "a\rb");
        // The text behind the line break would read as the header of another section, and the
        // entry would end up there.
        QTest::newRow("section holds a line break") << IniChange::WriteValue("s\n[t]", "k", "v");
    }

    void unstorableNamesAreRefused()
    {
        QFETCH(IniChange, change);
        WriteBytes(Path, "[s]\r\nk=1\r\n");
        IniFile ini(Path);
        // The rule must hold for a list as well as for the single call, and the file must be the
        // same after both.
        QVERIFY_THROWS_EXCEPTION(IniFileError, ini.Apply({change}));
        QVERIFY_THROWS_EXCEPTION(IniFileError, ini.WriteString(change.Section, change.Key, change.Value));
        QCOMPARE(ReadBytes(Path), QByteArray("[s]\r\nk=1\r\n"));
    }

    void applyIsAllOrNothing()
    {
        WriteBytes(Path, "[s]\r\nk=1\r\n[old]\r\nx=1\r\n");
        IniFile ini(Path);
        // The bad change comes last. The two before it are fine on their own, so they show whether
        // anything is done before the whole list has been checked.
        QVERIFY_THROWS_EXCEPTION(IniFileError,
                                 ini.Apply({IniChange::WriteValue("s", "k", "2"), IniChange::Erase("old"),
                                            IniChange::WriteValue("s", "bad=key", "3")}));
        QCOMPARE(ReadBytes(Path), QByteArray("[s]\r\nk=1\r\n[old]\r\nx=1\r\n"));
        // Asked of the same object, so the changes must not linger in its memory either.
        QCOMPARE(ini.ReadString("s", "k", ""), QString("1"));
        QVERIFY(ini.SectionExists("old"));

        // The changes apply in order: k becomes 2, old goes, k is deleted and then written as 3.
        // Only the last state reaches the file.
        ini.Apply({IniChange::WriteValue("s", "k", "2"), IniChange::Erase("old"), IniChange::Delete("s", "k"),
                   IniChange::WriteInteger("s", "k", 3)});
        QCOMPARE(ReadBytes(Path), QByteArray("[s]\r\nk=3\r\n"));
    }

    void badInputIsHarmless_data()
    {
        QTest::addColumn<QByteArray>("text");
        // The seed is fixed, so the noise is the same in every run and a failure can be looked
        // into.
        QRandomGenerator random(20240611);
        QByteArray binary(200000, '\0');
        for (char &c : binary)
            c = static_cast<char>(random.bounded(256));
        QByteArray bracketNoise(100000, '[');
        // Every third byte becomes a closing bracket, CR, LF or an equals sign, which gives many
        // short lines that almost look like headers or entries.
        for (qsizetype i = 0; i < bracketNoise.size(); i += 3)
            bracketNoise[i] = "]\r\n="[random.bounded(4)];

        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("random bytes") << binary;
        QTest::newRow("NUL bytes only") << QByteArray(5000, '\0');
        QTest::newRow("lone bracket") << QByteArray("[");
        QTest::newRow("empty brackets") << QByteArray("[]");
        QTest::newRow("equals only") << QByteArray("=");
        QTest::newRow("double equals") << QByteArray("==x");
        QTest::newRow("CR only") << QByteArray(3000, '\r');
        QTest::newRow("line of 4 MB") << QByteArray("[s]\nk=" + QByteArray(4 << 20, 'v'));
        QTest::newRow("header of 4 MB") << QByteArray("[" + QByteArray(4 << 20, 's') + "]");
        QTest::newRow("bracket noise") << bracketNoise;
        QTest::newRow("byte-order mark only") << QByteArray("\xef\xbb\xbf");
        // The mark announces UTF-8, but the value and the last line hold bytes that are none.
        QTest::newRow("broken UTF-8") << QByteArray("\xef\xbb\xbf[s]\nk=\xff\xc3\n\xe2\x82");
        QTest::newRow("odd lines") << OddLines();
    }

    void badInputIsHarmless()
    {
        QFETCH(QByteArray, text);
        WriteBytes(Path, text);
        IniFile ini(Path);
        // The answers do not matter here. The calls have to come back for whatever the file holds,
        // with empty names and a lone bracket as names too.
        ini.ReadString("s", "k", "");
        ini.ReadInteger("", "", 0);
        ini.ReadSection("s");
        ini.ReadSection("");
        ini.SectionExists("[");

        // A new section is appended; every byte already there stays.
        const bool open = !text.isEmpty() && text != "\xef\xbb\xbf" && !text.endsWith('\r') && !text.endsWith('\n');
        // A last line without an end gets one before the new header: "[" grows to "[", CR LF and
        // the section. An empty file or a bare mark has no line to close.
        const QByteArray grown = text + (open ? "\r\n" : "") + "[Fresh]\r\nk=v\r\n";
        ini.WriteString("Fresh", "k", "v");
        QCOMPARE(ReadBytes(Path), grown);
        QCOMPARE(ini.ReadString("fresh", "K", ""), QString("v"));
        ini.EraseSection("Fresh");
        // The erase takes the section away again, but the line end that closed the old last line
        // stays.
        QCOMPARE(ReadBytes(Path), text + (open ? "\r\n" : ""));
    }

    void largeFile()
    {
        // About 50 MB: many player sections, then a final section behind a long binary line.
        QByteArray results;
        for (int i = 1; i <= 12; ++i)
            results += "Exercise#" + QByteArray::number(i) + "_c=7\r\nExercise#" + QByteArray::number(i) + "_p=-5\r\n";
        QByteArray text;
        text.reserve(52 << 20);
        // A player's block takes about 412 bytes, so 50 MB hold some 127,000 of them. That is why
        // P100000 exists and lies deep inside the file.
        for (int player = 0; text.size() < (50 << 20); ++player)
            text += "[P" + QByteArray::number(player) + "]\r\n" + results;
        // One line of a megabyte without an equals sign, then the section to be found, with its
        // last line left open.
        text += QByteArray(1 << 20, '\x01') + "\n[Last]\nkey=end";
        WriteBytes(Path, text);

        IniFile ini(Path);
        QCOMPARE(ini.ReadString("last", "KEY", ""), QString("end"));
        QCOMPARE(ini.ReadInteger("P100000", "Exercise#12_p", 0), -5);
        ini.WriteInteger("P100000", "Exercise#12_p", 12345);
        QCOMPARE(ini.ReadInteger("P100000", "Exercise#12_p", 0), 12345);
        // The value grows from "-5" to "12345", two characters to five. Three more bytes in all
        // means that nothing else was added or lost.
        QCOMPARE(ReadBytes(Path).size(), text.size() + 3);
    }
};

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
