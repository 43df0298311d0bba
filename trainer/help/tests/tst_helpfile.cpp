#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHelpEngineCore>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <memory>

// The help file as built (HELP_FILE, beside the program) and its sources
// (HELP_SOURCES: the topics, the style sheet and the help project mox.qhp).
namespace {

const QString HelpNamespace = QStringLiteral("org.varnel.mox");
const QStringList Languages = {QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("fr"), QStringLiteral("es")};

// What the help project declares: the file list and, per top-level section of
// the contents, its ref and the refs below it.
struct HelpProject
{
    QString Namespace;
    QString VirtualFolder;
    QStringList Files;
    QStringList TopRefs;
    QMap<QString, QStringList> RefsBelow;
};

HelpProject ReadProject(const QString &path)
{
    HelpProject project;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return project;
    QXmlStreamReader xml(&file);
    int sectionDepth = 0;
    QString top;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == u"namespace")
                project.Namespace = xml.readElementText();
            else if (xml.name() == u"virtualFolder")
                project.VirtualFolder = xml.readElementText();
            else if (xml.name() == u"file")
                project.Files << xml.readElementText();
            else if (xml.name() == u"section") {
                const QString ref = xml.attributes().value(QLatin1String("ref")).toString();
                if (++sectionDepth == 1) {
                    top = ref;
                    project.TopRefs << ref;
                } else {
                    project.RefsBelow[top] << ref;
                }
            }
        } else if (xml.isEndElement() && xml.name() == u"section") {
            --sectionDepth;
        }
    }
    if (xml.hasError())
        qWarning() << path << xml.errorString();
    return project;
}

// Every href and src value of an HTML text, in order.
QStringList LinkTargets(const QString &html)
{
    static const QRegularExpression attribute(QStringLiteral(R"re((?:href|src)\s*=\s*(?:"([^"]*)"|'([^']*)'))re"),
                                              QRegularExpression::CaseInsensitiveOption);
    QStringList targets;
    for (const QRegularExpressionMatch &match : attribute.globalMatch(html))
        targets << (match.capturedStart(1) >= 0 ? match.captured(1) : match.captured(2));
    return targets;
}

bool HasAnchor(const QString &html, const QString &anchor)
{
    const QRegularExpression id(
        QStringLiteral(R"re((?:id|name)\s*=\s*["']%1["'])re").arg(QRegularExpression::escape(anchor)));
    return id.match(html).hasMatch();
}

} // namespace

class HelpFileTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void opensWithNamespace();
    void holdsEveryProjectFile();
    void startTopics_data();
    void startTopics();
    void linksResolveInsideTheHelpFile();
    void contentsPerLanguage();
    void projectListsEverySource();

private:
    QTemporaryDir CollectionDir;
    std::unique_ptr<QHelpEngineCore> Engine;
    HelpProject Project;
    // Every file the help file holds, by its path inside the virtual folder.
    QMap<QString, QByteArray> Contents;

    QUrl TopicUrl(const QString &path) const
    {
        return QUrl(QStringLiteral("qthelp://%1/%2/%3").arg(HelpNamespace, Project.VirtualFolder, path));
    }
};

void HelpFileTest::initTestCase()
{
    QVERIFY2(QFileInfo::exists(QStringLiteral(HELP_FILE)), HELP_FILE);
    QVERIFY(CollectionDir.isValid());
    Project = ReadProject(QStringLiteral(HELP_SOURCES "/mox.qhp"));
    QVERIFY(!Project.Files.isEmpty());

    Engine = std::make_unique<QHelpEngineCore>(CollectionDir.filePath(QStringLiteral("test.qhc")));
    // Read-only by default, the engine would not register anything.
    Engine->setReadOnly(false);
    QVERIFY2(Engine->setupData(), qPrintable(Engine->error()));
    QVERIFY2(Engine->registerDocumentation(QStringLiteral(HELP_FILE)), qPrintable(Engine->error()));

    const QList<QUrl> files = Engine->files(HelpNamespace, QString());
    for (const QUrl &url : files) {
        const QString prefix = QLatin1Char('/') + Project.VirtualFolder + QLatin1Char('/');
        QVERIFY2(url.path().startsWith(prefix), qPrintable(url.toString()));
        Contents.insert(url.path().mid(prefix.size()), Engine->fileData(url));
    }
}

void HelpFileTest::opensWithNamespace()
{
    QCOMPARE(QHelpEngineCore::namespaceName(QStringLiteral(HELP_FILE)), HelpNamespace);
    QCOMPARE(Project.Namespace, HelpNamespace);
    QVERIFY(Engine->registeredDocumentations().contains(HelpNamespace));
}

