#pragma once

#include "bankentry.h"
#include "rng.h"

#include <map>
#include <string>
#include <vector>

// The four is-this-mate banks, Black to move in every position, with the
// material of each headline:
//   0: king and rook against king
//   1: king and rook against king and pawn
//   2: king, rook and bishop against king and pawn
//   3: king, rook and knight against king and pawn
// Half of each bank is mate; the other half are near misses (check with one
// flight square, a checking piece the king can take, a check the pawn can
// block or take, stalemate, a king without a move but not in check, a mate
// that a white piece one square off would give).
std::vector<BankEntry> MakeMateBank(int bank, Rng &rng, std::map<std::string, int> &kinds);

// The verdict on a position of a mate bank (Black to move): whether it can
// occur in a game, whether it is mate, and for a position that is not mate the
// kind of near miss it is (empty when it is not a near miss).
struct MateVerdict
{
    std::string Problem; // why the position cannot occur; empty when it can
    bool Mate = false;
    std::string NearMiss;
};
MateVerdict JudgeMatePosition(const ChessRules::Position &position);
