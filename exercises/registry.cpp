#include "registry.h"

#include "dataexercise.h"
#include "generatedexercises.h"
#include "loadedexercise.h"
#include "questionbanks.h"

#include <vector>

namespace {

std::vector<std::unique_ptr<TExercise>> &Registry()
{
    static std::vector<std::unique_ptr<TExercise>> registry;
    return registry;
}

} // namespace

void RegisterExercise(std::unique_ptr<TExercise> exercise)
{
    Registry().push_back(std::move(exercise));
}

int ExerciseCount()
{
    return static_cast<int>(Registry().size());
}

TExercise *ExerciseAt(int position)
{
    if (position < 0 || position >= ExerciseCount())
        return nullptr;
    return Registry()[static_cast<size_t>(position)].get();
}

int ExercisePosition(const TExercise *exercise)
{
    for (int i = 0; i < ExerciseCount(); ++i) {
        if (ExerciseAt(i) == exercise)
            return i;
    }
    return -1;
}

// All registrations stand here, in their order: the order is part of the
// player file's format (results and checksum follow it).
void RegisterBuiltInExercises()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterExercise(std::make_unique<TExercise1>());
    RegisterExercise(std::make_unique<TExercise2>());
    RegisterExercise(std::make_unique<TExercise3>());
    RegisterExercise(std::make_unique<TExercise4>());
    RegisterExercise(std::make_unique<TExercise5>());
    for (const TExData &data : BuiltInExerciseData())
        RegisterExercise(std::make_unique<TExerciseD>(data));
    // Last, so that the built-in exercises keep their places whatever file is loaded.
    RegisterExercise(std::make_unique<TExerciseLoad>());
}
