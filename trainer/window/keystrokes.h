#pragma once

#include <QHash>
#include <QObject>

#include <functional>

class QKeyEvent;
class QWidget;

// When a key or a click may act on the page a window shows. A key acts when
// it comes up, once per stroke, and only when the stroke began on the page
// that shows; a held key, whose repeats the platform sends as release/press
// pairs, makes one stroke. The second click of a double-click whose first
// click changed the page never reaches the new page. Only the events of the
// window's own controls count: a key pressed in another window (a message box
// closed with Enter) begins no stroke here.
//
// From its making to its end the object is an event filter of the
// application, placed before the filters installed until then.
class KeyStrokes : public QObject
{
    Q_OBJECT
public:
    // Gets a key that may act, with the modifiers held as it came up; returns
    // true when it took the key, whose release then reaches no control.
    using Act = std::function<bool(int key, Qt::KeyboardModifiers modifiers)>;

    // Watches the controls of window, and hands every key that may act to act.
    KeyStrokes(QWidget *window, Act act);
    ~KeyStrokes() override;

    // The window shows another page: strokes and clicks begun before do not act on it.
    void PageChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void KeyWentDown(const QKeyEvent &event);
    bool KeyCameUp(const QKeyEvent &event);

    QWidget *Window;
    Act Acting;
    // Counts page changes; strokes and clicks remember the count they began at.
    quint64 PageChanges = 0;
    quint64 MousePressPageChanges = 0;
    QHash<int, quint64> KeysDown; // key -> PageChanges when its stroke began
    int LastKeyUp = 0;
    quint64 LastKeyUpTime = 0;
};
