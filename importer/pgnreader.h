#pragma once

#include "puzzlereaders.h"

#include <QtGlobal>

#include <string>
#include <string_view>
#include <vector>

// Reads PGN one line at a time and hands over each game's records once the
// game has been read whole, so that a game with a fault gives none.
class PgnReader
{
public:
    enum class Positions {
        FirstMove, // the start position ([FEN] tag or the initial one) and the first move
        MarkedMoves, // each position of the main line whose move is marked as best
    };

    // A game read to its end: its records, or why it could not be read.
    struct Game
    {
        qint64 Line = 0; // where the game starts
        std::vector<PuzzleReaders::PuzzleRecord> Records;
        std::string Fault; // empty when the game was read
    };

    // The most bytes of one game's text; a longer game is a fault.
    static constexpr std::size_t MaxGameBytes = 1 << 20;

    explicit PgnReader(Positions positions);

    // Takes the next line (its number from 1); the games that it ended go to
    // done.
    void AddLine(std::string_view line, qint64 number, std::vector<Game> &done);
    // Ends the input: the last game, if any, goes to done.
    void Finish(std::vector<Game> &done);

private:
    void EndGame(std::vector<Game> &done);
    void Token(std::string_view token);
    void Fail(const std::string &why);

    Positions Mode;
    // The game being read.
    bool InGame = false;
    bool InMoves = false;
    qint64 Start = 0;
    std::string Fen;
    std::size_t Bytes = 0;
    Game Current;
    // Its main line so far.
    bool Started = false;
    ChessRules::Position Board;
    ChessRules::Position BeforeLast; // the position before the last move
    ChessRules::Move Last;
    int Moves = 0;
    bool LastMarked = false;
    bool Ended = false; // a result was read
    // Where the text of the movetext stands between lines.
    bool InComment = false;
    std::string Comment;
    int Variation = 0;
};
