#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

// Has a screen reader read a text at once, without moving the focus: the text
// becomes the accessible description of the control that has the focus in
// window (the window itself when none has), and the change is announced to
// assistive tools, which read a new description of the focused control aloud.
// When the focus moves on, the control gets its own description back, after
// the new control has the focus, so that nothing reads the old one out.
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
    QPointer<QWidget> Target;
    QString OwnDescription;
    QString LastText;
};
