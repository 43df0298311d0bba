#include "announcer.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

Announcer::Announcer(QWidget *window)
    : QObject(window)
    , Window(window)
{
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *) {
        if (old && old == Target)
            QTimer::singleShot(0, this, &Announcer::Restore);
    });
}

void Announcer::Announce(const QString &text)
{
    QWidget *focused = Window->focusWidget();
    if (!focused || !Window->isAncestorOf(focused))
        focused = Window;
    if (focused != Target) {
        Restore();
        Target = focused;
        OwnDescription = focused->accessibleDescription();
    }
    LastText = text;
    // Announced to assistive tools at every call, the same text again too (a
    // key pressed twice: the player asked to hear it again).
    focused->setAccessibleDescription(text);
}

void Announcer::Restore()
{
    QWidget *target = Target;
    Target = nullptr;
    // A control whose description was set anew meanwhile keeps that one.
    if (target && target->accessibleDescription() == LastText)
        target->setAccessibleDescription(OwnDescription);
}
