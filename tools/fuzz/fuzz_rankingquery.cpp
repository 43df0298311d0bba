// libFuzzer target for the ranking page's query and the page built from it:
// the input is "q" up to the first newline, then "page" (a parameter starting
// with a byte 0x01 counts as not given). Besides crashes it stops on broken
// promises: a query read has a page from 1 to the last, a search of at most
// 100 characters without blanks at its ends, and an offset that is the
// players before its page; the page's search field shows the search escaped.

#include "pages.h"
#include "pagetexts.h"
#include "rankingquery.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

namespace {

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const qsizetype line = input.indexOf('\n');
    const QByteArray search = line < 0 ? input : input.left(line);
    const QByteArray page = line < 0 ? QByteArray() : input.mid(line + 1);
    const bool searched = !search.startsWith('\x01');
    const bool paged = line >= 0 && !page.startsWith('\x01');
    RankingQuery query;
    if (!ReadRankingQuery(searched ? &search : nullptr, paged ? &page : nullptr, &query))
        return 0;
    Check(query.PageNumber >= 1 && query.PageNumber <= RankingQuery::MaxPageNumber);
    Check(query.Offset() == (query.PageNumber - 1) * RankingQuery::PageSize);
    Check(query.Search.size() <= RankingQuery::MaxSearchLength && query.Search == query.Search.trimmed());

    // A page of one player named as searched.
    RankingPage ranking;
    ranking.Matching = query.Offset() + 1 + static_cast<qint64>(size % 200);
    ranking.Rows.append({query.Offset() + 1, query.Search, -static_cast<qint64>(size) * 7, 0});
    const QString html
        = Pages::Ranking(TextsFor(QString()), ranking, query.Search, query.PageNumber, RankingQuery::PageSize);
    const QString field = QStringLiteral("value=\"");
    Check(html.contains(field + Pages::Escape(query.Search) + u'"'));
    if (query.Search.contains(u'<') || query.Search.contains(u'"'))
        Check(!html.contains(field + query.Search));
    return 0;
}
