#include "rankcounts.h"

#include <algorithm>

namespace RankCounts {

QList<Change> Changes(const qint64 *oldScore, qint64 newScore)
{
    QList<Change> changes;
    const qint64 newKey = Key(newScore);
    for (int level = 0; level < Levels; ++level) {
        const qint64 newRange = Range(newKey, level);
        if (oldScore) {
            const qint64 oldRange = Range(Key(*oldScore), level);
            if (oldRange == newRange)
                continue;
            changes.append({level, oldRange, -1});
        }
        changes.append({level, newRange, 1});
    }
    std::sort(changes.begin(), changes.end(), [](const Change &a, const Change &b) {
        return a.Level != b.Level ? a.Level < b.Level : a.Range < b.Range;
    });
    return changes;
}

QList<Span> Above(qint64 hundredths)
{
    QList<Span> spans;
    const qint64 key = Key(hundredths);
    for (int level = 0; level < Levels; ++level) {
        const qint64 range = Range(key, level);
        const qint64 last = range | ((qint64(1) << BitsPerLevel) - 1);
        if (last > range)
            spans.append({level, range, last});
    }
    return spans;
}

} // namespace RankCounts
