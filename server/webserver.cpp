#include "webserver.h"

#include "exerciseupload.h"
#include "pages.h"
#include "rankingquery.h"
#include "ratelimit.h"
#include "serverdatabase.h"

#include <httplib.h>

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QVersionNumber>

#include <cstdio>

namespace {

constexpr int RepositoryPageSize = 50;
constexpr int MaxSearchLength = 100;

const PageTexts &TextsOf(const httplib::Request &request)
{
    return TextsFor(QString::fromLatin1(request.get_header_value("Accept-Language")));
}

void SendHtml(httplib::Response &response, int status, const QString &html)
{
    response.status = status;
    response.set_header("Cache-Control", "no-store");
    response.set_header("Vary", "Accept-Language");
    response.set_content(html.toStdString(), "text/html; charset=utf-8");
}

qint64 NowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// The one value of parameter key; false when it is missing or given twice.
bool SingleParameter(const httplib::Request &request, const char *key, QByteArray *value)
{
    if (request.get_param_value_count(key) != 1)
        return false;
    const std::string text = request.get_param_value(key);
    *value = QByteArray(text.data(), static_cast<qsizetype>(text.size()));
    return true;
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

} // namespace

struct WebServer::Private
{
    ServerDatabase &Database;
    ServerSettings Settings;
    RateLimit Submissions;
    RateLimit Uploads;
    httplib::Server Http;
    QByteArray StyleSheet;

    Private(ServerDatabase &database, const ServerSettings &settings)
        : Database(database)
        , Settings(settings)
        , Submissions(settings.SubmissionsPerMinute)
        , Uploads(settings.UploadsPerMinute)
    {
    }

    void Home(const httplib::Request &request, httplib::Response &response)
    {
        SendHtml(response, 200, Pages::Home(TextsOf(request)));
    }

    void Submit(const httplib::Request &request, httplib::Response &response)
    {
        const PageTexts &texts = TextsOf(request);
        if (!Submissions.Allow(QString::fromStdString(request.remote_addr), NowMs())) {
            SendHtml(response, 429, Pages::SubmitRefused(texts, texts.TooMany));
            return;
        }
        QByteArray data, checksum;
        Submission::Verdict verdict = Submission::Verdict::Malformed;
        Submission::Received received;
        if (request.params.size() == 2 && SingleParameter(request, "d", &data)
            && SingleParameter(request, "c", &checksum))
            verdict = Submission::Check(Settings.Key, data, checksum, &received);
        if (verdict == Submission::Verdict::Accepted && !IsRankableName(received.Name))
            verdict = Submission::Verdict::BadName;
        if (verdict != Submission::Verdict::Accepted) {
            const int status = verdict == Submission::Verdict::BadChecksum ? 403 : 400;
            SendHtml(response, status, Pages::SubmitRefused(texts, SubmitReason(texts, verdict)));
            return;
        }
        const SubmittedPlace placed = Database.Submit(received.Name, received.Hundredths, NowMs());
        SendHtml(response, 200,
                 placed.Replayed
                     ? Pages::SubmitReplayed(texts, received.Name, placed.Hundredths, placed.Place, placed.Players)
                     : Pages::SubmitAccepted(texts, received.Name, received.Hundredths, placed.Place, placed.Players));
    }

    // Reads the search (q) and page number of a list page; false for a
    // request that gives either twice or out of bounds.
    static bool ListParameters(const httplib::Request &request, RankingQuery *query)
    {
        QByteArray search, pageNumber;
        const bool searched = request.has_param("q");
        const bool paged = request.has_param("page");
        return request.get_param_value_count("q") <= 1 && request.get_param_value_count("page") <= 1
            && (!searched || SingleParameter(request, "q", &search))
            && (!paged || SingleParameter(request, "page", &pageNumber))
            && ReadRankingQuery(searched ? &search : nullptr, paged ? &pageNumber : nullptr, query);
    }

    void Ranking(const httplib::Request &request, httplib::Response &response)
    {
        const PageTexts &texts = TextsOf(request);
        RankingQuery query;
        if (!ListParameters(request, &query)) {
            SendHtml(response, 400, Pages::Error(texts, texts.BadRequest));
            return;
        }
        const RankingPage page = Database.Ranking(query.Search, query.Offset(), RankingQuery::PageSize);
        SendHtml(response, 200, Pages::Ranking(texts, page, query.Search, query.PageNumber, RankingQuery::PageSize));
    }

