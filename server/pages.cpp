#include "pages.h"

#include "submission.h"

#include <QDateTime>
#include <QUrl>

namespace {

// The result is plain text, so it still has to pass through Escape() or Link() before it joins
// markup.
QString T(const char *text)
{
    return PageTexts::Text(text);
}

// Both arguments must be plain: text escaped beforehand would be escaped twice and show its
// entities. The two values go in with one arg() call, so a "%2" inside the address is not taken
// for a placeholder.
QString Link(const QString &address, const QString &text)
{
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(Pages::Escape(address), Pages::Escape(text));
}

// The HTML is joined with + and not with arg(), so percent signs in it stay as they are. cssClass
// goes in unescaped and must be a fixed name from the code.
QString Paragraph(const QString &html, const QString &cssClass = QString())
{
    if (cssClass.isEmpty())
        return QStringLiteral("<p>") + html + QStringLiteral("</p>\n");
    return QStringLiteral("<p class=\"%1\">").arg(cssClass) + html + QStringLiteral("</p>\n");
}

// Shown in UTC, so the page does not depend on the time zone of the server.
QString SentTime(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(QStringLiteral("yyyy-MM-dd HH:mm"))
        + QStringLiteral(" UTC");
}

QString PageAddress(const QString &pagePath, const QString &search, qint64 page)
{
    QString address = pagePath + QStringLiteral("?page=") + QString::number(page);
    if (!search.isEmpty())
        address += QStringLiteral("&q=") + QString::fromLatin1(QUrl::toPercentEncoding(search));
    return address;
}

// The search form of a list page.
QString SearchForm(const PageTexts &texts, const QString &pagePath, const QString &search)
{
    QString form = QStringLiteral("<form class=\"search\" method=\"get\" action=\"%1\">"
                                  "<input type=\"search\" name=\"q\" value=\"%2\" aria-label=\"%3\">"
                                  "<button type=\"submit\">%3</button>")
                       .arg(pagePath, Pages::Escape(search), Pages::Escape(T(texts.Search)));
    if (!search.isEmpty())
        form += u' ' + Link(pagePath, T(texts.ShowAll));
    return form + QStringLiteral("</form>\n");
}

// The links to the pages before and after pageNumber of pages.
QString Pager(const PageTexts &texts, const QString &pagePath, const QString &search, qint64 pageNumber, qint64 pages)
{
    QString html = QStringLiteral("<p class=\"pager\">");
    if (pageNumber > 1)
        html
            += QStringLiteral("<a rel=\"prev\" href=\"%1\">%2</a> ")
                   .arg(Pages::Escape(PageAddress(pagePath, search, pageNumber - 1)), Pages::Escape(T(texts.Previous)));
    if (pageNumber < pages)
        html += QStringLiteral("<a rel=\"next\" href=\"%1\">%2</a>")
                    .arg(Pages::Escape(PageAddress(pagePath, search, pageNumber + 1)), Pages::Escape(T(texts.Next)));
    return html + QStringLiteral("</p>\n");
}

QString TypeName(const PageTexts &texts, int type)
{
    switch (type) {
    case 0:
        return T(texts.TypeColour);
    case 1:
        return T(texts.TypeYesNo);
    default:
        return T(texts.TypeTyped);
    }
}

} // namespace

