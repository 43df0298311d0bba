#include "site.h"

#include "exerciseupload.h"
#include "pages.h"
#include "rankingquery.h"
#include "serverdatabase.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QVersionNumber>

#include <cstdio>

namespace {

constexpr int RepositoryPageSize = 50;
constexpr int MaxSearchLength = 100;
// Room for the form around the uploaded file.
constexpr qint64 FormOverhead = 16 * 1024;

const PageTexts &TextsOf(const HttpRequest &request)
{
    return TextsFor(QString::fromLatin1(request.AcceptLanguage));
}

HttpResponse Html(int status, const QString &html)
{
    HttpResponse response;
    response.Status = status;
    response.ContentType = "text/html; charset=utf-8";
    response.Body = html.toUtf8();
    response.Headers = {{"Cache-Control", "no-store"}, {"Vary", "Accept-Language"}};
    return response;
}

qint64 NowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

const char *SubmitReason(const PageTexts &texts, Submission::Verdict verdict)
{
    switch (verdict) {
    case Submission::Verdict::BadScore:
        return texts.SubmitBadScore;
    case Submission::Verdict::BadName:
        return texts.SubmitBadName;
    case Submission::Verdict::BadChecksum:
        return texts.SubmitBadChecksum;
    default:
        return texts.SubmitMalformed;
    }
}

const char *UploadReason(const PageTexts &texts, ExerciseUpload::Verdict verdict)
{
    switch (verdict) {
    case ExerciseUpload::Verdict::BadType:
        return texts.UploadBadType;
    case ExerciseUpload::Verdict::NoHeadline:
        return texts.UploadNoHeadline;
    case ExerciseUpload::Verdict::NoText:
        return texts.UploadNoText;
    case ExerciseUpload::Verdict::CountMismatch:
        return texts.UploadCountMismatch;
    default:
        return texts.UploadNoCount;
    }
}

QByteArray ContentTypeOf(const QString &fileName)
{
    static const QHash<QString, QByteArray> types{
        {QStringLiteral("html"), "text/html; charset=utf-8"},
        {QStringLiteral("htm"), "text/html; charset=utf-8"},
        {QStringLiteral("css"), "text/css; charset=utf-8"},
        {QStringLiteral("js"), "text/javascript"},
        {QStringLiteral("txt"), "text/plain; charset=utf-8"},
        {QStringLiteral("png"), "image/png"},
        {QStringLiteral("svg"), "image/svg+xml"},
        {QStringLiteral("jpg"), "image/jpeg"},
        {QStringLiteral("pdf"), "application/pdf"},
        {QStringLiteral("vnx"), "application/octet-stream"},
        {QStringLiteral("ico"), "image/x-icon"},
    };
    return types.value(QFileInfo(fileName).suffix().toLower(), "application/octet-stream");
}

} // namespace

int HttpRequest::Count(const char *key) const
{
    int count = 0;
    for (const auto &pair : Query)
        count += pair.first == key;
    return count;
}

QByteArray HttpRequest::Value(const char *key) const
{
    for (const auto &pair : Query) {
        if (pair.first == key)
            return pair.second;
    }
    return {};
}

const FormField *HttpRequest::Field(const char *name) const
{
    for (const FormField &field : Form) {
        if (field.Name == name)
            return &field;
    }
    return nullptr;
}

QByteArray PercentDecoded(const QByteArray &text, bool plus)
{
    QByteArray decoded;
    decoded.reserve(text.size());
    const auto hex = [](char c) {
        return c >= '0' && c <= '9' ? c - '0'
            : c >= 'a' && c <= 'f'  ? c - 'a' + 10
            : c >= 'A' && c <= 'F'  ? c - 'A' + 10
                                    : -1;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
            decoded += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
            i += 2;
        } else {
            decoded += plus && c == '+' ? ' ' : c;
        }
    }
    return decoded;
}

QList<QPair<QByteArray, QByteArray>> QueryPairs(const QByteArray &query)
{
    QList<QPair<QByteArray, QByteArray>> pairs;
    for (const QByteArray &part : query.split('&')) {
        if (part.isEmpty())
            continue;
        const qsizetype equals = part.indexOf('=');
        pairs.append({PercentDecoded(equals < 0 ? part : part.left(equals), true),
                      equals < 0 ? QByteArray() : PercentDecoded(part.mid(equals + 1), true)});
    }
    return pairs;
}

