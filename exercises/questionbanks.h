#pragma once

#include "dataexercise.h"

#include <array>

// The descriptions of the six exercises that draw their questions from a
// compiled-in bank, in the order they take in the registry (positions 5 to 10):
// knight in two moves, four is-this-mate sets, White's best move. Each record
// refers to its bank, which lives for the whole run and never changes.
//
// The banks are written by the bank generator (tools/bankgen) into
// questionbanks.cpp; that file is not edited by hand.
std::array<TExData, 6> BuiltInExerciseData();
