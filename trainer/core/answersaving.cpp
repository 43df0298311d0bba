#include "answersaving.h"

bool AnswerSaving::Saved(const QString &failure)
{
    if (failure.isEmpty()) {
        Current = Current == State::Failing ? State::WorkingAgain : State::Working;
        return false;
    }
    // One box for a row of failures: a full disk fails every answer.
    const bool first = Current != State::Failing;
    Current = State::Failing;
    LastFailure = failure;
    return first;
}