namespace Pages {

QString Escape(const QString &text)
{
    QString escaped = text.toHtmlEscaped();
    // Must follow toHtmlEscaped(), which leaves the apostrophe alone. Done before it, the & of the
    // new entity would be escaped again and the page would show "&#39;" as text.
    escaped.replace(u'\'', QStringLiteral("&#39;"));
    return escaped;
}

QString Layout(const PageTexts &texts, const QString &title, const QString &body)
{
    QString html = QStringLiteral("<!DOCTYPE html>\n<html lang=\"%1\">\n<head>\n<meta charset=\"utf-8\">\n"
                                  "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                                  "<title>%2</title>\n<link rel=\"stylesheet\" href=\"/style.css\">\n</head>\n"
                                  "<body>\n<nav>")
                       .arg(QLatin1String(texts.Code), Escape(title));
    html += Link(QStringLiteral("/"), T(texts.NavHome)) + u' '
        + Link(QStringLiteral("/ranking.php"), T(texts.NavRanking)) + u' '
        + Link(QStringLiteral("/repository.php"), T(texts.NavRepository));
    html += QStringLiteral("</nav>\n<main>\n<h1>") + Escape(title) + QStringLiteral("</h1>\n");
    // Appended and not passed through arg(), since the body may hold a user's text such as "%1",
    // which would be taken for a placeholder.
    html += body;
    html += QStringLiteral("</main>\n</body>\n</html>\n");
    return html;
}

QString Home(const PageTexts &texts)
{
    QString body = Paragraph(Escape(T(texts.HomeIntro))) + Paragraph(Escape(T(texts.HomeTrains)));
    body += Paragraph(Escape(T(texts.HomeSubmit)) + u' ' + Link(QStringLiteral("/ranking.php"), T(texts.NavRanking)));
    body += Paragraph(Escape(T(texts.HomeRepository)) + u' '
                      + Link(QStringLiteral("/repository.php"), T(texts.NavRepository)));
    return Layout(texts, T(texts.HomeTitle), body);
}

QString SubmitAccepted(const PageTexts &texts, const QString &name, qint64 hundredths, qint64 place, qint64 players)
{
    // Escaping leaves the % markers intact, so the text can be escaped before the <strong> element
    // goes in. All four values are given in one arg() call: with chained calls, a player named
    // "%3" would have the place written into the name.
    const QString text
        = Escape(T(texts.SubmitAccepted))
              .arg(QStringLiteral("<strong>") + Escape(name) + QStringLiteral("</strong>"),
                   Escape(Submission::FormatHundredths(hundredths)), QString::number(place), QString::number(players));
    return Layout(texts, T(texts.SubmitTitle),
                  Paragraph(text, QStringLiteral("accepted"))
                      + Paragraph(Link(QStringLiteral("/ranking.php"), T(texts.NavRanking))));
}

QString SubmitReplayed(const PageTexts &texts, const QString &name, qint64 standing, qint64 place, qint64 players)
{
    const QString text
        = Escape(T(texts.SubmitReplayed))
              .arg(QStringLiteral("<strong>") + Escape(name) + QStringLiteral("</strong>"),
                   Escape(Submission::FormatHundredths(standing)), QString::number(place), QString::number(players));
    return Layout(texts, T(texts.SubmitTitle),
                  Paragraph(text, QStringLiteral("accepted"))
                      + Paragraph(Link(QStringLiteral("/ranking.php"), T(texts.NavRanking))));
}

QString SubmitRefused(const PageTexts &texts, const char *reason)
{
    return Layout(texts, T(texts.SubmitTitle),
                  Paragraph(Escape(T(reason)) + u' ' + Escape(T(texts.NothingStored)), QStringLiteral("refused")));
}

QString Ranking(const PageTexts &texts, const RankingPage &page, const QString &search, qint64 pageNumber, int pageSize)
{
    const QString pagePath = QStringLiteral("ranking.php");
    QString body = SearchForm(texts, pagePath, search);
    if (page.Matching == 0) {
        body += Paragraph(search.isEmpty() ? Escape(T(texts.NoPlayers)) : Escape(T(texts.NoMatch)).arg(Escape(search)));
        return Layout(texts, T(texts.RankingTitle), body);
    }
    const qint64 pages = (page.Matching + pageSize - 1) / pageSize;
    body += Paragraph(Escape(T(page.Matching == 1 ? texts.MatchingOne : texts.Matching)).arg(page.Matching)
                          + QStringLiteral(" &middot; ") + Escape(T(texts.PageOf)).arg(pageNumber).arg(pages),
                      QStringLiteral("count"));
    body += QStringLiteral("<table class=\"ranking\">\n<thead><tr><th class=\"num\">%1</th><th>%2</th>"
                           "<th class=\"num\">%3</th><th>%4</th></tr></thead>\n<tbody>\n")
                .arg(Escape(T(texts.Place)), Escape(T(texts.Player)), Escape(T(texts.Score)), Escape(T(texts.Sent)));
    for (const RankingRow &row : page.Rows) {
        body += QStringLiteral("<tr><td class=\"num\">%1</td><td>%2</td><td class=\"num\">%3</td><td>%4</td></tr>\n")
                    .arg(QString::number(row.Place), Escape(row.Name),
                         Escape(Submission::FormatHundredths(row.Hundredths)), SentTime(row.SentMs));
    }
    body += QStringLiteral("</tbody>\n</table>\n") + Pager(texts, pagePath, search, pageNumber, pages);
    return Layout(texts, T(texts.RankingTitle), body);
}

QString Repository(const PageTexts &texts, const ExercisePage &page, const QString &search, qint64 pageNumber,
                   int pageSize, const QString &message, bool refused, int uploadKiB)
{
    const QString pagePath = QStringLiteral("repository.php");
    QString body;
    if (!message.isEmpty())
        body += Paragraph(Escape(message), refused ? QStringLiteral("refused") : QStringLiteral("accepted"));
    if (page.Matching == 0 && search.isEmpty()) {
        body += Paragraph(Escape(T(texts.NoFiles)));
    } else {
        body += SearchForm(texts, pagePath, search);
        if (page.Matching == 0) {
            body += Paragraph(Escape(T(texts.FileNoMatch)).arg(Escape(search)));
        } else {
            const qint64 pages = (page.Matching + pageSize - 1) / pageSize;
            body += Paragraph(Escape(T(texts.FilesMatching)).arg(page.Matching) + QStringLiteral(" &middot; ")
                                  + Escape(T(texts.PageOf)).arg(pageNumber).arg(pages),
                              QStringLiteral("count"));
            body += QStringLiteral("<table class=\"files\">\n<thead><tr><th>%1</th><th>%2</th><th class=\"num\">%3</th>"
                                   "<th>%4</th></tr></thead>\n<tbody>\n")
                        .arg(Escape(T(texts.Headline)), Escape(T(texts.Type)), Escape(T(texts.Questions)),
                             Escape(T(texts.Author)));
            for (const ExerciseEntry &file : page.Files) {
                body += QStringLiteral("<tr><td><a href=\"/repository/%1.vnx\" download>%2</a></td><td>%3</td>"
                                       "<td class=\"num\">%4</td><td>%5</td></tr>\n")
                            .arg(QString::number(file.Id), Escape(file.Headline), Escape(TypeName(texts, file.Type)),
                                 QString::number(file.Questions), Escape(file.Author));
            }
            body += QStringLiteral("</tbody>\n</table>\n") + Pager(texts, pagePath, search, pageNumber, pages);
        }
    }
    body += QStringLiteral("<h2>%1</h2>\n<form class=\"upload\" method=\"post\" action=\"repository.php\" "
                           "enctype=\"multipart/form-data\">\n<p>%2</p>\n"
                           "<input type=\"file\" name=\"file\" accept=\".vnx\" required>\n"
                           "<button type=\"submit\">%3</button>\n</form>\n")
                .arg(Escape(T(texts.UploadTitle)), Escape(T(texts.UploadHint)).arg(uploadKiB),
                     Escape(T(texts.UploadButton)));
    return Layout(texts, T(texts.RepositoryTitle), body);
}

QString Update(const PageTexts &texts, const QString &asked, bool readable, bool newer, const QString &newest,
               const QString &downloadAddress)
{
    QString body;
    // Tested first, because newer has no meaning for a version that could not be read. The refusal
    // shows the version as it was sent, escaped.
    if (!readable) {
        body = Paragraph(Escape(T(texts.UpdateBadVersion)).arg(Escape(asked)), QStringLiteral("refused"));
    } else if (newer) {
        body = Paragraph(Escape(T(texts.UpdateNewer)).arg(Escape(newest), Escape(asked)), QStringLiteral("accepted"));
        // An empty address leaves the notice of the newer version without a download link.
        if (!downloadAddress.isEmpty())
            body += Paragraph(Link(downloadAddress, T(texts.UpdateDownload)));
    } else {
        body = Paragraph(Escape(T(texts.UpdateCurrent)).arg(Escape(asked)));
    }
    return Layout(texts, T(texts.UpdateTitle), body);
}

QString Error(const PageTexts &texts, const char *message)
{
    return Layout(texts, T(texts.ErrorTitle), Paragraph(Escape(T(message)), QStringLiteral("refused")));
}

} // namespace Pages
