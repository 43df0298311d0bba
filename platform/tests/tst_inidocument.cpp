// IniDocument's edits against a plain reference that rebuilds its list of
// lines for every change: the same bytes and the same answers, for edits
// anywhere in a document, in any order, many at once.

#include "inidocument.h"
#include "inisyntax.h"
#include "textcodec.h"

#include <QMap>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <vector>

namespace {

// The reference: a document as a list of lines, each change found by a walk
// over all of them, the way the rules of the format read.
class ReferenceDocument
{
public:
    // Splits the bytes into lines and keeps each line's end beside its content, so that Bytes()
    // gives back exactly what came in, mixed line ends included. A leading byte-order mark goes
    // into Prefix; left in the first line, it would hide a header there, which has to begin with a
    // bracket.
    explicit ReferenceDocument(const QByteArray &bytes)
    {
        qsizetype start = 0;
        if (bytes.startsWith("\xEF\xBB\xBF")) {
            Prefix = bytes.left(3);
            start = 3;
        }
        // From begin to end is the content, from end to next the line end. A last line that
        // nothing closes gets an empty End, which Apply() tests for before it puts a line behind
        // it. Returning true asks for the next line.
        IniSyntax::ForEachLine(bytes, start, bytes.size(), [&](qsizetype begin, qsizetype end, qsizetype next) {
            Lines.push_back({bytes.mid(begin, end - begin), bytes.mid(end, next - end)});
            return true;
        });
    }

    QByteArray Bytes() const
    {
        QByteArray bytes = Prefix;
        for (const Line &line : Lines)
            bytes += line.Content + line.End;
        return bytes;
    }

    // Applies one change (names and value already in the document's bytes);
    // returns whether the document changed.
    bool Apply(IniChange::Kind kind, const QByteArray &section, const QByteArray &key, const QByteArray &value)
    {
        const QByteArray sectionLower = IniSyntax::AsciiLowered(section);
        const QByteArray keyLower = IniSyntax::AsciiLowered(key);
        if (kind == IniChange::EraseSection) {
            bool inside = false;
            bool found = false;
            QList<Line> kept;
            for (const Line &line : Lines) {
                const IniSyntax::LineInfo info = Info(line);
                if (info.What == IniSyntax::LineInfo::Section) {
                    inside = Name(line, info) == sectionLower;
                    found = found || inside;
                }
                if (!inside)
                    kept.push_back(line);
            }
            Lines = kept;
            return found;
        }
        qsizetype header = -1;
        for (qsizetype i = 0; i < static_cast<qsizetype>(Lines.size()) && header < 0; ++i) {
            const IniSyntax::LineInfo info = Info(Lines[i]);
            if (info.What == IniSyntax::LineInfo::Section && Name(Lines[i], info) == sectionLower)
                header = i;
        }
        if (header < 0) {
            if (kind != IniChange::Write)
                return false;
            if (!Lines.empty() && Lines.back().End.isEmpty())
                Lines.back().End = "\r\n";
            Lines.push_back({'[' + section + ']', "\r\n"});
            Lines.push_back({key + '=' + value, "\r\n"});
            return true;
        }
        qsizetype end = header + 1;
        while (end < static_cast<qsizetype>(Lines.size()) && Info(Lines[end]).What != IniSyntax::LineInfo::Section)
            ++end;
        std::vector<qsizetype> keyLines;
        qsizetype lastEntry = header;
        for (qsizetype i = header + 1; i < end; ++i) {
            const IniSyntax::LineInfo info = Info(Lines[i]);
            if (info.What != IniSyntax::LineInfo::Entry)
                continue;
            lastEntry = i;
            if (Name(Lines[i], info) == keyLower)
                keyLines.push_back(i);
        }
        if (kind == IniChange::DeleteKey) {
            for (auto it = keyLines.rbegin(); it != keyLines.rend(); ++it)
                Lines.erase(Lines.begin() + *it);
            return !keyLines.empty();
        }
        if (!keyLines.empty()) {
            Line &line = Lines[keyLines.front()];
            const IniSyntax::LineInfo info = Info(line);
            const QByteArray content = line.Content.mid(info.NameBegin, info.NameEnd - info.NameBegin) + '=' + value;
            if (content == line.Content)
                return false;
            line.Content = content;
            return true;
        }
        if (Lines[lastEntry].End.isEmpty())
            Lines[lastEntry].End = "\r\n";
        Lines.insert(Lines.begin() + lastEntry + 1, {key + '=' + value, "\r\n"});
        return true;
    }

private:
    struct Line
    {
        QByteArray Content;
        QByteArray End;
    };
    QByteArray Prefix;
    QList<Line> Lines;

