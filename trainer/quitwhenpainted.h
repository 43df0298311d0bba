#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

// Lets the start-up benchmark time the way to the painted main window: with
// VARNEL_QUIT_WHEN_SHOWN set, the program quits once its window has painted
// itself for the first time, fonts and pictures included.
class QuitWhenPainted : public QObject
{
public:
    static void InstallIfAsked(QWidget *window)
    {
        if (qEnvironmentVariableIsSet("VARNEL_QUIT_WHEN_SHOWN"))
            window->installEventFilter(new QuitWhenPainted(window));
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !Quitting) {
            Quitting = true;
            QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    using QObject::QObject;
    bool Quitting = false;
};
