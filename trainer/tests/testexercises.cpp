/*
 * Fills the registry once with eleven numbered fake exercises and a nameless last one, which every
 * call returns; the registry owns it, so callers must not delete it.
 */
#include "testexercises.h"

#include "registry.h"

#include <memory>

FakeExercise *RegisterTestExercises()
{
    static FakeExercise *loaded = nullptr;
    if (loaded)
        return loaded;
    const double factors[] = {1, 1, 1, 1.5, 2, 2, 2, 2.5, 3.5, 3.5, 5};
    int number = 1;
    for (double factor : factors)
        RegisterExercise(std::make_unique<FakeExercise>(QStringLiteral("Exercise#%1").arg(number++), factor));
    auto last = std::make_unique<FakeExercise>(QString(), 0.0);
    // Taken before the move below, which leaves last empty.
    loaded = last.get();
    RegisterExercise(std::move(last));
    return loaded;
}