    static IniSyntax::LineInfo Info(const Line &line)
    {
        // The line is parsed on its own from offset 0, so NameBegin and NameEnd are positions
        // within Content.
        return IniSyntax::ParseLine(line.Content.constData(), 0, line.Content.size());
    }
    static QByteArray Name(const Line &line, const IniSyntax::LineInfo &info)
    {
        return IniSyntax::AsciiLowered(line.Content.mid(info.NameBegin, info.NameEnd - info.NameBegin));
    }
};

// Lines that documents are made of: headers of a few names in both cases and
// with blanks, entries of a few keys (repeated ones too), comments, blank
// lines, lines without "=", a header without its bracket, integers that are
// plain and some that only nearly are (signs, hexadecimal, leading zeros, out
// of range, blanks or letters behind), lines whose start looks like a key
// that holds "=" or starts a header or a comment.
const QList<QByteArray> Pieces
    = {"[a]",         "[A]",          "[ b ]", "[c]",  "k=1",    "K = 2",        " x=3 ",         "y=",
       "k=\"q\"",     ";k=no",        "",      "junk", "[d",     "=v",           "z=9",           "[b]",
       "x=3",         "Y=y y",        "k=-4",  "K=+5", "x=0x1F", "y=$1f",        "z=12345678901", "k=007",
       "x=123456789", "y=1234567890", "z=2 ",  "k=1x", "x=-",    "y=2147483647", "z=-2147483648", "K=2147483648",
       "k\t=8",       "k=1=3",        "[d=4",  ";k=7"};
// CR LF stands here three times and is drawn in three of five cases on average.
const QList<QByteArray> LineEnds = {"\r\n", "\r\n", "\r\n", "\n", "\r"};
// No document starts out with a section d or e, since "[d" lacks its bracket; writes to them have
// to make the section. The key "new" below is likewise in none of the pieces.
const QStringList SectionNames = {"a", "A", "b", "c", "d", "e"};
const QStringList KeyNames = {"k", "K", "x", "y", "z", "new"};
const QStringList Values = {"1", "2", "3", "", "\"q\"", "v w", "longer value"};

QByteArray RandomDocument(QRandomGenerator &random)
{
    QByteArray bytes;
    // 0 to 13 pieces, so empty documents occur too. An empty piece can also merge two ends: a CR
    // followed by an empty piece with LF reads as one CR LF.
    const int lines = random.bounded(14);
    for (int i = 0; i < lines; ++i) {
        bytes += Pieces[random.bounded(Pieces.size())];
        // Now and then the last line has no line end.
        if (i + 1 < lines || random.bounded(3) != 0)
            bytes += LineEnds[random.bounded(LineEnds.size())];
    }
    return bytes;
}

IniChange RandomChange(QRandomGenerator &random)
{
    const QString section = SectionNames[random.bounded(SectionNames.size())];
    const QString key = KeyNames[random.bounded(KeyNames.size())];
    // 0 to 5 write, 6 to 8 delete and 9 erases, so on average six, three and one of ten changes.
    const int kind = random.bounded(10);
    if (kind < 6)
        return IniChange::WriteValue(section, key, Values[random.bounded(Values.size())]);
    if (kind < 9)
        return IniChange::Delete(section, key);
    return IniChange::Erase(section);
}

// The reference works on bytes. The names and values passed here are plain ASCII, so these bytes
// are right for a document in UTF-8 as well as in the code page.
QByteArray Latin1(const QString &text)
{
    return text.toLatin1();
}

} // namespace

