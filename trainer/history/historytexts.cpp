/*
 * Lists the keys defined in the header for a check against the language files; Section and the two
 * DefaultMenu texts are left out because they are not keys, and a new key must be added here by
 * hand.
 */
#include "historytexts.h"

namespace HistoryTexts {

QStringList Keys()
{
    return {MenuProgress,    MenuPracticeWeakSpots,
            Title,           Exercise,
            BySession,       ByDay,
            PointsPerAnswer, SecondsPerAnswer,
            ShareRight,      Trend,
            Session,         Day,
            NoPlayer,        NoHistory,
            Summary,         WeakSquaresTitle,
            LegendStrong,    LegendWeak,
            LegendNone,      Weakest,
            NoWeakSquares,   NoBoard,
            Export,          ExportTitle,
            ExportDone,      ExportFailed,
            Close,           Unusable};
}

} // namespace HistoryTexts
