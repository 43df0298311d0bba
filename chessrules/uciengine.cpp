/*
 * Runs a chess engine as a child process and talks to it in lines of text over its standard input
 * and output. Start has to succeed before Analyse is called, since it launches the process and
 * sets the options once. Analyse then sends one position per call and collects the engine's ranked
 * lines until "bestmove" arrives. IsClearlyBest works on those results alone and needs no running
 * engine.
 */
#include "uciengine.h"

#include <QElapsedTimer>

namespace {

// Has to stay far above real centipawn scores, so that mates and ordinary scores never overlap in
// Line::Value.
constexpr int MateValue = 100000;
constexpr int StartTimeoutMs = 10000;
// A search of a few hundred thousand nodes takes about a second; allow for a
// slow or busy machine.
constexpr int SearchTimeoutMs = 120000;

} // namespace

int UciEngine::Line::Value() const
{
    if (!IsMate)
        return Score;
    // A mate in 1 gives 99999 and a mate in 3 gives 99997. Being mated in 2 (Score -2) gives
    // -99998, in 5 gives -99995, so longer resistance ranks higher. A score of 0 takes the
    // negative branch and gives -100000.
    return Score > 0 ? MateValue - Score : -MateValue - Score;
}

UciEngine::UciEngine(QString program)
    : Program(std::move(program))
{
}

UciEngine::~UciEngine()
{
    if (Process.state() == QProcess::NotRunning)
        return;
    Send("quit");
    if (!Process.waitForFinished(3000)) {
        Process.kill();
        Process.waitForFinished(3000);
    }
}

bool UciEngine::Start(QString *error)
{
    Process.setProgram(Program);
    // Keeps the engine's error output out of the stream that ReadLine parses.
    Process.setProcessChannelMode(QProcess::SeparateChannels);
    Process.start(QIODevice::ReadWrite);
    if (!Process.waitForStarted(StartTimeoutMs)) {
        if (error)
            *error = QStringLiteral("cannot start %1: %2").arg(Program, Process.errorString());
        return false;
    }
    Send("uci");
    if (!WaitFor("uciok", StartTimeoutMs)) {
        if (error)
            *error = QStringLiteral("%1 does not answer \"uci\"").arg(Program);
        return false;
    }
    Send("setoption name Threads value 1");
    Send("setoption name Hash value " + QByteArray::number(HashMegabytes));
    Send("isready");
    if (!WaitFor("readyok", StartTimeoutMs)) {
        if (error)
            *error = QStringLiteral("%1 does not answer \"isready\"").arg(Program);
        return false;
    }
    return true;
}

std::optional<std::vector<UciEngine::Line>> UciEngine::Analyse(const std::string &fen, int nodes, int lines)
{
    // CurrentMultiPv starts at 0, so the first call sends the option and later calls send it only
    // on a change. The number of lines must be at least 1.
    if (lines != CurrentMultiPv) {
        Send("setoption name MultiPV value " + QByteArray::number(lines));
        CurrentMultiPv = lines;
    }
    // A cleared engine for every position: the answer must not depend on what
    // was searched before.
    Send("ucinewgame");
    Send("position fen " + QByteArray::fromStdString(fen));
    Send("isready");
    if (!WaitFor("readyok", SearchTimeoutMs))
        return std::nullopt;
    Send("go nodes " + QByteArray::number(nodes));

    // One slot per rank. The engine reports each rank again as it searches deeper, and the newer
    // report overwrites the older one.
    std::vector<Line> found(static_cast<std::size_t>(lines));
    std::vector<bool> seen(static_cast<std::size_t>(lines), false);
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < SearchTimeoutMs) {
        const std::optional<QByteArray> text = ReadLine(SearchTimeoutMs);
        if (!text)
            return std::nullopt;
        const QList<QByteArray> words = text->simplified().split(' ');
        if (words.value(0) == "bestmove")
            break;
        if (words.value(0) != "info")
            continue;
        // An engine may leave out "multipv" when it reports a single line, which then counts as
        // the first.
        int index = 1;
        Line line;
        bool hasScore = false;
        // For example, "info depth 12 multipv 2 score cp 35 pv e2e4 e7e5" gives index 2, Score 35
        // and two moves, stored in slot 1. The moves run to the end of the line, so "pv" ends the
        // scan.
        for (qsizetype i = 1; i < words.size(); ++i) {
            if (words[i] == "multipv" && i + 1 < words.size()) {
                index = words[i + 1].toInt();
            } else if (words[i] == "score" && i + 2 < words.size()) {
                line.IsMate = words[i + 1] == "mate";
                line.Score = words[i + 2].toInt();
                hasScore = true;
            } else if (words[i] == "pv") {
                for (qsizetype j = i + 1; j < words.size(); ++j)
                    line.Pv.push_back(words[j].toStdString());
                break;
            }
        }
        // Drops progress and text messages. A rank that is no number becomes 0 in toInt and is
        // dropped here too.
        if (!hasScore || line.Pv.empty() || index < 1 || index > lines)
            continue;
        line.FirstMove = line.Pv.front();
        found[static_cast<std::size_t>(index - 1)] = line;
        seen[static_cast<std::size_t>(index - 1)] = true;
    }
    std::vector<Line> result;
    // Stops at the first unfilled slot, so that entry i is always rank i + 1. With a single legal
    // move and two lines asked for, one entry comes back.
    for (std::size_t i = 0; i < found.size() && seen[i]; ++i)
        result.push_back(found[i]);
    return result;
}

void UciEngine::Send(const QByteArray &command)
{
    Process.write(command + '\n');
}

// Waits in steps of 100 ms so that an engine that has exited is noticed early. Complete lines
// already received are still handed out after the exit.
std::optional<QByteArray> UciEngine::ReadLine(int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!Process.canReadLine()) {
        if (Process.state() == QProcess::NotRunning || timer.elapsed() > timeoutMs)
            return std::nullopt;
        Process.waitForReadyRead(100);
    }
    return Process.readLine().trimmed();
}

// Discards every line before the exact answer, such as the names and options an engine lists after
// "uci".
bool UciEngine::WaitFor(const QByteArray &answer, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        const std::optional<QByteArray> line = ReadLine(timeoutMs);
        if (!line)
            return false;
        if (*line == answer)
            return true;
    }
    return false;
}

bool IsClearlyBest(const std::vector<UciEngine::Line> &lines, const std::string &uciMove, int margin, std::string *why)
{
    auto fail = [why](const std::string &reason) {
        if (why)
            *why = reason;
        return false;
    };
    if (lines.size() < 2)
        return fail("the engine gave fewer than two lines");
    const UciEngine::Line &best = lines[0];
    const UciEngine::Line &second = lines[1];
    if (best.FirstMove != uciMove)
        return fail("the engine prefers " + best.FirstMove + " to " + uciMove);
    // A mate in one needs its own case: against a mate in two the lead is 99999 - 99998 = 1, which
    // would fail any usual margin.
    if (best.IsMate && best.Score == 1)
        return !(second.IsMate && second.Score == 1) ? true : fail("a second move mates at once");
    // With a margin of 300, scores of 250 and -80 pass with a lead of 330, while 250 and 0 fail.
    const int lead = best.Value() - second.Value();
    if (lead < margin)
        return fail("lead over " + second.FirstMove + " is only " + std::to_string(lead) + " centipawns");
    return true;
}