    // The first page of the repository's list with message above it.
    QString RepositoryPage(const PageTexts &texts, const QString &message, bool refused)
    {
        return Pages::Repository(texts, Database.ExerciseFiles(QString(), 0, RepositoryPageSize), QString(), 1,
                                 RepositoryPageSize, message, refused, Settings.UploadKiB);
    }

    void Repository(const httplib::Request &request, httplib::Response &response)
    {
        const PageTexts &texts = TextsOf(request);
        RankingQuery query;
        if (!ListParameters(request, &query)) {
            SendHtml(response, 400, Pages::Error(texts, texts.BadRequest));
            return;
        }
        const ExercisePage page
            = Database.ExerciseFiles(query.Search, (query.PageNumber - 1) * RepositoryPageSize, RepositoryPageSize);
        SendHtml(response, 200,
                 Pages::Repository(texts, page, query.Search, query.PageNumber, RepositoryPageSize, QString(), false,
                                   Settings.UploadKiB));
    }

    void Upload(const httplib::Request &request, httplib::Response &response)
    {
        const PageTexts &texts = TextsOf(request);
        const auto refuse = [&](int status, const QString &reason) {
            SendHtml(response, status, RepositoryPage(texts, PageTexts::Text(texts.UploadRefused).arg(reason), true));
        };
        if (!Uploads.Allow(QString::fromStdString(request.remote_addr), NowMs())) {
            refuse(429, PageTexts::Text(texts.TooMany));
            return;
        }
        if (!request.is_multipart_form_data() || !request.has_file("file")) {
            refuse(400, PageTexts::Text(texts.UploadNoFile));
            return;
        }
        const std::string &content = request.get_file_value("file").content;
        if (content.size() > static_cast<size_t>(Settings.UploadKiB) * 1024) {
            refuse(413, PageTexts::Text(texts.UploadTooLarge).arg(Settings.UploadKiB));
            return;
        }
        const QByteArray bytes(content.data(), static_cast<qsizetype>(content.size()));
        ExerciseEntry entry;
        const ExerciseUpload::Verdict verdict = ExerciseUpload::Check(bytes, &entry);
        if (verdict != ExerciseUpload::Verdict::Accepted) {
            refuse(422, PageTexts::Text(UploadReason(texts, verdict)));
            return;
        }
        const StoredUpload stored = Database.AddExerciseFile(
            entry, bytes, QString::fromStdString(request.remote_addr), NowMs(),
            {Settings.UploadsPerAddressPerDay, qint64(Settings.RepositoryMiB) * 1024 * 1024});
        switch (stored.Result) {
        case StoredUpload::AddressFull:
            refuse(429, PageTexts::Text(texts.UploadAddressFull));
            return;
        case StoredUpload::RepositoryFull:
            refuse(507, PageTexts::Text(texts.UploadRepositoryFull));
            return;
        case StoredUpload::Duplicate:
            SendHtml(response, 200,
                     RepositoryPage(texts, PageTexts::Text(texts.UploadDuplicate).arg(entry.Headline), false));
            return;
        case StoredUpload::Stored:
            break;
        }
        SendHtml(response, 200, RepositoryPage(texts, PageTexts::Text(texts.Uploaded).arg(entry.Headline), false));
    }

    void Download(const httplib::Request &request, httplib::Response &response)
    {
        const std::string id = request.matches[1];
        const std::optional<QByteArray> bytes = Database.ExerciseFileBytes(QByteArray::fromStdString(id).toLongLong());
        if (!bytes) {
            SendHtml(response, 404, Pages::Error(TextsOf(request), TextsOf(request).NotFound));
            return;
        }
        response.set_header("Content-Disposition", "attachment; filename=\"" + id + ".vnx\"");
        response.set_content(bytes->toStdString(), "application/octet-stream");
    }

