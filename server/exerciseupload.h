#pragma once

#include "serverdatabase.h"

#include <QByteArray>

// The check of an uploaded exercise file: the trainer's own reading of it
// (ExerciseFile with the trainer's defaults) and the rules by which the
// trainer refuses a file.
namespace ExerciseUpload {

// CountMismatch: Count is not the number of question sections the file
// holds (Q1, Q2, ... without a gap): the trainer would ask questions that
// are not there, or never ask some that are.
enum class Verdict { Accepted, BadType, NoHeadline, NoText, NoCount, CountMismatch };

// Reads bytes as an exercise file. On Accepted, entry holds its headline,
// type, number of questions and author (empty when the file names none);
// its id is left as it is. Nothing of the bytes names a file on disk: they
// are read from a temporary file the server names.
Verdict Check(const QByteArray &bytes, ExerciseEntry *entry);

// The question sections Q1, Q2, ... that bytes hold one after the other (at
// most ExerciseFile::MaxQuestions + 1, enough to tell a Count too large).
int QuestionSections(const QByteArray &bytes);

} // namespace ExerciseUpload
