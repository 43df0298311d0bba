#include "announcer.h"
#include "inifile.h"
#include "language.h"
#include "tellkeys.h"
#include "textkeys.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(TellKeys::Tell)

// The keys that tell the position, the seconds and the score, and the
// announcing of what they tell to a screen reader.
class TestTellKeys : public QObject
{
    Q_OBJECT
private slots:
    void keys_data();
    void keys();
    void shippedKeysAreDistinctAndAnswerNothing_data();
    void shippedKeysAreDistinctAndAnswerNothing();
    void announcingReachesTheFocusedControl();

private:
    QTemporaryDir Folder;
};

void TestTellKeys::keys_data()
{
    QTest::addColumn<QByteArray>("keySection");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<TellKeys::Tell>("told");
    using TellKeys::Tell;
    const int none = Qt::NoModifier;
    QTest::newRow("F5 by default: pieces") << QByteArray() << int(Qt::Key_F5) << none << Tell::PositionByPieces;
    QTest::newRow("F6 by default: ranks") << QByteArray() << int(Qt::Key_F6) << none << Tell::PositionByRanks;
    QTest::newRow("F7 by default: files") << QByteArray() << int(Qt::Key_F7) << none << Tell::PositionByFiles;
    QTest::newRow("F8 by default: seconds") << QByteArray() << int(Qt::Key_F8) << none << Tell::Seconds;
    QTest::newRow("F9 by default: score") << QByteArray() << int(Qt::Key_F9) << none << Tell::Score;
    QTest::newRow("a held Shift is another key")
        << QByteArray() << int(Qt::Key_F5) << int(Qt::ShiftModifier) << Tell::None;
    // A keypad modifier is no key the player holds.
    QTest::newRow("keypad flag ignored") << QByteArray() << int(Qt::Key_F9) << int(Qt::KeypadModifier) << Tell::Score;
    QTest::newRow("a letter tells nothing") << QByteArray() << int(Qt::Key_W) << none << Tell::None;
    QTest::newRow("entry with a modifier")
        << QByteArray("TellScore=Ctrl+P\r\n") << int(Qt::Key_P) << int(Qt::ControlModifier) << Tell::Score;
    QTest::newRow("entry replaces the default")
        << QByteArray("TellScore=Ctrl+P\r\n") << int(Qt::Key_F9) << none << Tell::None;
    QTest::newRow("empty entry: no key") << QByteArray("PositionByPieces=\r\n") << int(Qt::Key_F5) << none
                                         << Tell::None;
    QTest::newRow("no key in the entry") << QByteArray("PositionByPieces=F5 F6 nonsense\r\n") << int(Qt::Key_F5) << none
                                         << Tell::None;
    QTest::newRow("blanks around the key")
        << QByteArray("TellSeconds= F12 \r\n") << int(Qt::Key_F12) << none << Tell::Seconds;
}

