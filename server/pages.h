#pragma once

#include "pagetexts.h"
#include "serverdatabase.h"

#include <QList>
#include <QString>

// The server's HTML pages. Every text that comes from a request or the
// database is escaped here; callers pass plain text.
namespace Pages {

// The text with &, <, >, " and ' written as HTML entities.
QString Escape(const QString &text);

// A whole page: head, the navigation, the title as heading, and body (HTML).
QString Layout(const PageTexts &texts, const QString &title, const QString &body);

QString Home(const PageTexts &texts);

QString SubmitAccepted(const PageTexts &texts, const QString &name, qint64 hundredths, qint64 place, qint64 players);
// A submission taken before: nothing changed, and the score that stands is
// standing.
QString SubmitReplayed(const PageTexts &texts, const QString &name, qint64 standing, qint64 place, qint64 players);
// A refused submission; reason is one of the texts' Submit... texts.
QString SubmitRefused(const PageTexts &texts, const char *reason);

// One page of the ranking, pageNumber from 1; search as typed.
QString Ranking(const PageTexts &texts, const RankingPage &page, const QString &search, qint64 pageNumber,
                int pageSize);

// One page of the list of files (pageNumber from 1, search as typed) with a
// search form and the upload form. message is shown above the list (empty:
// none), as a refusal when refused.
QString Repository(const PageTexts &texts, const ExercisePage &page, const QString &search, qint64 pageNumber,
                   int pageSize, const QString &message, bool refused, int uploadKiB);

// The update page for the version asked about (as sent); newest and
// download address from the settings. An unreadable version gets a page that
// says so.
QString Update(const PageTexts &texts, const QString &asked, bool readable, bool newer, const QString &newest,
               const QString &downloadAddress);

QString Error(const PageTexts &texts, const char *message);

} // namespace Pages
