#pragma once

#include "serverdatabase.h"

#include <QByteArray>

// The check of an uploaded exercise file: the trainer's own reading of it
// (ExerciseFile with the trainer's defaults) and the rules by which the
// trainer refuses a file.
namespace ExerciseUpload {

enum class Verdict { Accepted, BadType, NoHeadline, NoText, NoCount };

// Reads bytes as an exercise file. On Accepted, entry holds its headline,
// type, number of questions and author (empty when the file names none);
// its id is left as it is. Nothing of the bytes names a file on disk: they
// are read from a temporary file the server names.
Verdict Check(const QByteArray &bytes, ExerciseEntry *entry);

} // namespace ExerciseUpload
