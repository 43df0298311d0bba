#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QLabel;
class QWidget;

// Has a screen reader read a text at once, without moving the focus, in two
// ways that screen readers take: a notification (an unseen label of the
// window, which assistive tools see as a notification, shown anew with the
// text; Orca reads it), and the text as the accessible description of the
// control that has the focus in window (the window itself when none has),
// which a screen reader reads with the control. When the focus moves on, the
// control gets its own description back, after the new control has the focus,
// so that nothing reads the old one out.
class Announcer : public QObject
{
    Q_OBJECT
public:
    explicit Announcer(QWidget *window);

    void Announce(const QString &text);
    // The last text announced (for tests and the status of the window).
    QString Last() const { return LastText; }

private:
    void Restore();

    QWidget *Window;
    QLabel *Notification;
    QPointer<QWidget> Target;
    QString OwnDescription;
    QString LastText;
};
