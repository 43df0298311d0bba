#pragma once

#include <QString>

// What the answers' saves in the player file have come to. The first of a row
// of failed saves is for an error box, the failure lasts (in the status bar)
// while saves fail, and the first save that works again says so until the
// next answer's save.
class AnswerSaving
{
public:
    enum class State { Working, Failing, WorkingAgain };

    // Notes how an answer's save went: failure is its message, empty when it
    // worked. True when failure begins a row of failed saves, which an error
    // box shows.
    bool Saved(const QString &failure);

    State Now() const { return Current; }
    // The message of the last failed save.
    QString Failure() const { return LastFailure; }

private:
    State Current = State::Working;
    QString LastFailure;
};
