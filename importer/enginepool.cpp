#include "enginepool.h"

#include "uciengine.h"

EnginePool::EnginePool(QString program, int threads, int nodes, int margin)
    : Program(std::move(program))
    , Count(threads > 0 ? threads : std::max(1, static_cast<int>(std::thread::hardware_concurrency())))
    , Nodes(nodes)
    , Margin(margin)
{
}

EnginePool::~EnginePool()
{
    {
        std::lock_guard<std::mutex> guard(Lock);
        Stopping = true;
    }
    Wake.notify_all();
    for (std::thread &worker : Workers)
        worker.join();
}

bool EnginePool::Start(QString *error)
{
    for (int i = 0; i < Count; ++i)
        Workers.emplace_back(&EnginePool::Work, this, i);
    std::unique_lock<std::mutex> guard(Lock);
    Done.wait(guard, [this] { return Ready == Count; });
    if (!StartError.isEmpty()) {
        if (error)
            *error = StartError;
        return false;
    }
    return true;
}

std::vector<EnginePool::Verdict> EnginePool::Judge(const std::vector<Job> &jobs, const std::atomic<bool> *cancel)
{
    std::vector<Verdict> results(jobs.size());
    if (jobs.empty())
        return results;
    std::unique_lock<std::mutex> guard(Lock);
    Batch = &jobs;
    Results = &results;
    Cancel = cancel;
    Next = 0;
    Busy = Count;
    ++Round;
    Wake.notify_all();
    Done.wait(guard, [this] { return Busy == 0; });
    Batch = nullptr;
    Results = nullptr;
    return results;
}

void EnginePool::Work(int index)
{
    // The engine lives and is spoken to in this thread alone.
    UciEngine engine(Program);
    QString error;
    const bool started = engine.Start(&error);
    unsigned seen = 0;
    {
        std::lock_guard<std::mutex> guard(Lock);
        if (!started && StartError.isEmpty())
            StartError = error;
        ++Ready;
        seen = Round;
    }
    Done.notify_all();
    (void)index;
    for (;;) {
        std::unique_lock<std::mutex> guard(Lock);
        Wake.wait(guard, [&] { return Stopping || Round != seen; });
        if (Stopping)
            return;
        seen = Round;
        const std::vector<Job> &jobs = *Batch;
        std::vector<Verdict> &results = *Results;
        const std::atomic<bool> *cancel = Cancel;
        guard.unlock();
        for (std::size_t i = Next++; i < jobs.size(); i = Next++) {
            Verdict &verdict = results[i];
            if (!started || (cancel && cancel->load(std::memory_order_relaxed))) {
                verdict.Why = started ? "cancelled" : "the engine did not start";
                continue;
            }
            const auto lines = engine.Analyse(jobs[i].Fen, Nodes, 2);
            if (!lines || lines->empty()) {
                verdict.Why = "the engine gave no answer";
                continue;
            }
            const std::string move = jobs[i].Move.empty() ? lines->front().FirstMove : jobs[i].Move;
            verdict.Best = IsClearlyBest(*lines, move, Margin, &verdict.Why);
            verdict.Move = move;
        }
        guard.lock();
        if (--Busy == 0)
            Done.notify_all();
    }
}
