#pragma once

#include <QtGlobal>

#include <functional>

// The tick counter and the one random generator of a program. Tests replace
// both: SetTickSource() with a function of their own, SeedRandom() with a
// fixed seed.
namespace Clock {

// Milliseconds since an arbitrary start; never goes backwards.
qint64 TickCount();
// Replaces the tick source; an empty function restores the system clock.
void SetTickSource(std::function<qint64()> source);

// Seeds the generator from the clock. Programs call this once at start-up.
void SeedRandomFromClock();
void SeedRandom(quint32 seed);
// A draw below n: a whole number from 0 to n - 1, each equally likely.
// Returns 0 when n is below 1.
int DrawBelow(int n);

} // namespace Clock