    void Update(const httplib::Request &request, httplib::Response &response)
    {
        const PageTexts &texts = TextsOf(request);
        const QString asked = QString::fromUtf8(request.get_param_value("ver")).left(MaxSearchLength);
        static const QRegularExpression versionForm(QStringLiteral("^[0-9]{1,5}(\\.[0-9]{1,5}){0,3}$"));
        const bool readable = request.get_param_value_count("ver") == 1 && versionForm.match(asked).hasMatch();
        bool newer = false;
        if (readable) {
            // Compared at the precision asked: "1.3" is up to date with 1.3.0.3.
            const QVersionNumber have = QVersionNumber::fromString(asked);
            const QList<int> newest = QVersionNumber::fromString(Settings.NewestVersion).segments();
            newer = QVersionNumber(newest.mid(0, have.segmentCount())) > have;
        }
        SendHtml(response, readable ? 200 : 400,
                 Pages::Update(texts, asked, readable, newer, Settings.NewestVersion, Settings.DownloadAddress));
    }

    void Routes()
    {
        const auto handler = [this](void (Private::*page)(const httplib::Request &, httplib::Response &)) {
            return [this, page](const httplib::Request &request, httplib::Response &response) {
                (this->*page)(request, response);
            };
        };
        Http.Get("/", handler(&Private::Home));
        Http.Get("/submit.php", handler(&Private::Submit));
        Http.Get("/ranking.php", handler(&Private::Ranking));
        Http.Get("/repository.php", handler(&Private::Repository));
        Http.Post("/repository.php", handler(&Private::Upload));
        Http.Get(R"(/repository/([0-9]{1,15})\.vnx)", handler(&Private::Download));
        Http.Get("/update.php", handler(&Private::Update));
        Http.Get("/style.css", [this](const httplib::Request &, httplib::Response &response) {
            response.set_header("Cache-Control", "max-age=3600");
            response.set_content(StyleSheet.toStdString(), "text/css; charset=utf-8");
        });

        // Statuses that httplib sets itself (404, 400, 413, 414) get a page
        // too; a page that a handler made is left as it is.
        Http.set_error_handler(
            httplib::Server::HandlerWithResponse([](const httplib::Request &request, httplib::Response &response) {
                if (!response.body.empty())
                    return httplib::Server::HandlerResponse::Unhandled;
                const PageTexts &texts = TextsOf(request);
                const char *message = response.status == 404           ? texts.NotFound
                    : response.status == 413 || response.status == 414 ? texts.TooLarge
                    : response.status >= 500                           ? texts.ServerError
                                                                       : texts.BadRequest;
                SendHtml(response, response.status, Pages::Error(texts, message));
                return httplib::Server::HandlerResponse::Handled;
            }));
        Http.set_exception_handler(
            [](const httplib::Request &request, httplib::Response &response, std::exception_ptr error) {
                try {
                    std::rethrow_exception(error);
                } catch (const std::exception &e) {
                    std::fprintf(stderr, "varnel-server: %s %s: %s\n", request.method.c_str(), request.path.c_str(),
                                 e.what());
                } catch (...) {
                    std::fprintf(stderr, "varnel-server: %s %s: unknown error\n", request.method.c_str(),
                                 request.path.c_str());
                }
                SendHtml(response, 500, Pages::Error(TextsOf(request), TextsOf(request).ServerError));
            });
    }
};

WebServer::WebServer(ServerDatabase &database, const ServerSettings &settings)
    : d(std::make_unique<Private>(database, settings))
{
    Q_INIT_RESOURCE(server);
    QFile styleSheet(QStringLiteral(":/server/style.css"));
    if (styleSheet.open(QIODevice::ReadOnly))
        d->StyleSheet = styleSheet.readAll();
    // Enough threads that a few slow clients leave the others served; each
    // slow one is dropped after the read timeout.
    d->Http.new_task_queue = [] { return new httplib::ThreadPool(32); };
    d->Http.set_read_timeout(5, 0);
    d->Http.set_write_timeout(5, 0);
    d->Http.set_keep_alive_timeout(5);
    d->Http.set_keep_alive_max_count(100);
    // The upload limit and room for the form around the file.
    d->Http.set_payload_max_length(static_cast<size_t>(settings.UploadKiB) * 1024 + 16 * 1024);
    d->Routes();
}

WebServer::~WebServer() = default;

bool WebServer::ServeFiles(const QString &folder)
{
    return d->Http.set_mount_point("/files", folder.toStdString());
}

int WebServer::Bind(const QString &host, int port)
{
    const std::string address = host.toStdString();
    if (port == 0)
        return d->Http.bind_to_any_port(address);
    return d->Http.bind_to_port(address, port) ? port : -1;
}

bool WebServer::Run()
{
    return d->Http.listen_after_bind();
}

void WebServer::Stop()
{
    d->Http.stop();
}
