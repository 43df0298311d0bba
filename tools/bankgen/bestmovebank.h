#pragma once

#include "bankentry.h"
#include "rng.h"
#include "uciengine.h"

#include <map>
#include <string>
#include <vector>

// Counts of what the best-move bank holds, for the generator's summary.
struct BestMoveSummary
{
    std::map<std::string, int> Themes;
    std::map<int, int> PieceCounts;
    int Candidates = 0; // positions built
    int EngineQuick = 0; // positions the engine looked at briefly
    int EngineConfirmed = 0; // positions searched to the full node counts
};

// The best-move bank: 127 positions of at most 12 pieces, White to move, each
// with one clearly best move (the only mate in one, or a move the engine rates
// at least a margin above every other at the confirmation search, at a search
// four times as long and, where the lead is narrow, ten times as long), while
// the second best move does not win outright. A mix of themes and of piece
// counts.
std::vector<BankEntry> MakeBestMoveBank(Rng &rng, UciEngine &engine, BestMoveSummary &summary);

// The theme of a best move in its position: "mate in one", "promotion",
// "pawn endgame" (kings and pawns only), "fork", "winning a piece" (a capture
// that wins by itself), "skewer", "pin", "discovered attack", or else
// "winning a piece". A rough label for the summary, tried in that order.
std::string ThemeOf(const ChessRules::Position &position, const ChessRules::Move &move);

// Why a position would not do for the best-move bank as a position a club
// player could meet, or an empty text: White to move and not in check, at
// most 12 pieces, plausible material and pawns, no castling or en-passant
// question that the rules module leaves out.
std::string BestMoveSetupProblem(const ChessRules::Position &position);
