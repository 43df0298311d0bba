#include "keystrokes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QtTest>

#include <memory>

namespace {

// A control that notes the key releases and double-clicks that reach it.
class Recorder : public QWidget
{
public:
    using QWidget::QWidget;
    QList<int> Released;
    int DoubleClicks = 0;

protected:
    void keyReleaseEvent(QKeyEvent *event) override { Released.append(event->key()); }
    void mouseDoubleClickEvent(QMouseEvent *) override { ++DoubleClicks; }
};

} // namespace

// When a key or a click may act on the page a window shows.
class TestKeyStrokes : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void keyActsOncePerStrokeBegunOnThePage_data();
    void keyActsOncePerStrokeBegunOnThePage();
    void takenKeyReachesNoControl();
    void doubleClickBegunBeforeThePageChangeIsDropped_data();
    void doubleClickBegunBeforeThePageChangeIsDropped();

private:
    void SendKey(QWidget *to, QEvent::Type type, int key, ulong timestamp, bool autoRepeat,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(type, key, modifiers, QString(), autoRepeat);
        event.setTimestamp(timestamp);
        QApplication::sendEvent(to, &event);
    }
    void SendMouse(QEvent::Type type)
    {
        const QPointF place(5, 5);
        QMouseEvent event(type, place, Control->mapToGlobal(place), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Control, &event);
    }

    std::unique_ptr<QWidget> Window;
    std::unique_ptr<QWidget> OtherWindow;
    Recorder *Control = nullptr;
    std::unique_ptr<KeyStrokes> Keys;
    // The keys handed on as acting, in order, as letters.
    QString Acted;
    // The keys that the window takes when they act.
    QList<int> Taken;
};

void TestKeyStrokes::init()
{
    Window = std::make_unique<QWidget>();
    Control = new Recorder(Window.get());
    OtherWindow = std::make_unique<QWidget>();
    Acted.clear();
    Taken.clear();
    Keys = std::make_unique<KeyStrokes>(Window.get(), [this](int key, Qt::KeyboardModifiers modifiers) {
        Acted += QChar(key);
        if (modifiers & Qt::ShiftModifier)
            Acted += u'+';
        return Taken.contains(key);
    });
}

void TestKeyStrokes::cleanup()
{
    Keys.reset();
    Window.reset();
    OtherWindow.reset();
}

void TestKeyStrokes::keyActsOncePerStrokeBegunOnThePage_data()
{
    // Steps, one a word: dK@t and uK@t press and release key K at timestamp t
    // (0 when left out), DK and UK the same flagged as auto-repeat, oK a press
    // in another window, p a page change.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("acted");
    QTest::newRow("a stroke acts") << "dA@1 uA@2"
                                   << "A";
    QTest::newRow("a stroke begun before a page change does not act") << "dA@1 p uA@2"
                                                                      << "";
    QTest::newRow("a stroke begun after a page change acts") << "p dA@1 uA@2"
                                                             << "A";
    QTest::newRow("a second stroke acts again") << "dA@1 uA@2 dA@3 uA@4"
                                                << "AA";
    QTest::newRow("strokes without timestamps are never repeats") << "dA uA dA uA"
                                                                  << "AA";
    QTest::newRow("auto-repeat flagged acts once, at the end") << "dA@1 UA@5 DA@5 UA@9 DA@9 uA@12"
                                                               << "A";
    QTest::newRow("auto-repeat unflagged acts once, at the first release") << "dA@1 uA@5 dA@5 uA@9 dA@9 uA@12"
                                                                           << "A";
    QTest::newRow("a key held on over the page it changed does not act again") << "dA@1 uA@5 p dA@5 uA@9"
                                                                               << "A";
    QTest::newRow("overlapping strokes each act") << "dA@1 dB@2 uA@3 uB@4"
                                                  << "AB";
    QTest::newRow("only the stroke begun after the page change acts") << "dA@1 p dB@2 uB@3 uA@4"
                                                                      << "B";
    QTest::newRow("a press in another window begins no stroke") << "oA@1 uA@2"
                                                                << "";
    QTest::newRow("a release without a press does not act") << "uA@2"
                                                            << "";
}

void TestKeyStrokes::keyActsOncePerStrokeBegunOnThePage()
{
    QFETCH(QString, steps);
    QFETCH(QString, acted);
    for (const QString &step : steps.split(u' ', Qt::SkipEmptyParts)) {
        if (step == u'p') {
            Keys->PageChanged();
            continue;
        }
        const QChar kind = step.at(0);
        const int key = step.at(1).unicode();
        const ulong timestamp = step.contains(u'@') ? step.section(u'@', 1).toULong() : 0;
        const bool press = kind == u'd' || kind == u'D' || kind == u'o';
        SendKey(kind == u'o' ? OtherWindow.get() : Control, press ? QEvent::KeyPress : QEvent::KeyRelease, key,
                timestamp, kind.isUpper());
    }
    QCOMPARE(Acted, acted);
}

void TestKeyStrokes::takenKeyReachesNoControl()
{
    // A taken with Shift held, B left to the control, C never pressed.
    Taken = {Qt::Key_A};
    for (int key : {Qt::Key_A, Qt::Key_B})
        SendKey(Control, QEvent::KeyPress, key, 0, false);
    SendKey(Control, QEvent::KeyRelease, Qt::Key_A, 0, false, Qt::ShiftModifier);
    SendKey(Control, QEvent::KeyRelease, Qt::Key_B, 0, false);
    SendKey(Control, QEvent::KeyRelease, Qt::Key_C, 0, false);
    QCOMPARE(Acted, QStringLiteral("A+B"));
    QCOMPARE(Control->Released, QList<int>({Qt::Key_B, Qt::Key_C}));
}

void TestKeyStrokes::doubleClickBegunBeforeThePageChangeIsDropped_data()
{
    QTest::addColumn<bool>("pageChangedByFirstClick");
    QTest::newRow("first click changed the page") << true;
    QTest::newRow("same page") << false;
}

void TestKeyStrokes::doubleClickBegunBeforeThePageChangeIsDropped()
{
    QFETCH(bool, pageChangedByFirstClick);
    // A page change long before the click counts for nothing.
    Keys->PageChanged();
    SendMouse(QEvent::MouseButtonPress);
    SendMouse(QEvent::MouseButtonRelease);
    if (pageChangedByFirstClick)
        Keys->PageChanged();
    SendMouse(QEvent::MouseButtonDblClick);
    QCOMPARE(Control->DoubleClicks, pageChangedByFirstClick ? 0 : 1);
    // The next click begins on the page that shows.
    SendMouse(QEvent::MouseButtonPress);
    SendMouse(QEvent::MouseButtonDblClick);
    QCOMPARE(Control->DoubleClicks, pageChangedByFirstClick ? 1 : 2);
}

QTEST_MAIN(TestKeyStrokes)
#include "tst_keystrokes.moc"
