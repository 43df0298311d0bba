// bankgen: makes the six built-in question banks of the trainer and writes
// them as compiled-in data (exercises/questionbanks.cpp).
//
//   bankgen [--output FILE] [--engine PROGRAM] [--seed N]
//
// The knight and mate banks come from the chess-rules module alone; the
// best-move bank is chosen and confirmed with a UCI engine (Stockfish). The
// same seed and the same engine build give the same file.

#include "bankwriter.h"
#include "bestmovebank.h"
#include "knightbank.h"
#include "matebanks.h"
#include "rng.h"
#include "uciengine.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <iostream>

namespace {

constexpr unsigned DefaultSeed = 20240611;
constexpr std::size_t BankSizes[6] = {128, 128, 128, 128, 128, 127};
const char *const BankTitles[6]
    = {"Exercise#6 knight in two moves", "Exercise#7 mate, K+R v K",      "Exercise#8 mate, K+R v K+P",
       "Exercise#9 mate, K+R+B v K+P",   "Exercise#10 mate, K+R+N v K+P", "Exercise#11 best move"};

void PrintKinds(const std::map<std::string, int> &kinds)
{
    for (const auto &[kind, count] : kinds)
        std::cout << "    " << count << "  " << kind << "\n";
    std::cout.flush();
}

void PrintShare(const std::vector<BankEntry> &bank)
{
    int yes = 0;
    for (const BankEntry &entry : bank)
        yes += entry.Answer == "y" ? 1 : 0;
    std::cout << "  \"y\": " << yes << " of " << bank.size() << "\n";
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    std::string output = VARNEL_SOURCE_DIR "/exercises/questionbanks.cpp";
    QString engineProgram = QStringLiteral("/usr/games/stockfish");
    unsigned seed = DefaultSeed;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i] == "--output" && i + 1 < args.size())
            output = args[++i].toStdString();
        else if (args[i] == "--engine" && i + 1 < args.size())
            engineProgram = args[++i];
        else if (args[i] == "--seed" && i + 1 < args.size())
            seed = args[++i].toUInt();
        else {
            std::cerr << "usage: bankgen [--output FILE] [--engine PROGRAM] [--seed N]\n";
            return 2;
        }
    }

    QElapsedTimer timer;
    timer.start();
    UciEngine engine(engineProgram);
    QString error;
    if (!engine.Start(&error)) {
        std::cerr << "bankgen: " << error.toStdString() << "\n";
        return 1;
    }

    // Each bank draws from its own generator, so that changing one bank
    // leaves the others as they are.
    std::vector<std::vector<BankEntry>> banks;
    std::map<std::string, int> kinds;
    {
        Rng rng(seed);
        banks.push_back(MakeKnightBank(rng, kinds));
        std::cout << BankTitles[0] << " (" << static_cast<double>(timer.elapsed()) / 1000.0 << " s)\n";
        PrintShare(banks.back());
        PrintKinds(kinds);
    }
    for (int bank = 0; bank < 4; ++bank) {
        Rng rng(seed + 1 + static_cast<unsigned>(bank));
        kinds.clear();
        banks.push_back(MakeMateBank(bank, rng, kinds));
        std::cout << BankTitles[1 + bank] << " (" << static_cast<double>(timer.elapsed()) / 1000.0 << " s)\n";
        PrintShare(banks.back());
        PrintKinds(kinds);
    }
    {
        Rng rng(seed + 5);
        BestMoveSummary summary;
        banks.push_back(MakeBestMoveBank(rng, engine, summary));
        std::cout << BankTitles[5] << " (" << static_cast<double>(timer.elapsed()) / 1000.0 << " s)\n";
        std::cout << "  themes:\n";
        PrintKinds(summary.Themes);
        std::cout << "  piece counts:";
        for (const auto &[pieces, count] : summary.PieceCounts)
            std::cout << " " << pieces << ":" << count;
        std::cout << "\n  candidates built " << summary.Candidates << ", looked at by the engine "
                  << summary.EngineQuick << ", searched in full " << summary.EngineConfirmed << "\n";
    }

    for (std::size_t b = 0; b < banks.size(); ++b) {
        if (banks[b].size() != BankSizes[b]) {
            std::cerr << "bankgen: " << BankTitles[b] << " has " << banks[b].size() << " questions, not "
                      << BankSizes[b] << "; nothing written\n";
            return 1;
        }
    }
    if (!WriteQuestionBanks(output, banks, seed)) {
        std::cerr << "bankgen: cannot write " << output << "\n";
        return 1;
    }
    std::cout << "written " << output << " in " << static_cast<double>(timer.elapsed()) / 1000.0 << " s\n";
    return 0;
}
