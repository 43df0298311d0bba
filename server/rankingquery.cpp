#include "rankingquery.h"

bool ReadRankingQuery(const QByteArray *search, const QByteArray *page, RankingQuery *query)
{
    RankingQuery read;
    if (search) {
        read.Search = QString::fromUtf8(*search).trimmed();
        if (read.Search.size() > RankingQuery::MaxSearchLength)
            return false;
    }
    if (page) {
        bool ok = false;
        read.PageNumber = QString::fromUtf8(*page).toLongLong(&ok);
        if (!ok || read.PageNumber < 1 || read.PageNumber > RankingQuery::MaxPageNumber)
            return false;
    }
    *query = read;
    return true;
}
