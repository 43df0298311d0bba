#pragma once

#include "bankentry.h"

#include <string>
#include <vector>

// Writes the compiled-in data of the trainer's six built-in exercises: the
// six question banks, one entry a line, and the records that describe the
// exercises (names, captions, headlines, descriptions, answer kinds, factors).
// `banks` holds the six banks in registry order. Returns false when the file
// cannot be written.
bool WriteQuestionBanks(const std::string &path, const std::vector<std::vector<BankEntry>> &banks, unsigned seed);