Site::Site(ServerDatabase &database, const ServerSettings &settings)
    : Database(database)
    , Settings(settings)
    , Submissions(settings.SubmissionsPerMinute)
    , Uploads(settings.UploadsPerMinute)
{
    Q_INIT_RESOURCE(server);
    QFile styleSheet(QStringLiteral(":/server/style.css"));
    if (styleSheet.open(QIODevice::ReadOnly))
        StyleSheet = styleSheet.readAll();
    for (const char *language : {"en", "de", "fr", "es"}) {
        const PageTexts &texts = TextsFor(QString::fromLatin1(language));
        HomePages.insert(QString::fromLatin1(texts.Code), Pages::Home(texts).toUtf8());
    }
}

bool Site::ServeFiles(const QString &folder)
{
    const QFileInfo info(folder);
    if (!info.isDir())
        return false;
    FilesFolder = info.canonicalFilePath();
    return true;
}

bool Site::UsesDatabase(const HttpRequest &request)
{
    const QByteArray &path = request.Path;
    return path == "/submit.php" || path == "/ranking.php" || path == "/repository.php"
        || path.startsWith("/repository/") || path == "/health";
}

qint64 Site::BodyLimit(const HttpRequest &request) const
{
    if (request.Method == "POST" && request.Path == "/repository.php")
        return static_cast<qint64>(Settings.UploadKiB) * 1024 + FormOverhead;
    return 0;
}

const QList<QPair<QByteArray, QByteArray>> &Site::SafetyHeaders()
{
    static const QList<QPair<QByteArray, QByteArray>> headers{
        {"X-Content-Type-Options", "nosniff"},
        {"Content-Security-Policy",
         "default-src 'none'; style-src 'self'; img-src 'self'; form-action 'self'; base-uri 'none'; "
         "frame-ancestors 'none'"},
        {"X-Frame-Options", "DENY"},
        {"Referrer-Policy", "same-origin"},
    };
    return headers;
}

HttpResponse Site::ErrorPage(const HttpRequest &request, int status)
{
    return WithSafetyHeaders(Error(request, status));
}

HttpResponse Site::WithSafetyHeaders(HttpResponse response)
{
    response.Headers = SafetyHeaders() + response.Headers;
    return response;
}

HttpResponse Site::Error(const HttpRequest &request, int status)
{
    const PageTexts &texts = TextsOf(request);
    const char *message = status == 404                   ? texts.NotFound
        : status == 413 || status == 414 || status == 431 ? texts.TooLarge
        : status >= 500                                   ? texts.ServerError
                                                          : texts.BadRequest;
    return Html(status, Pages::Error(texts, message));
}

HttpResponse Site::Answer(const HttpRequest &request)
{
    return WithSafetyHeaders(Route(request));
}

HttpResponse Site::Route(const HttpRequest &request)
{
    const QByteArray &path = request.Path;
    const bool get = request.Method == "GET" || request.Method == "HEAD";
    const bool post = request.Method == "POST";
    try {
        if (get && path == "/")
            return Home(request);
        if (get && path == "/submit.php")
            return Submit(request);
        if (get && path == "/ranking.php")
            return Ranking(request);
        if (get && path == "/repository.php")
            return Repository(request);
        if (post && path == "/repository.php")
            return Upload(request);
        if (get && path.startsWith("/repository/"))
            return Download(request);
        if (get && path == "/update.php")
            return Update(request);
        if (get && path == "/health")
            return Health();
        if (get && path == "/style.css") {
            HttpResponse response;
            response.ContentType = "text/css; charset=utf-8";
            response.Body = StyleSheet;
            response.Headers = {{"Cache-Control", "max-age=3600"}};
            return response;
        }
        if (get && path.startsWith("/files/") && !FilesFolder.isEmpty())
            return File(request);
        static const QList<QByteArray> known{"/",           "/submit.php", "/ranking.php", "/repository.php",
                                             "/update.php", "/health",     "/style.css"};
        if (known.contains(path))
            return Error(request, 405);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "varnel-server: %s %s: %s\n", request.Method.constData(), path.constData(), e.what());
        return Error(request, 500);
    }
    return Error(request, 404);
}

