#pragma once

#include "chessrules.h"

#include <QProcess>
#include <QString>

#include <optional>
#include <string>
#include <vector>

// A chess engine spoken to over UCI, used to choose and to confirm the best
// moves of the best-move bank. Every search starts from a cleared engine
// (ucinewgame) with one thread, a fixed hash size and a fixed node count, so
// the same engine build gives the same answer for the same position each time.
class UciEngine
{
public:
    // The search settings the best-move bank is judged with: two lines
    // (MultiPV 2) at ConfirmNodes nodes, the best clearly ahead of the second
    // by at least MarginCentipawns.
    static constexpr int ConfirmNodes = 300000;
    static constexpr int MarginCentipawns = 300;
    static constexpr int HashMegabytes = 16;

    // One line of the engine's answer, seen from the side to move.
    struct Line
    {
        bool IsMate = false;
        int Score = 0; // centipawns, or moves to mate (negative: being mated)
        std::string FirstMove; // coordinate form, "e7e8q"
        std::vector<std::string> Pv;

        // Mates above and below every centipawn score, a shorter mate higher.
        int Value() const;
    };

    explicit UciEngine(QString program);
    ~UciEngine();
    UciEngine(const UciEngine &) = delete;
    UciEngine &operator=(const UciEngine &) = delete;

    // Starts the engine and sets it up (Threads 1, Hash, MultiPV). Returns
    // false, with a reason in error, when it cannot be started or does not
    // speak UCI.
    bool Start(QString *error);
    // The engine's best lines for the position (at most `lines` of them),
    // best first; nullopt when the engine stops answering.
    std::optional<std::vector<Line>> Analyse(const std::string &fen, int nodes, int lines = 2);

private:
    void Send(const QByteArray &command);
    std::optional<QByteArray> ReadLine(int timeoutMs);
    bool WaitFor(const QByteArray &answer, int timeoutMs);

    QString Program;
    QProcess Process;
    int CurrentMultiPv = 0;
};

// The verdict on a stored best move against the engine's lines: the engine's
// first line plays that move, and it is clearly better than the second line
// (a mate in one that the second line does not also give, or a lead of at
// least `margin` centipawns). Fills why with the reason when it is not.
bool IsClearlyBest(const std::vector<UciEngine::Line> &lines, const std::string &uciMove, int margin,
                   std::string *why = nullptr);
