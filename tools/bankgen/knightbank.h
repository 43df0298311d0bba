#pragma once

#include "bankentry.h"
#include "rng.h"

#include <map>
#include <string>
#include <vector>

// The knight bank: can a knight go from the first square to the second in
// exactly two moves? 128 pairs, no pair twice (nor its reverse), about half
// "y", the answer "y" also when the knight goes out and comes back.
std::vector<BankEntry> MakeKnightBank(Rng &rng, std::map<std::string, int> &kinds);

// The number of knight moves from one square to another (0 for the same square).
int KnightDistance(int from, int to);
// True when exactly two knight moves lead from one square to the other.
bool KnightInTwo(int from, int to);