HttpResponse Site::Home(const HttpRequest &request)
{
    HttpResponse response = Html(200, QString());
    response.Body = HomePages.value(QString::fromLatin1(TextsOf(request).Code));
    return response;
}

HttpResponse Site::Submit(const HttpRequest &request)
{
    const PageTexts &texts = TextsOf(request);
    if (!Submissions.Allow(request.RemoteAddress, NowMs()))
        return Html(429, Pages::SubmitRefused(texts, texts.TooMany));
    Submission::Verdict verdict = Submission::Verdict::Malformed;
    Submission::Received received;
    if (request.Query.size() == 2 && request.Count("d") == 1 && request.Count("c") == 1)
        verdict = Submission::Check(Settings.Key, request.Value("d"), request.Value("c"), &received);
    if (verdict == Submission::Verdict::Accepted && !IsRankableName(received.Name))
        verdict = Submission::Verdict::BadName;
    if (verdict != Submission::Verdict::Accepted) {
        const int status = verdict == Submission::Verdict::BadChecksum ? 403 : 400;
        return Html(status, Pages::SubmitRefused(texts, SubmitReason(texts, verdict)));
    }
    const SubmittedPlace placed = Database.Submit(received.Name, received.Hundredths, NowMs());
    return Html(200,
                placed.Replayed
                    ? Pages::SubmitReplayed(texts, received.Name, placed.Hundredths, placed.Place, placed.Players)
                    : Pages::SubmitAccepted(texts, received.Name, received.Hundredths, placed.Place, placed.Players));
}

namespace {

// Reads the search (q) and page number of a list page; false for a request
// that gives either twice or out of bounds.
bool ListParameters(const HttpRequest &request, RankingQuery *query)
{
    const QByteArray search = request.Value("q"), pageNumber = request.Value("page");
    return request.Count("q") <= 1 && request.Count("page") <= 1
        && ReadRankingQuery(request.Count("q") ? &search : nullptr, request.Count("page") ? &pageNumber : nullptr,
                            query);
}

} // namespace

HttpResponse Site::Ranking(const HttpRequest &request)
{
    const PageTexts &texts = TextsOf(request);
    RankingQuery query;
    if (!ListParameters(request, &query))
        return Html(400, Pages::Error(texts, texts.BadRequest));
    const RankingPage page = Database.Ranking(query.Search, query.Offset(), RankingQuery::PageSize);
    return Html(200, Pages::Ranking(texts, page, query.Search, query.PageNumber, RankingQuery::PageSize));
}

QString Site::RepositoryPage(const PageTexts &texts, const QString &message, bool refused)
{
    return Pages::Repository(texts, Database.ExerciseFiles(QString(), 0, RepositoryPageSize), QString(), 1,
                             RepositoryPageSize, message, refused, Settings.UploadKiB);
}

HttpResponse Site::Repository(const HttpRequest &request)
{
    const PageTexts &texts = TextsOf(request);
    RankingQuery query;
    if (!ListParameters(request, &query))
        return Html(400, Pages::Error(texts, texts.BadRequest));
    const ExercisePage page
        = Database.ExerciseFiles(query.Search, (query.PageNumber - 1) * RepositoryPageSize, RepositoryPageSize);
    return Html(200,
                Pages::Repository(texts, page, query.Search, query.PageNumber, RepositoryPageSize, QString(), false,
                                  Settings.UploadKiB));
}

