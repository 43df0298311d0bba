#pragma once

#include <QtGlobal>

class Announcer;
class QString;
class QWidget;

// What the window tells a screen reader when a tell key asks, beyond what the
// session holds: the texts go out through an Announcer, made in the window at
// the first text (a window nobody asks carries none), and the seconds of the
// last answer are kept for its verdict page to tell.
class Telling
{
public:
    explicit Telling(QWidget *window)
        : Window(window)
    {
    }

    // Has a screen reader read text at once (Announcer::Announce).
    void Announce(const QString &text);
    // The answer whose verdict shows took seconds.
    void AnswerShown(qint64 seconds) { Seconds = seconds; }
    // The seconds of the last answer; 0 before the first.
    qint64 LastAnswerSeconds() const { return Seconds; }

private:
    QWidget *Window;
    Announcer *Announcements = nullptr; // a child of Window
    qint64 Seconds = 0;
};