class TestIniDocument : public QObject
{
    Q_OBJECT

private slots:
    // The integers of many keys read in one pass give what reading them one
    // by one gives: keys in and out of the file's order, asked twice or in
    // another letter case, missing, repeated lines, values that are no integers.
    void readIntegersAsOneByOne()
    {
        QRandomGenerator random(20);
        const QList<QStringList> keyLists
            = {{"k", "x", "y", "z"}, {"z", "y", "x", "k"}, {"K", "new", "k", "x", "K"}, {}, {"k=1", "[d", ";k", "k"}};
        for (int round = 0; round < 3000; ++round) {
            QByteArray bytes = RandomDocument(random);
            if (round % 5 == 0)
                bytes.prepend("\xEF\xBB\xBF");
            const IniDocument doc(bytes);
            for (const QStringList &keys : keyLists) {
                const QList<QByteArray> prepared = doc.PreparedKeys(keys);
                for (const QString &section : SectionNames) {
                    QList<int> values = {1, 2, 3};
                    doc.ReadIntegers(section, prepared, -7, values);
                    QCOMPARE(values.size(), keys.size());
                    for (qsizetype i = 0; i < keys.size(); ++i)
                        QVERIFY2(values[i] == doc.ReadInteger(section, keys[i], -7),
                                 bytes.toPercentEncoding().constData());
                }
            }
        }
    }

    // Names are found in any ASCII letter case and with blanks around, in
    // both encodings; letters beyond ASCII must match as they stand.
    void namesAsLookupsCompareThem_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("value");