void TestTellKeys::keys()
{
    QFETCH(QByteArray, keySection);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(TellKeys::Tell, told);
    const QString path = Folder.filePath(QStringLiteral("mox.lng.xx"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[Lang]\r\nName=Test\r\nID=xx\r\n[Key]\r\nw=W\r\n" + keySection);
    file.close();
    Language language;
    language.Open(path);
    QCOMPARE(TellKeys::ForKey(language, key, Qt::KeyboardModifiers(modifiers)), told);
}

void TestTellKeys::shippedKeysAreDistinctAndAnswerNothing_data()
{
    QTest::addColumn<QString>("code");
    for (const char *code : {"en", "de", "fr", "es"})
        QTest::newRow(code) << QString::fromLatin1(code);
}

// A tell key that is also an answer letter would answer the question it was
// to tell about; two tells on one key would hide one.
void TestTellKeys::shippedKeysAreDistinctAndAnswerNothing()
{
    QFETCH(QString, code);
    const QString path = QDir(QStringLiteral(SHIPPED_LANGUAGES)).filePath(QStringLiteral("mox.lng.") + code);
    const IniFile file(path);
    Language language;
    language.Open(path);
    QStringList answerLetters;
    for (const QString &answer : TextKeys::AnswerKeys() + QStringList{QStringLiteral("r")})
        answerLetters << file.ReadString(TextKeys::Key, answer, answer).left(1).toUpper();
    QList<QKeySequence> seen;
    for (const TellKeys::Entry &entry : TellKeys::Entries()) {
        QVERIFY2(!file.ReadString(TextKeys::Key, entry.Key, QString()).isEmpty(), qPrintable(entry.Key));
        const QKeySequence key = TellKeys::KeyOf(language, entry);
        QVERIFY2(!key.isEmpty(), qPrintable(entry.Key));
        QVERIFY2(!seen.contains(key), qPrintable(entry.Key));
        seen << key;
        const QKeyCombination stroke = key[0];
        if (stroke.keyboardModifiers() == Qt::NoModifier)
            QVERIFY2(!answerLetters.contains(QString(QChar(stroke.key()))), qPrintable(entry.Key));
        // The menus' access keys are Alt with a letter.
        QVERIFY2(!(stroke.keyboardModifiers() & Qt::AltModifier), qPrintable(entry.Key));
    }
}

void TestTellKeys::announcingReachesTheFocusedControl()
{
    static QList<QPair<QObject *, QAccessible::Event>> events;
    QAccessible::installUpdateHandler([](QAccessibleEvent *event) { events.append({event->object(), event->type()}); });
    // The offscreen platform has no accessibility bridge, hence no events:
    // there they are not counted. A bridge comes up once the bus answers.
    bool bridged = false;
    auto descriptionsOf = [&](QObject *object) {
        if (!bridged)
            return qsizetype(-1);
        qsizetype count = 0;
        for (const auto &[source, type] : std::as_const(events))
            count += source == object && type == QAccessible::DescriptionChanged;
        return count;
    };

    QWidget window;
    auto *first = new QLineEdit(&window);
    auto *second = new QLineEdit(&window);
    first->setAccessibleDescription(QStringLiteral("own"));
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    first->setFocus();
    QCOMPARE(window.focusWidget(), first);
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        QTRY_VERIFY(QAccessible::isActive());
        bridged = true;
    }
    Announcer announcer(&window);

    announcer.Announce(QStringLiteral("Elapsed time: 4 seconds"));
    QCOMPARE(first->accessibleDescription(), QStringLiteral("Elapsed time: 4 seconds"));
    // The notification that Orca reads as it shows, named by the text.
    auto *notification = window.findChild<QLabel *>(QStringLiteral("Announcement"));
    QVERIFY(notification && notification->isVisible());
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(notification);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Notification);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Elapsed time: 4 seconds"));
    QCOMPARE(descriptionsOf(first), bridged ? 1 : -1);
    // Asked twice, told twice.
    announcer.Announce(QStringLiteral("Elapsed time: 4 seconds"));
    QCOMPARE(descriptionsOf(first), bridged ? 2 : -1);

    // The focus moves on: the control's own description comes back once the
    // other control has the focus.
    second->setFocus();
    QCOMPARE(first->accessibleDescription(), QStringLiteral("Elapsed time: 4 seconds"));
    QTRY_COMPARE(first->accessibleDescription(), QStringLiteral("own"));

    // A description set anew meanwhile stays.
    announcer.Announce(QStringLiteral("White: king g1"));
    QCOMPARE(second->accessibleDescription(), QStringLiteral("White: king g1"));
    second->setAccessibleDescription(QStringLiteral("the next question"));
    first->setFocus();
    QTest::qWait(10);
    QCOMPARE(second->accessibleDescription(), QStringLiteral("the next question"));

    QAccessible::installUpdateHandler(nullptr);
}

QTEST_MAIN(TestTellKeys)
#include "tst_tellkeys.moc"
