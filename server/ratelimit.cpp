#include "ratelimit.h"

#include <algorithm>

RateLimit::RateLimit(int perMinute)
    : PerMinute(perMinute)
{
}

bool RateLimit::Allow(const QString &address, qint64 nowMs)
{
    if (PerMinute <= 0)
        return true;
    const double perMs = PerMinute / 60000.0;
    std::lock_guard guard(Lock);
    // Full buckets carry no information: drop them now and then so that many
    // addresses cannot grow the table without end.
    if (Buckets.size() > 10000) {
        for (auto it = Buckets.begin(); it != Buckets.end();) {
            if (it->Tokens + static_cast<double>(std::max<qint64>(0, nowMs - it->LastMs)) * perMs >= PerMinute)
                it = Buckets.erase(it);
            else
                ++it;
        }
    }
    auto it = Buckets.find(address);
    if (it == Buckets.end())
        it = Buckets.insert(address, {static_cast<double>(PerMinute), nowMs});
    Bucket &bucket = *it;
    bucket.Tokens = std::min<double>(
        PerMinute, bucket.Tokens + static_cast<double>(std::max<qint64>(0, nowMs - bucket.LastMs)) * perMs);
    bucket.LastMs = nowMs;
    if (bucket.Tokens < 1)
        return false;
    bucket.Tokens -= 1;
    return true;
}
