#include "pgnreader.h"

#include <cctype>

using namespace ChessRules;
using PuzzleReaders::PuzzleRecord;

namespace {

const char *const InitialFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

bool IsResult(std::string_view token)
{
    return token == "1-0" || token == "0-1" || token == "1/2-1/2" || token == "*";
}

bool StartsWithBest(std::string_view comment)
{
    comment = PuzzleReaders::Trimmed(comment);
    if (!comment.empty() && comment.front() == '!')
        return true;
    std::string start(comment.substr(0, 4));
    for (char &c : start)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return start == "best";
}

} // namespace

PgnReader::PgnReader(Positions positions)
    : Mode(positions)
{
}

void PgnReader::Fail(const std::string &why)
{
    if (Current.Fault.empty())
        Current.Fault = why;
}

void PgnReader::AddLine(std::string_view line, qint64 number, std::vector<Game> &done)
{
    if (!InComment) {
        const std::string_view trimmed = PuzzleReaders::Trimmed(line);
        if (!trimmed.empty() && trimmed.front() == '[' && Variation == 0) {
            // A tag after the moves begins the next game.
            if (InMoves || Ended)
                EndGame(done);
            if (!InGame) {
                InGame = true;
                Start = number;
            }
            Bytes += line.size();
            const std::size_t quote = trimmed.find('"');
            const std::size_t close = trimmed.rfind('"');
            if (trimmed.substr(0, 5) == "[FEN " && quote != std::string_view::npos && close > quote)
                Fen = std::string(trimmed.substr(quote + 1, close - quote - 1));
            return;
        }
        if (trimmed.empty() || trimmed.front() == '%')
            return;
    }
    if (!InGame) {
        InGame = true;
        Start = number;
    }
    InMoves = true;
    Bytes += line.size();
    if (Bytes > MaxGameBytes) {
        Fail("the game is longer than 1 MiB");
        return;
    }
    std::size_t at = 0;
    while (at < line.size()) {
        const char c = line[at];
        if (InComment) {
            const std::size_t close = line.find('}', at);
            Comment.append(line.substr(at, close == std::string_view::npos ? line.size() - at : close - at));
            if (close == std::string_view::npos) {
                Comment += ' ';
                return;
            }
            InComment = false;
            if (Variation == 0 && StartsWithBest(Comment))
                LastMarked = true;
            Comment.clear();
            at = close + 1;
        } else if (c == '{') {
            InComment = true;
            ++at;
        } else if (c == ';') {
            return; // a comment to the end of the line
        } else if (c == '(') {
            ++Variation;
            ++at;
        } else if (c == ')') {
            if (Variation == 0)
                Fail("a \")\" closes no variation");
            else
                --Variation;
            ++at;
        } else if (c == '}') {
            Fail("a \"}\" closes no comment");
            ++at;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++at;
        } else {
            std::size_t end = at;
            while (end < line.size() && std::string_view(" \t\r\n{}();").find(line[end]) == std::string_view::npos)
                ++end;
            if (Variation == 0)
                Token(line.substr(at, end - at));
            at = end;
        }
    }
}

void PgnReader::Token(std::string_view token)
{
    if (!Current.Fault.empty() || Ended)
        return;
    if (IsResult(token)) {
        Ended = true;
        return;
    }
    if (token.front() == '$') {
        if (token == "$1" || token == "$3")
            LastMarked = true;
        return;
    }
    // Move numbers: "12." and "12...", also glued to the move ("12.Nf3").
    std::size_t digits = 0;
    while (digits < token.size() && std::isdigit(static_cast<unsigned char>(token[digits])))
        ++digits;
    if (digits > 0 && digits < token.size() && token[digits] == '.') {
        while (digits < token.size() && token[digits] == '.')
            ++digits;
        token = token.substr(digits);
        if (token.empty())
            return;
    }
    if (!Started) {
        std::string error;
        const std::optional<Position> start = Position::FromFen(Fen.empty() ? InitialFen : Fen, &error);
        if (!start) {
            Fail("the [FEN] tag: " + error);
            return;
        }
        Board = *start;
        Started = true;
    }
    // Take the marks of the move before, now that no more can follow it.
    if (Mode == Positions::MarkedMoves && Moves > 0 && LastMarked)
        Current.Records.push_back(PuzzleRecord{BeforeLast, {Last}, -1, {}, false});
    LastMarked = false;
    const std::optional<Move> move = PuzzleReaders::MoveFromSan(Board, token);
    if (!move) {
        Fail("move " + std::to_string(Moves / 2 + 1) + " " + std::string(token) + " is not legal");
        return;
    }
    if (token.size() >= 2 && token.substr(token.size() - 2) == "!!")
        LastMarked = true;
    else if (token.back() == '!' && (token.size() < 2 || token[token.size() - 2] != '?'))
        LastMarked = true;
    BeforeLast = Board;
    Last = *move;
    Board = Board.After(*move);
    ++Moves;
    if (Mode == Positions::FirstMove && Moves == 1)
        Current.Records.push_back(PuzzleRecord{BeforeLast, {Last}, -1, {}, false});
}

void PgnReader::EndGame(std::vector<Game> &done)
{
    if (InGame) {
        if (Mode == Positions::MarkedMoves && Moves > 0 && LastMarked && Current.Fault.empty())
            Current.Records.push_back(PuzzleRecord{BeforeLast, {Last}, -1, {}, false});
        if (InComment)
            Fail("a comment is not closed");
        else if (Variation > 0)
            Fail("a variation is not closed");
        else if (Moves == 0 && Current.Fault.empty())
            Fail("the game has no moves");
        Current.Line = Start;
        if (!Current.Fault.empty())
            Current.Records.clear();
        done.push_back(std::move(Current));
    }
    Current = Game();
    InGame = InMoves = Started = Ended = LastMarked = InComment = false;
    Fen.clear();
    Comment.clear();
    Bytes = 0;
    Moves = 0;
    Variation = 0;
}

void PgnReader::Finish(std::vector<Game> &done)
{
    EndGame(done);
}
