#pragma once

#include <QString>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Several copies of a UCI engine, one per thread, that judge positions side
// by side: each position's best move, kept only where it is clearly best
// (IsClearlyBest: a mate in one that no other move also gives, or a lead of
// the margin over the second-best move).
class EnginePool
{
public:
    struct Job
    {
        std::string Fen; // White to move
        std::string Move; // the answer in coordinate form; empty: the engine's own best
    };
    struct Verdict
    {
        bool Best = false;
        std::string Move; // the clearly best move, coordinate form
        std::string Why; // when not
    };

    // threads 0 or less: one per core.
    EnginePool(QString program, int threads, int nodes, int margin);
    ~EnginePool();
    EnginePool(const EnginePool &) = delete;
    EnginePool &operator=(const EnginePool &) = delete;

    // Starts every engine; false with the reason in error when one does not
    // start or speak UCI.
    bool Start(QString *error);
    int Threads() const { return Count; }
    // Judges the jobs, all threads at once; returns once all are done, or,
    // with cancel set, soon after it is set (the rest then judged not best).
    std::vector<Verdict> Judge(const std::vector<Job> &jobs, const std::atomic<bool> *cancel);

private:
    void Work(int index);

    QString Program;
    int Count;
    int Nodes;
    int Margin;
    std::vector<std::thread> Workers;
    std::mutex Lock;
    std::condition_variable Wake;
    std::condition_variable Done;
    // The batch under way, guarded by Lock but for the atomics.
    const std::vector<Job> *Batch = nullptr;
    std::vector<Verdict> *Results = nullptr;
    const std::atomic<bool> *Cancel = nullptr;
    std::atomic<std::size_t> Next{0};
    int Busy = 0;
    unsigned Round = 0;
    bool Stopping = false;
    // Start-up: how many engines have answered, and the first fault.
    int Ready = 0;
    QString StartError;
};
