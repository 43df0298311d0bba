/*
 * Holds one replaceable tick source and one random generator, which the Clock functions share.
 */
#include "clock.h"

#include <QElapsedTimer>
#include <QRandomGenerator>

#include <chrono>

namespace {

std::function<qint64()> &TickSource()
{
    static std::function<qint64()> source;
    return source;
}

QRandomGenerator &Generator()
{
    // Until a seed function runs, each run repeats the draws of seed 1.
    static QRandomGenerator generator(1u);
    return generator;
}

} // namespace

namespace Clock {

qint64 TickCount()
{
    if (TickSource())
        return TickSource()();
    // Starts at the first call that gets here, which returns about 0.
    static QElapsedTimer sinceStart = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return sinceStart.elapsed();
}

void SetTickSource(std::function<qint64()> source)
{
    TickSource() = std::move(source);
}

void SeedRandomFromClock()
{
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    // Folds the high bits in before the cast drops them.
    Generator().seed(static_cast<quint32>(now ^ (now >> 32)));
}

void SeedRandom(quint32 seed)
{
    Generator().seed(seed);
}

int DrawBelow(int n)
{
    // The cast below would turn -1 into 4294967295.
    if (n < 1)
        return 0;
    return static_cast<int>(Generator().bounded(static_cast<quint32>(n)));
}

} // namespace Clock
