#pragma once

#include <QHash>
#include <QString>

#include <mutex>

// Counts requests of one kind per client address: at most PerMinute in any
// minute-long window, refilled evenly (a token bucket). Safe to call from
// several threads.
class RateLimit
{
public:
    // perMinute 0 lets every request through.
    explicit RateLimit(int perMinute);

    // Whether a request from address at nowMs may go ahead; counts it if so.
    bool Allow(const QString &address, qint64 nowMs);

private:
    struct Bucket
    {
        double Tokens = 0;
        qint64 LastMs = 0;
    };
    int PerMinute;
    std::mutex Lock;
    QHash<QString, Bucket> Buckets;
};
