#include "keystrokes.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include <utility>

KeyStrokes::KeyStrokes(QWidget *window, Act act)
    : Window(window)
    , Acting(std::move(act))
{
    qApp->installEventFilter(this);
}

KeyStrokes::~KeyStrokes()
{
    qApp->removeEventFilter(this);
}

void KeyStrokes::PageChanged()
{
    ++PageChanges;
}

void KeyStrokes::KeyWentDown(const QKeyEvent &event)
{
    // A held key repeats as release/press pairs. X11 gives both halves of a
    // pair one timestamp but Qt does not always flag them as repeats; a repeat
    // belongs to the stroke that is already under way.
    const bool repeat = event.isAutoRepeat()
        || (event.timestamp() != 0 && event.key() == LastKeyUp && event.timestamp() == LastKeyUpTime);
    if (!repeat)
        KeysDown.insert(event.key(), PageChanges);
}

bool KeyStrokes::KeyCameUp(const QKeyEvent &event)
{
    if (event.isAutoRepeat())
        return false;
    LastKeyUp = event.key();
    LastKeyUpTime = event.timestamp();
    // The first release ends the stroke, whether or not a repeat press follows:
    // a held key acts once. A press seen on another page, or in another
    // window (a message box closed with Enter), leaves nothing to end here.
    const auto down = KeysDown.constFind(event.key());
    const bool began = down != KeysDown.cend() && *down == PageChanges;
    KeysDown.remove(event.key());
    return began;
}

bool KeyStrokes::eventFilter(QObject *watched, QEvent *event)
{
    if (!watched->isWidgetType() || static_cast<QWidget *>(watched)->window() != Window)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        KeyWentDown(*static_cast<QKeyEvent *>(event));
        break;
    case QEvent::KeyRelease: {
        // Key preview: the window sees every released key before the focused control.
        const auto *keyEvent = static_cast<QKeyEvent *>(event);
        return KeyCameUp(*keyEvent) && Acting(keyEvent->key(), keyEvent->modifiers());
    }
    case QEvent::MouseButtonPress:
        MousePressPageChanges = PageChanges;
        break;
    case QEvent::MouseButtonDblClick:
        // The second press of a double-click whose first click changed the
        // page: Continue (or an answer) now sits under the pointer, and the
        // player has not seen the page it belongs to.
        return MousePressPageChanges != PageChanges;
    default:
        break;
    }
    return false;
}
