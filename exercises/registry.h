#pragma once

#include "exercise.h"

#include <memory>

// The exercise registry: every exercise of the trainer, once, for the whole
// run, in the order of the Exercises menu, the stored results and the ranking.
// Positions count from 0; nothing is ever removed or moved.

// Appends exercise at the end of the registry, which takes ownership.
void RegisterExercise(std::unique_ptr<TExercise> exercise);
int ExerciseCount();
// The exercise at position (0 to ExerciseCount() - 1); nullptr outside that range.
TExercise *ExerciseAt(int position);
// Position of exercise in the registry, or -1.
int ExercisePosition(const TExercise *exercise);

// Fills the registry with the trainer's exercises in their fixed order. Runs
// once; later calls do nothing.
void RegisterBuiltInExercises();
