#pragma once

#include "httpexchange.h"
#include "ratelimit.h"
#include "serversettings.h"

#include <QHash>
#include <QString>

class ServerDatabase;
struct PageTexts;

// The server's pages: the submission, the ranking, the exercise repository,
// the update check, the style sheet, a folder of files and the health check,
// each a request in and an answer out. Safe to call from several threads.
class Site
{
public:
    Site(ServerDatabase &database, const ServerSettings &settings);

    // Serves the files of folder as they are under /files/ (names that leave
    // the folder are refused); false when folder is no folder.
    bool ServeFiles(const QString &folder);

    // Whether the answer to request needs the database (and may wait on it).
    static bool UsesDatabase(const HttpRequest &request);
    // The largest body that request's route takes (0: none).
    qint64 BodyLimit(const HttpRequest &request) const;

    // The answer to request, whole: its headers begin with SafetyHeaders().
    HttpResponse Answer(const HttpRequest &request);

    // The error page of status in the request's language, with the safety
    // headers as every answer.
    static HttpResponse ErrorPage(const HttpRequest &request, int status);
    // The headers that every answer carries: no guessing of content types,
    // no framing by other sites, nothing but this site's own resources.
    static const QList<QPair<QByteArray, QByteArray>> &SafetyHeaders();

private:
    static HttpResponse WithSafetyHeaders(HttpResponse response);
    static HttpResponse Error(const HttpRequest &request, int status);
    HttpResponse Route(const HttpRequest &request);
    HttpResponse Home(const HttpRequest &request);
    HttpResponse Submit(const HttpRequest &request);
    HttpResponse Ranking(const HttpRequest &request);
    HttpResponse Repository(const HttpRequest &request);
    HttpResponse Upload(const HttpRequest &request);
    HttpResponse Download(const HttpRequest &request);
    HttpResponse Update(const HttpRequest &request);
    HttpResponse File(const HttpRequest &request);
    HttpResponse Health();
    // The first page of the repository's list with message above it.
    QString RepositoryPage(const PageTexts &texts, const QString &message, bool refused);

    ServerDatabase &Database;
    ServerSettings Settings;
    RateLimit Submissions;
    RateLimit Uploads;
    QByteArray StyleSheet;
    QString FilesFolder;
    QHash<QString, QByteArray> HomePages; // by language code, made once
};