        const QByteArray anna = "[Anna]\r\nKey=1\r\n";
        QTest::newRow("letter case and blanks") << anna << " aNNA\t"
                                                << "\tkEY " << 1;
        QTest::newRow("vertical tab and form feed are blanks") << anna << "\vanna\f"
                                                               << "key\v" << 1;
        QTest::newRow("a blank inside counts") << anna << "An na"
                                               << "Key" << -1;
        QTest::newRow("other letters") << anna << "Annb"
                                       << "Kez" << -1;
        QTest::newRow("only a prefix") << anna << "Ann"
                                       << "Key" << -1;
        QTest::newRow("empty name") << QByteArray("[]\r\n=0\r\nk=5\r\n") << " "
                                    << "K" << 5;
        const QByteArray codePage = "[\xC4nna]\r\nKey=2\r\n";
        QTest::newRow("code page: a letter beyond ASCII as it stands")
            << codePage << QString("\u00C4NNA") << "key" << 2;
        QTest::newRow("code page: no other case beyond ASCII") << codePage << QString("\u00E4nna") << "key" << -1;
        const QByteArray utf8 = "\xEF\xBB\xBF[\xC3\x84nna]\r\nKey=3\r\n";
        QTest::newRow("UTF-8: a letter beyond ASCII as it stands") << utf8 << QString(" \u00C4nnA ") << "KEY" << 3;
        QTest::newRow("UTF-8: no other case beyond ASCII") << utf8 << QString("\u00E4nna") << "key" << -1;
    }

    void namesAsLookupsCompareThem()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(int, value);
        const IniDocument doc(bytes);
        QCOMPARE(doc.ReadInteger(section, key, -1), value);
        QCOMPARE(doc.SectionExists(section), value >= 0);
        QList<int> values;
        doc.ReadIntegers(section, doc.PreparedKeys({key}), -1, values);
        QCOMPARE(values, QList<int>{value});
    }

    // Lists of changes of every kind, in any order, against the reference:
    // the same bytes, the same "changed", and lookups that agree with a fresh
    // parse of those bytes (the index the edits keep).
    void editsMatchTheReference()
    {
        QRandomGenerator random(19);
        for (int round = 0; round < 4000; ++round) {
            QByteArray bytes = RandomDocument(random);
            if (round % 5 == 0)
                bytes.prepend("\xEF\xBB\xBF");
            IniDocument doc(bytes);
            ReferenceDocument reference(bytes);
            // The same document takes all three lists, so the later ones run on an index that
            // earlier edits have already moved about.
            for (int list = 0; list < 3; ++list) {
                QList<IniChange> changes;
                const int count = 1 + random.bounded(8);
                for (int i = 0; i < count; ++i)
                    changes.append(RandomChange(random));
                bool expected = false;
                // The call stands to the left of || so that the reference applies each change even
                // once expected is true.
                for (const IniChange &change : changes)
                    expected
                        = reference.Apply(change.What, Latin1(change.Section), Latin1(change.Key), Latin1(change.Value))
                        || expected;
                const bool changed = doc.Apply(changes);
                // Kept for the message, as bytes moves on to the state from which the next list
                // starts.
                const QByteArray before = bytes;
                bytes = reference.Bytes();
                // Printed ahead of the comparisons because a failing QCOMPARE leaves the function
                // at once and would not show the changes.
                if (doc.Bytes() != bytes || changed != expected) {
                    QString listed;
                    for (const IniChange &change : changes)
                        listed += QStringLiteral(" %1:[%2]%3=%4")
                                      .arg(change.What)
                                      .arg(change.Section, change.Key, change.Value);
                    qWarning() << "round" << round << "from" << before << "changes" << listed;
                }
                QCOMPARE(doc.Bytes(), bytes);
                QCOMPARE(changed, expected);
                const IniDocument fresh(bytes);
                // The default "-" is none of the values in use, so a missing key differs from one
                // with an empty value.
                for (const QString &section : SectionNames) {
                    QCOMPARE(doc.ReadSection(section), fresh.ReadSection(section));
                    for (const QString &key : KeyNames)
                        QCOMPARE(doc.ReadString(section, key, QStringLiteral("-")),
                                 fresh.ReadString(section, key, QStringLiteral("-")));
                }
            }
        }
    }

    // The cases the walk above meets only by chance, each with its bytes.
    void edits_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QList<IniChange>>("changes");
        QTest::addColumn<QByteArray>("after");

        QTest::newRow("a new key after an open last line, a new section behind it")
            << QByteArray("[a]\r\nk=1") << QList<IniChange>{IniChange::WriteValue("a", "x", "2")}
            << QByteArray("[a]\r\nk=1\r\nx=2\r\n");
        // The first change closes k=1 and appends [b]. The second must then go in between, behind
        // k=1, although the document's end has moved on.
        QTest::newRow("a new section closes the open last line; a new key of the section before it follows its "
                      "last entry")
            << QByteArray("[a]\r\nk=1")
            << QList<IniChange>{IniChange::WriteValue("b", "y", "2"), IniChange::WriteValue("a", "x", "3")}
            << QByteArray("[a]\r\nk=1\r\nx=3\r\n[b]\r\ny=2\r\n");
        QTest::newRow("a key deleted, then written again: at the end of the entries, before the comment")
            << QByteArray("[a]\r\nk=1\r\nx=2\r\n;note\r\n\r\n[b]\r\n")
            << QList<IniChange>{IniChange::Delete("a", "k"), IniChange::WriteValue("a", "k", "3")}
            << QByteArray("[a]\r\nx=2\r\nk=3\r\n;note\r\n\r\n[b]\r\n");
        QTest::newRow("every entry deleted, a new one goes right after the header")
            << QByteArray("[a]\r\nk=1\r\n;note\r\nx=2\r\n")
            << QList<IniChange>{IniChange::Delete("a", "x"), IniChange::Delete("a", "k"),
                                IniChange::WriteValue("a", "y", "3")}
            << QByteArray("[a]\r\ny=3\r\n;note\r\n");
        // The first write turns "  Key = 1" into "Key=2", the second finds that line again under
        // another case and makes it "Key=3". The LF stays throughout.
        QTest::newRow("a line written twice keeps the key's spelling and its line end")
            << QByteArray("[a]\n  Key = 1\n[b]\n")
            << QList<IniChange>{IniChange::WriteValue("a", "KEY", "2"), IniChange::WriteValue("a", "key", "3")}
            << QByteArray("[a]\nKey=3\n[b]\n");
        // The erase takes both blocks of a, so the write after it finds no header and makes a new
        // section at the end.
        QTest::newRow("erased between writes")
            << QByteArray("[a]\r\nk=1\r\n[b]\r\nk=2\r\n[a]\r\nk=3\r\n")
            << QList<IniChange>{IniChange::WriteValue("b", "k", "4"), IniChange::Erase("a"),
                                IniChange::WriteValue("a", "k", "5")}
            << QByteArray("[b]\r\nk=4\r\n[a]\r\nk=5\r\n");
        // Forty entries, k0 to k39. Changing k1 must not touch k10 to k19, K39 must find k39, and
        // after k5 is gone the positions of the later entries are one line lower.
        QTest::newRow("a long section: keys found through its index while it is edited")
            << QByteArray("[a]\r\n") + QByteArray("k0=0\r\n").repeated(1) +
                [] {
                    QByteArray lines;
                    for (int i = 1; i < 40; ++i)
                        lines += "k" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\r\n";
                    return lines;
                }()
                + ";end\r\n"
            << QList<IniChange>{IniChange::WriteValue("a", "new", "x"), IniChange::Delete("a", "k5"),
                                IniChange::WriteValue("a", "K39", "y"), IniChange::WriteValue("a", "k1", "z")}
            << [] {
                   QByteArray lines = "[a]\r\nk0=0\r\nk1=z\r\n";
                   for (int i = 2; i < 39; ++i) {
                       if (i != 5)
                           lines += "k" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\r\n";
                   }
                   return lines + "k39=y\r\nnew=x\r\n;end\r\n";
               }();
    }

    void edits()
    {
        QFETCH(QByteArray, before);
        QFETCH(QList<IniChange>, changes);
        QFETCH(QByteArray, after);
        IniDocument doc(before);
        doc.Apply(changes);
        QCOMPARE(doc.Bytes(), after);
        // The reference has to give the same written-out bytes, which ties it to results that do
        // not come from its own code.
        ReferenceDocument reference(before);
        for (const IniChange &change : changes)
            reference.Apply(change.What, Latin1(change.Section), Latin1(change.Key), Latin1(change.Value));
        QCOMPARE(reference.Bytes(), after);
    }

    // A file without a byte-order mark is read as UTF-8 when its bytes are
    // UTF-8; an edit that changes that must leave the document reading what a
    // fresh read of the file gives.
    void readsAsAFreshReadAfterAnEditChangesTheEncoding_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QList<IniChange>>("changes");

        // While EB is there, the bytes C3 A9 read as two code-page letters. With that line gone
        // the rest is valid UTF-8 and the same bytes read as one letter.
        QTest::newRow("the only byte that is no UTF-8 deleted")
            << QByteArray("[a]\r\nname=\xC3\xA9\r\nzoe=\xEB\r\n") << QList<IniChange>{IniChange::Delete("a", "zoe")};
        QTest::newRow("a section name of code-page letters, then its only foreign line deleted")
            << QByteArray("[\x08"
                          "4H\xEF\xBB\xBFs])=lateU:[\n]\x01\x00"
                          "F=1\xFC\x80J")
            << QList<IniChange>{IniChange::WriteValue(QString::fromLatin1("\x08"
                                                                          "4H\xEF\xBB\xBFs"),
                                                      "fz", "v1"),
                                IniChange::Delete(QString::fromLatin1("\x08"
                                                                      "4H\xEF\xBB\xBFs"),
                                                  QString::fromLatin1("]\x01\x00"
                                                                      "F",
                                                                      4))};
        // What is left is plain ASCII, which reads alike in both encodings; the answer of IsUtf8()
        // must still be that of a fresh document.
        QTest::newRow("the last letter above ASCII of a UTF-8 file deleted")
            << QByteArray("[a]\nk=\xD0\x96\nx=1\n") << QList<IniChange>{IniChange::Delete("a", "k")};
    }

    void readsAsAFreshReadAfterAnEditChangesTheEncoding()
    {
        QFETCH(QByteArray, before);
        QFETCH(QList<IniChange>, changes);
        IniDocument doc(before);
        // One call for each change, so the encoding has to be right after every single step and
        // not just at the end of a list.
        for (const IniChange &change : changes)
            doc.Apply({change});
        const IniDocument fresh(doc.Bytes());
        QCOMPARE(doc.IsUtf8(), fresh.IsUtf8());
        QCOMPARE(doc.ReadSection("a"), fresh.ReadSection("a"));
        for (const QString &key : fresh.ReadSection("a"))
            QCOMPARE(doc.ReadString("a", key, "-"), fresh.ReadString("a", key, "-"));
    }

    // A write reads back as written and leaves every other entry reading as it
    // did, also when code-page bytes left in the file happen to form UTF-8:
    // then the file takes the byte-order mark, and only then.
    void anEditChangesNoOtherEntry_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<IniChange>("change");
        QTest::addColumn<QStringList>("sections");
        QTest::addColumn<bool>("marked");

        const QString aTilde = QString::fromUtf8("\xC3\x83\xC2\xA9"); // "Ã©": bytes C3 A9 in the code page
        const QString gBreve = QString::fromUtf8("\xC3\x84\xC5\xB8"); // "ÄŸ": bytes C4 9F
        const QString zoe = QString::fromUtf8("Zo\xC3\xAB");
        QTest::newRow("a value written over the last byte that is no UTF-8")
            << QByteArray("[\xC3\xA9]\rfz=\xCF") << IniChange::WriteValue(aTilde, "fz", "x") << QStringList{aTilde}
            << true;
        QTest::newRow("the other player with a letter beyond ASCII removed")
            << QByteArray("[Players]\r\n\xC4\x9F=1\r\nZo\xEB=2\r\n[\xC4\x9F]\r\nPoints=40\r\n")
            << IniChange::Delete("Players", zoe) << QStringList{"Players", gBreve} << true;
        QTest::newRow("his section erased") << QByteArray("[\xC4\x9F]\r\nPoints=40\r\n[Zo\xEB]\r\nPoints=7\r\n")
                                            << IniChange::Erase(zoe) << QStringList{gBreve} << true;
        QTest::newRow("a name whose code-page bytes form UTF-8 written into an ASCII file")
            << QByteArray("[Players]\r\nanna=1\r\n") << IniChange::WriteValue("Players", gBreve + "10", "2")
            << QStringList{"Players"} << true;
        QTest::newRow("code-page bytes that stay no UTF-8 keep the file as it was")
            << QByteArray("[Players]\r\n\xC4\x9F=1\r\nZo\xEB=2\r\nJos\xE9=3\r\n") << IniChange::Delete("Players", zoe)
            << QStringList{"Players"} << false;
        QTest::newRow("a value replaced in a UTF-8 file")
            << QByteArray("[a]\nk=\xD0\x96\nx=1\n") << IniChange::WriteValue("a", "x", aTilde) << QStringList{"a"}
            << false;
    }

    void anEditChangesNoOtherEntry()
    {
        QFETCH(QByteArray, before);
        QFETCH(IniChange, change);
        QFETCH(QStringList, sections);
        QFETCH(bool, marked);
        IniDocument doc(before);
        QMap<QPair<QString, QString>, QString> expected;
        for (const QString &section : sections) {
            for (const QString &key : doc.ReadSection(section))
                expected[{section, key}] = doc.ReadString(section, key, "-");
        }
        const auto sameEntry = [&](const QString &section, const QString &key) {
            return TextCodec::AsciiEqualsIgnoreCase(section, change.Section)
                && TextCodec::AsciiEqualsIgnoreCase(key, change.Key);
        };
        for (auto it = expected.begin(); it != expected.end();) {
            if (change.What == IniChange::EraseSection
                    ? TextCodec::AsciiEqualsIgnoreCase(it.key().first, change.Section)
                    : sameEntry(it.key().first, it.key().second))
                it = expected.erase(it);
            else
                ++it;
        }
        if (change.What == IniChange::Write)
            expected[{change.Section, change.Key}] = change.Value;
        doc.Apply({change});
        const IniDocument fresh(doc.Bytes());
        for (const IniDocument *read : std::initializer_list<const IniDocument *>{&doc, &fresh}) {
            QMap<QPair<QString, QString>, QString> found;
            for (const QString &section : sections) {
                for (const QString &key : read->ReadSection(section))
                    found[{section, key}] = read->ReadString(section, key, "-");
            }
            QCOMPARE(found, expected);
        }
        QCOMPARE(doc.Bytes().startsWith("\xEF\xBB\xBF"), marked);
        // A reader that takes the mark for text (Windows' profile functions)
        // still finds every section.
        const IniDocument markAsText(QByteArray("\xC3\xAF\xC2\xBB\xC2\xBF") + doc.Bytes().mid(3));
        for (const QString &section : marked ? sections : QStringList()) {
            if (std::all_of(section.begin(), section.end(), [](QChar c) { return c.unicode() < 0x80; }))
                QVERIFY2(markAsText.SectionExists(section), qPrintable(section));
        }
    }

    // U+FEFF at the start of a UTF-8 name or value is a character of it, not
    // a byte-order mark: what is listed can be looked up, what is written reads back.
    void leadingZeroWidthNoBreakSpaceIsText()
    {
        const QString mark(QChar(0xFEFF));
        IniDocument doc(QByteArray("\xEF\xBB\xBF[a]\r\n\xEF\xBB\xBFZ=1\r\n"));
        QCOMPARE(doc.ReadSection("a"), QStringList{mark + "Z"});
        QCOMPARE(doc.ReadString("a", mark + "Z", "-"), QStringLiteral("1"));
        doc.Apply({IniChange::WriteValue("a", "v", mark + "x")});
        QCOMPARE(doc.ReadString("a", "v", "-"), mark + "x");
        QCOMPARE(IniDocument(doc.Bytes()).ReadString("a", "v", "-"), mark + "x");
    }

    // A save that chooses the encoding must write text that reads back as
    // written: code-page bytes that happen to form UTF-8 would read as other text.
    void chosenEncodingReadsBackAsWritten()
    {
        const QString text = QString::fromUtf8("\xC3\x83\xC2\xA9"); // "Ã©", bytes C3 A9 in the code page
        IniDocument doc(QByteArray("[a]\r\nk=\xEB\r\n"));
        // Once k is gone, t holds the only text above ASCII. Its code-page bytes C3 A9 would come
        // back as the single letter U+00E9, so fitting the code page is not reason enough to
        // choose it.
        doc.Apply({IniChange::ChooseEncoding(), IniChange::Delete("a", "k"), IniChange::WriteValue("a", "t", text)});
        QCOMPARE(IniDocument(doc.Bytes()).ReadString("a", "t", "-"), text);
        QCOMPARE(doc.ReadString("a", "t", "-"), text);
    }
};

QTEST_GUILESS_MAIN(TestIniDocument)
#include "tst_inidocument.moc"
