#pragma once

#include "chessrules.h"
#include "questiontext.h"

#include <string>

// One generated question, in the form the trainer stores it, with a short
// note on what kind of question it is (written beside the entry).
struct BankEntry
{
    std::string Question;
    std::string Answer;
    std::string Board;
    std::string Note;
};

using QuestionText::PlaceholderMove;
using QuestionText::PositionQuestion;