HttpResponse Site::Upload(const HttpRequest &request)
{
    const PageTexts &texts = TextsOf(request);
    const auto refuse = [&](int status, const QString &reason) {
        return Html(status, RepositoryPage(texts, PageTexts::Text(texts.UploadRefused).arg(reason), true));
    };
    if (!Uploads.Allow(request.RemoteAddress, NowMs()))
        return refuse(429, PageTexts::Text(texts.TooMany));
    const FormField *file = request.Field("file");
    if (!request.ContentType.toLower().startsWith("multipart/form-data") || !file)
        return refuse(400, PageTexts::Text(texts.UploadNoFile));
    if (file->Value.size() > static_cast<qint64>(Settings.UploadKiB) * 1024)
        return refuse(413, PageTexts::Text(texts.UploadTooLarge).arg(Settings.UploadKiB));
    ExerciseEntry entry;
    const ExerciseUpload::Verdict verdict = ExerciseUpload::Check(file->Value, &entry);
    if (verdict != ExerciseUpload::Verdict::Accepted)
        return refuse(422, PageTexts::Text(UploadReason(texts, verdict)));
    const StoredUpload stored
        = Database.AddExerciseFile(entry, file->Value, request.RemoteAddress, NowMs(),
                                   {Settings.UploadsPerAddressPerDay, qint64(Settings.RepositoryMiB) * 1024 * 1024});
    switch (stored.Result) {
    case StoredUpload::AddressFull:
        return refuse(429, PageTexts::Text(texts.UploadAddressFull));
    case StoredUpload::RepositoryFull:
        return refuse(507, PageTexts::Text(texts.UploadRepositoryFull));
    case StoredUpload::Duplicate:
        return Html(200, RepositoryPage(texts, PageTexts::Text(texts.UploadDuplicate).arg(entry.Headline), false));
    case StoredUpload::Stored:
        break;
    }
    return Html(200, RepositoryPage(texts, PageTexts::Text(texts.Uploaded).arg(entry.Headline), false));
}

HttpResponse Site::Download(const HttpRequest &request)
{
    static const QRegularExpression form(QStringLiteral("^/repository/([0-9]{1,15})\\.vnx$"));
    const QRegularExpressionMatch match = form.match(QString::fromLatin1(request.Path));
    if (!match.hasMatch())
        return Error(request, 404);
    const QString id = match.captured(1);
    const std::optional<QByteArray> bytes = Database.ExerciseFileBytes(id.toLongLong());
    if (!bytes)
        return Error(request, 404);
    HttpResponse response;
    response.ContentType = "application/octet-stream";
    response.Body = *bytes;
    response.Headers = {{"Content-Disposition", "attachment; filename=\"" + id.toLatin1() + ".vnx\""}};
    return response;
}

HttpResponse Site::Update(const HttpRequest &request)
{
    const PageTexts &texts = TextsOf(request);
    const QString asked = QString::fromUtf8(request.Value("ver")).left(MaxSearchLength);
    static const QRegularExpression versionForm(QStringLiteral("^[0-9]{1,5}(\\.[0-9]{1,5}){0,3}$"));
    const bool readable = request.Count("ver") == 1 && versionForm.match(asked).hasMatch();
    bool newer = false;
    if (readable) {
        // Compared at the precision asked: "1.3" is up to date with 1.3.0.3.
        const QVersionNumber have = QVersionNumber::fromString(asked);
        const QList<int> newest = QVersionNumber::fromString(Settings.NewestVersion).segments();
        newer = QVersionNumber(newest.mid(0, have.segmentCount())) > have;
    }
    return Html(readable ? 200 : 400,
                Pages::Update(texts, asked, readable, newer, Settings.NewestVersion, Settings.DownloadAddress));
}

HttpResponse Site::File(const HttpRequest &request)
{
    // Every part of the name is an ordinary one: no "..", ".", empty part or
    // byte that the file system reads otherwise.
    const QByteArray name = request.Path.mid(static_cast<qsizetype>(qstrlen("/files/")));
    for (const QByteArray &part : name.split('/')) {
        if (part.isEmpty() || part == "." || part == ".." || part.contains('\0') || part.contains('\\'))
            return Error(request, 404);
    }
    const QString path = FilesFolder + u'/' + QString::fromUtf8(name);
    const QFileInfo info(path);
    if (!info.isFile() || !info.canonicalFilePath().startsWith(FilesFolder + u'/'))
        return Error(request, 404);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Error(request, 404);
    HttpResponse response;
    response.ContentType = ContentTypeOf(path);
    response.Body = file.readAll();
    return response;
}

HttpResponse Site::Health()
{
    HttpResponse response;
    response.ContentType = "text/plain; charset=utf-8";
    response.Headers = {{"Cache-Control", "no-store"}};
    try {
        Database.Ranking(QString(), 0, 1);
        response.Body = "ok\n";
    } catch (const DatabaseError &) {
        response.Status = 503;
        response.Body = "database unavailable\n";
    }
    return response;
}