void HelpFileTest::holdsEveryProjectFile()
{
    QStringList held = Contents.keys();
    QStringList listed = Project.Files;
    held.sort();
    listed.sort();
    QCOMPARE(held, listed);
    for (auto it = Contents.cbegin(); it != Contents.cend(); ++it)
        QVERIFY2(!it.value().isEmpty(), qPrintable(it.key()));
}

void HelpFileTest::startTopics_data()
{
    QTest::addColumn<QString>("language");
    for (const QString &language : Languages)
        QTest::newRow(qPrintable(language)) << language;
}

// The Help menu opens LANG_start.html for the language in use.
void HelpFileTest::startTopics()
{
    QFETCH(QString, language);
    const QString html = QString::fromUtf8(Engine->fileData(TopicUrl(language + QStringLiteral("_start.html"))));
    QVERIFY2(!html.isEmpty(), qPrintable(language));
    QVERIFY(html.contains(QStringLiteral("<html lang=\"%1\"").arg(language)));
    QVERIFY(html.contains(QStringLiteral("<title>")));
}

// Every link of every topic leads to a file in the help file (and, with a
// fragment, to an anchor in it); a topic links only to topics of its own
// language, and nothing leaves the help file.
void HelpFileTest::linksResolveInsideTheHelpFile()
{
    int topics = 0;
    for (auto it = Contents.cbegin(); it != Contents.cend(); ++it) {
        if (!it.key().endsWith(QLatin1String(".html")))
            continue;
        ++topics;
        const QString html = QString::fromUtf8(it.value());
        const QString language = it.key().section(QLatin1Char('_'), 0, 0);
        QVERIFY2(html.contains(QStringLiteral("<html lang=\"%1\"").arg(language)), qPrintable(it.key()));
        // Qt's text browser reads a linked style sheet only when its type is given.
        QVERIFY2(html.contains(QStringLiteral(R"(<link rel="stylesheet" type="text/css" href="help.css">)")),
                 qPrintable(it.key()));
        const QUrl base = TopicUrl(it.key());
        for (const QString &target : LinkTargets(html)) {
            const QString where = it.key() + QStringLiteral(": ") + target;
            QVERIFY2(!target.isEmpty(), qPrintable(where));
            const QUrl url = base.resolved(QUrl(target));
            QVERIFY2(url.scheme() == u"qthelp" && url.host() == HelpNamespace, qPrintable(where));
            const QString path = url.path().section(QLatin1Char('/'), 2);
            QVERIFY2(Contents.contains(path), qPrintable(where));
            if (path.endsWith(QLatin1String(".html")))
                QVERIFY2(path.startsWith(language + QLatin1Char('_')), qPrintable(where));
            if (url.hasFragment())
                QVERIFY2(HasAnchor(QString::fromUtf8(Contents.value(path)), url.fragment()), qPrintable(where));
        }
    }
    QVERIFY(topics > 0);
}

// One contents per language, headed by its start topic and holding every
// topic of that language.
void HelpFileTest::contentsPerLanguage()
{
    QStringList expectedTops;
    for (const QString &language : Languages)
        expectedTops << language + QStringLiteral("_start.html");
    QCOMPARE(Project.TopRefs, expectedTops);

    for (const QString &language : Languages) {
        const QString prefix = language + QLatin1Char('_');
        QStringList inContents = Project.RefsBelow.value(prefix + QStringLiteral("start.html"));
        for (const QString &ref : inContents)
            QVERIFY2(ref.startsWith(prefix) && Project.Files.contains(ref), qPrintable(ref));
        inContents << prefix + QStringLiteral("start.html");
        QStringList topics;
        for (const QString &file : Project.Files) {
            if (file.startsWith(prefix) && file.endsWith(QLatin1String(".html")))
                topics << file;
        }
        inContents.sort();
        topics.sort();
        QCOMPARE(inContents, topics);
    }
}

// The project and the source folder agree: every listed file exists, and every
// topic, style sheet and picture there is listed.
void HelpFileTest::projectListsEverySource()
{
    const QDir sources(QStringLiteral(HELP_SOURCES));
    for (const QString &file : Project.Files)
        QVERIFY2(sources.exists(file), qPrintable(file));
    const QStringList present
        = sources.entryList({QStringLiteral("*.html"), QStringLiteral("*.css"), QStringLiteral("*.png")}, QDir::Files);
    QVERIFY(!present.isEmpty());
    for (const QString &file : present)
        QVERIFY2(Project.Files.contains(file), qPrintable(file));
    QCOMPARE(QSet<QString>(Project.Files.cbegin(), Project.Files.cend()).size(), Project.Files.size());
}

QTEST_GUILESS_MAIN(HelpFileTest)
#include "tst_helpfile.moc"
