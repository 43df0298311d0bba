#pragma once

#include <QByteArray>
#include <QString>

// The query of the ranking page: "q", the search as typed, and "page", the
// page's number from 1. Plain, apart from the HTTP layer, so that what a
// request sends is read in one place.
struct RankingQuery
{
    QString Search; // trimmed; empty: every player
    qint64 PageNumber = 1;

    static constexpr int PageSize = 50;
    static constexpr int MaxSearchLength = 100;
    static constexpr qint64 MaxPageNumber = 100000000;

    // The number of ranked players before this page.
    qint64 Offset() const { return (PageNumber - 1) * PageSize; }
};

// Reads the parameters' values as sent, each nullptr when not given; false
// for a search longer than MaxSearchLength characters (UTF-8 read, blanks at
// both ends dropped) or a page that is not a decimal number from 1 to
// MaxPageNumber. query is set only when true.
bool ReadRankingQuery(const QByteArray *search, const QByteArray *page, RankingQuery *query);
