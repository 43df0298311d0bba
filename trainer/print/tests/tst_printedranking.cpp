#include "inifile.h"
#include "language.h"
#include "otheruser.h"
#include "printedranking.h"
#include "rankingprinter.h"
#include "registry.h"
#include "resultsstore.h"
#include "testexercises.h"

#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <memory>

using namespace PrintedRanking;

namespace {

// Whole numbers that make every position easy to work out: 7 pixels per
// character, lines twice the point size high (one more when bold).
class FakeMeasure : public TextMeasure
{
public:
    int Width(const QString &text, const FontStyle &) const override { return 7 * static_cast<int>(text.size()); }
    int Height(const QString &, const FontStyle &font) const override { return 2 * font.Points + (font.Bold ? 1 : 0); }
};

// With FakeMeasure: M = 42, W = 105; the title is 45 high, a text line 20, a
// heading's space 37. A player's table reaches 323 below its heading's top and
// the next player starts 345 below it.
constexpr int M = 42;
constexpr int W = 105;
constexpr int TallPage = 100000;
constexpr int WidePage = 100000;

QStringList Names(int count)
{
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names << QStringLiteral("Player%1").arg(i);
    return names;
}

// The texts on one line of a page, left to right.
QStringList LineAt(const Layout &layout, int page, int top)
{
    QList<PlacedText> line;
    for (const PlacedText &text : layout.Texts) {
        if (text.Page == page && text.Top == top)
            line << text;
    }
    std::sort(line.begin(), line.end(), [](const PlacedText &a, const PlacedText &b) { return a.X < b.X; });
    QStringList texts;
    for (const PlacedText &text : line)
        texts << text.Text;
    return texts;
}

const PlacedText *Find(const Layout &layout, const QString &start)
{
    for (const PlacedText &text : layout.Texts) {
        if (text.Text.startsWith(start))
            return &text;
    }
    return nullptr;
}

struct Word
{
    QString Text;
    double XMin, YMin, XMax, YMax;
};

struct PdfPage
{
    double Width = 0, Height = 0;
    QList<Word> Words;
    QStringList Texts() const
    {
        QStringList texts;
        for (const Word &word : Words)
            texts << word.Text;
        return texts;
    }
    // The words line by line, top to bottom, each line left to right.
    QList<QStringList> Lines() const
    {
        QList<Word> sorted = Words;
        std::sort(sorted.begin(), sorted.end(), [](const Word &a, const Word &b) {
            return qAbs(a.YMin - b.YMin) < 0.5 ? a.XMin < b.XMin : a.YMin < b.YMin;
        });
        QList<QStringList> lines;
        double top = -1000;
        for (const Word &word : sorted) {
            if (qAbs(word.YMin - top) >= 0.5)
                lines.append(QStringList());
            top = word.YMin;
            lines.last() << word.Text;
        }
        return lines;
    }
};

// The words of a PDF with their boxes in points, page by page, as poppler reads them.
QList<PdfPage> ReadPdf(const QString &path)
{
    QList<PdfPage> pages;
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) {
        qWarning("pdftotext is missing: install poppler-utils");
        return pages;
    }
    QProcess process;
    process.start(tool, {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        return pages;
    QXmlStreamReader xml(process.readAllStandardOutput());
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto attributes = xml.attributes();
        auto number = [&](const char *name) { return attributes.value(QLatin1String(name)).toDouble(); };
        if (xml.name() == QLatin1String("page")) {
            pages.append({number("width"), number("height"), {}});
        } else if (xml.name() == QLatin1String("word") && !pages.isEmpty()) {
            const double xMin = number("xMin"), yMin = number("yMin"), xMax = number("xMax"), yMax = number("yMax");
            pages.last().Words.append({xml.readElementText(), xMin, yMin, xMax, yMax});
        }
    }
    return pages;
}

QByteArray Bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Paper and resolution a user may choose in the print dialog.
struct Paper
{
    QPageSize::PageSizeId Size = QPageSize::A4;
    int Dpi = 1200;
    QPageLayout::Orientation Orientation = QPageLayout::Portrait;
};

// A print dialog stand-in that chooses PDF output into path.
std::function<bool(QPrinter &)> PdfTo(const QString &path, const Paper &paper = {})
{
    return [path, paper](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(paper.Size));
        printer.setPageOrientation(paper.Orientation);
        printer.setResolution(paper.Dpi);
        return true;
    };
}

} // namespace

class TestPrintedRanking : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // The layout, measured by FakeMeasure.
    void placesTitleDateHeadersAndRows();
    void rowsAndScore_data();
    void rowsAndScore();
    void loadedIdentifierThatIsNoKeyAsItStands();
    void pageBreaks_data();
    void pageBreaks();

    // Printed to PDF and read back.
    void printsWhereTheLayoutPlaces();
    void translatedWithCommaLocale();
    void numbersFollowTheLanguage_data();
    void numbersFollowTheLanguage();
    void noPlayersPrintTitleAndDate();
    void columnsFitThePaper_data();
    void columnsFitThePaper();
    void longListStaysAboveTheBottomMargin_data();
    void longListStaysAboveTheBottomMargin();

    // The print flow.
    void proposesTheTitleAsPdfFile_data();
    void proposesTheTitleAsPdfFile();
    void cancelSavesAndPrintsNothing();
    void failedJobIsReportedWithItsFile();
    void failedSaveStopsBeforePrinting();
    void pdfFollowsNoLinkOfAnotherUser();

private:
    void SetResults(const QString &player, const QString &exercise, int c, int p);
    Layout FakeLayout(const QStringList &players, int pageHeight = TallPage) const;
    // Prints players through the flow, to a PDF in the temporary folder, and reads it back.
    QList<PdfPage> PrintToPdf(const QStringList &players, const Paper &paper = {});

    FakeExercise *Loaded = nullptr;
    std::unique_ptr<QTemporaryDir> Dir;
    std::unique_ptr<IniFile> File;
    Language Texts; // without a file every text is its key
    const QDate Day{2026, 3, 7};
};

void TestPrintedRanking::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Loaded = RegisterTestExercises();
    QCOMPARE(ExerciseCount(), 12);
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
             "pdftotext is missing: install poppler-utils");
}

void TestPrintedRanking::init()
{
    Loaded->SetName(QStringLiteral("Openings"));
    Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(Dir->isValid());
    File = std::make_unique<IniFile>(Dir->filePath("mox.plr"));
}

void TestPrintedRanking::cleanup()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Texts.Close();
    File.reset();
    Dir.reset();
}

void TestPrintedRanking::SetResults(const QString &player, const QString &exercise, int c, int p)
{
    File->WriteInteger(player, exercise + "_c", c);
    File->WriteInteger(player, exercise + "_p", p);
}

Layout TestPrintedRanking::FakeLayout(const QStringList &players, int pageHeight) const
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    return ComputeLayout(*File, players, Texts, Day, FakeMeasure(), pageHeight, WidePage, english);
}

QList<PdfPage> TestPrintedRanking::PrintToPdf(const QStringList &players, const Paper &paper)
{
    const QString pdf = Dir->filePath("ranking.pdf");
    RankingPrinter::Interaction interaction;
    interaction.ChoosePrinter = PdfTo(pdf, paper);
    interaction.ShowPrintError = [](const QString &message) { QFAIL(qPrintable(message)); };
    if (!RankingPrinter::PrintOfflineRanking(nullptr, *File, players, Texts, {}, interaction))
        return {};
    return ReadPdf(pdf);
}

void TestPrintedRanking::placesTitleDateHeadersAndRows()
{
    const Layout layout = FakeLayout(Names(3));
    QCOMPARE(layout.Margin, M);
    QCOMPARE(layout.ColumnPitch, W);

    const PlacedText &title = layout.Texts.at(0);
    QCOMPARE(title.Text, QStringLiteral("Varnel Offline Ranking"));
    QCOMPARE(QPoint(title.X, title.Top), QPoint(M, M));
    QCOMPARE(title.Font, TitleFont);
    const PlacedText &date = layout.Texts.at(1);
    QCOMPARE(date.Text, QStringLiteral("3/7/26"));
    QCOMPARE(QPoint(date.X, date.Top), QPoint(M, M + 45 + 2));
    QCOMPARE(date.Font, TextFont);

    // The first heading 20 below the date, its column headers below the
    // space of an 18-point name, the rows one line apart.
    const PlacedText *heading = Find(layout, "Player1 (");
    QVERIFY(heading);
    QCOMPARE(QPoint(heading->X, heading->Top), QPoint(M, 129));
    QCOMPARE(heading->Font, HeadingFont);
    QCOMPARE(LineAt(layout, 0, 129 + 39),
             QStringList({"Exercise", "Answers", "Points", "Average", "Factor", "Bonus", "Score"}));
    QCOMPARE(LineAt(layout, 0, 190).first(), QStringLiteral("Exercise#1"));
    QCOMPARE(LineAt(layout, 0, 190 + 11 * 22).first(), QStringLiteral("Openings"));
    for (const PlacedText &text : layout.Texts) {
        if (text.Top == 190)
            QCOMPARE((text.X - M) % W, 0);
    }
    QCOMPARE(Find(layout, "Player2 (")->Top, 129 + 345);
    // The third player heads the second page, at the top margin.
    QCOMPARE(Find(layout, "Player3 (")->Page, 1);
    QCOMPARE(Find(layout, "Player3 (")->Top, M);
    QCOMPARE(LineAt(layout, 1, M + 39).size(), 7);
}

void TestPrintedRanking::rowsAndScore_data()
{
    QTest::addColumn<QString>("exercise");
    QTest::addColumn<QString>("answers");
    QTest::addColumn<QString>("points");
    QTest::addColumn<QStringList>("row");
    QTest::addColumn<QString>("heading");

    QTest::newRow("no answers") << "Exercise#4"
                                << ""
                                << "" << QStringList{"Exercise#4", "0", "0", "0", "1.5", "0", "0"} << "Anna (Score 0)";
    QTest::newRow("whole identifier") << "Exercise#1"
                                      << "3"
                                      << "30" << QStringList{"Exercise#1", "3", "30", "10", "1", "0.2", "12"}
                                      << "Anna (Score 12)";
    QTest::newRow("negative, rounded") << "Exercise#11"
                                       << "2"
                                       << "-10" << QStringList{"Exercise#11", "2", "-10", "-5", "5", "0.13", "-25.63"}
                                       << "Anna (Score -25.63)";
    // Factor 0, but the average times the bonus counts, unlike on screen.
    QTest::newRow("loaded exercise counted")
        << "Openings"
        << "9"
        << "45" << QStringList{"Openings", "9", "45", "5", "0", "0.4", "2"} << "Anna (Score 2)";
    QTest::newRow("answers not a number")
        << "Exercise#2"
        << "many"
        << "7" << QStringList{"Exercise#2", "0", "7", "0", "1", "0", "0"} << "Anna (Score 0)";
}

void TestPrintedRanking::rowsAndScore()
{
    QFETCH(QString, exercise);
    QFETCH(QString, answers);
    QFETCH(QString, points);
    QFETCH(QStringList, row);
    QFETCH(QString, heading);
    if (!answers.isEmpty()) {
        File->WriteString("Anna", exercise + "_c", answers);
        File->WriteString("Anna", exercise + "_p", points);
    }
    const Layout layout = FakeLayout({"Anna"});
    const int position = row.first() == QLatin1String("Openings") ? 11 : row.first().mid(9).toInt() - 1;
    QCOMPARE(LineAt(layout, 0, 190 + position * 22), row);
    QVERIFY(Find(layout, "Anna ("));
    QCOMPARE(Find(layout, "Anna (")->Text, heading);
}

// The printout finds the numbers where the results store put them.
void TestPrintedRanking::loadedIdentifierThatIsNoKeyAsItStands()
{
    Loaded->SetName(QStringLiteral(";Anna=x"));
    ResultsStore::SaveResults(*File, "Anna", ExerciseAt(11), {9, 45});
    const Layout layout = FakeLayout({"Anna"});
    QCOMPARE(LineAt(layout, 0, 190 + 11 * 22), (QStringList{";Anna=x", "9", "45", "5", "0", "0.4", "2"}));
}

void TestPrintedRanking::pageBreaks_data()
{
    QTest::addColumn<int>("players");
    QTest::addColumn<int>("pageHeight");
    QTest::addColumn<QList<int>>("pages");

    QTest::newRow("none") << 0 << TallPage << QList<int>{};
    QTest::newRow("two fit on the first page") << 2 << TallPage << QList<int>{0, 0};
    QTest::newRow("the third starts page 2") << 3 << TallPage << QList<int>{0, 0, 1};
    QTest::newRow("six: page 3 holds the sixth") << 6 << TallPage << QList<int>{0, 0, 1, 1, 1, 2};
    // Room for one table below the title and for two on a further page; every
    // third player still starts a page of its own.
    QTest::newRow("short pages") << 6 << 800 << QList<int>{0, 1, 2, 2, 3, 4};
    QTest::newRow("page too short for a table") << 3 << 300 << QList<int>{1, 2, 3};
}

void TestPrintedRanking::pageBreaks()
{
    QFETCH(int, players);
    QFETCH(int, pageHeight);
    QFETCH(QList<int>, pages);
    const QStringList names = Names(players);
    const Layout layout = FakeLayout(names, pageHeight);
    QList<int> found;
    for (const QString &name : names)
        found << Find(layout, name + " (")->Page;
    QCOMPARE(found, pages);
    QCOMPARE(layout.PageCount, pages.isEmpty() ? 1 : pages.last() + 1);
    if (players == 0)
        QCOMPARE(layout.Texts.size(), 2);

    // Nothing below the bottom margin, unless a page cannot hold even one table.
    if (pageHeight >= 800) {
        for (const PlacedText &text : layout.Texts)
            QVERIFY2(text.Top + FakeMeasure().Height(text.Text, text.Font) <= pageHeight - M, qPrintable(text.Text));
    }
}

void TestPrintedRanking::printsWhereTheLayoutPlaces()
{
    const QStringList players = Names(6);
    for (const QString &player : players)
        SetResults(player, "Exercise#5", 3, 24);
    SetResults("Player6", "Openings", 9, 45);
    const QList<PdfPage> pages = PrintToPdf(players);
    QCOMPARE(pages.size(), 3);

    // The same layout, measured on a printer set up as the flow's.
    QPrinter printer(QPrinter::HighResolution);
    PdfTo(Dir->filePath("unused.pdf"))(printer);
    const Layout layout = ComputeLayout(*File, players, Texts, QDate::currentDate(),
                                        RankingPrinter::DeviceTextMeasure(&printer), printer.height(), printer.width());
    QCOMPARE(layout.PageCount, 3);
    const double scale = 72.0 / printer.resolution();
    const QRectF area = printer.pageLayout().paintRect(QPageLayout::Point);

    // Every text starts where the layout puts it, its line's top within a
    // point; and nothing else is printed.
    QList<qsizetype> wordsPerPage(3, 0);
    for (const PlacedText &text : layout.Texts) {
        const QStringList words = text.Text.split(' ', Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        wordsPerPage[text.Page] += words.size();
        const QPointF at(area.left() + text.X * scale, area.top() + text.Top * scale);
        bool found = false;
        for (const Word &word : pages.at(text.Page).Words) {
            if (word.Text == words.first() && qAbs(word.XMin - at.x()) < 1.0 && qAbs(word.YMin - at.y()) < 1.0)
                found = true;
        }
        QVERIFY2(
            found,
            qPrintable(
                QStringLiteral("%1 at %2, %3 on page %4").arg(text.Text).arg(at.x()).arg(at.y()).arg(text.Page + 1)));
    }
    for (int page = 0; page < 3; ++page)
        QCOMPARE(pages.at(page).Words.size(), wordsPerPage.at(page));

    // True point sizes: a 22-point title and 10-point rows.
    const Word &title = pages.at(0).Words.first();
    QCOMPARE(title.Text, QStringLiteral("Varnel"));
    QVERIFY2(title.YMax - title.YMin > 22 && title.YMax - title.YMin < 27,
             qPrintable(QString::number(title.YMax - title.YMin)));
    const Word &row = pages.at(2).Words.last();
    QVERIFY2(row.YMax - row.YMin > 10 && row.YMax - row.YMin < 12.5, qPrintable(QString::number(row.YMax - row.YMin)));

    // The sixth player alone on page 3, the loaded exercise in its score.
    QCOMPARE(pages.at(2).Lines().first(), QStringList({"Player6", "(Score", "19.6)"}));
    QVERIFY(!pages.at(2).Texts().contains("Player5"));
    QCOMPARE(pages.at(1).Texts().count("(Score"), 3);

    QProcess info;
    info.start(QStandardPaths::findExecutable("pdfinfo"), {Dir->filePath("ranking.pdf")});
    QVERIFY(info.waitForFinished(-1));
    QVERIFY(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("Title: +Varnel\n")));
}

void TestPrintedRanking::translatedWithCommaLocale()
{
    const QLocale german(QLocale::German, QLocale::Germany);
    QLocale::setDefault(german);
    Texts.Open(QDir(SHIPPED_LANGUAGES).filePath("mox.lng.de"));
    SetResults("Anna", "Exercise#11", 2, -10);
    const QList<PdfPage> pages = PrintToPdf({"Anna"});
    QCOMPARE(pages.size(), 1);
    const QList<QStringList> lines = pages.at(0).Lines();
    QCOMPARE(lines.size(), 2 + 1 + 1 + 12);
    QCOMPARE(lines.at(0), QStringList("Varnel-Offline-Rangliste"));
    QCOMPARE(lines.at(1), QStringList(german.toString(QDate::currentDate(), QLocale::ShortFormat)));
    QCOMPARE(lines.at(2), QStringList({"Anna", "(Wertung", "-25,63)"}));
    QCOMPARE(lines.at(3), QStringList({"Übung", "Antworten", "Punkte", "Schnitt", "Faktor", "Bonus", "Wertung"}));
    QCOMPARE(lines.at(4 + 3), QStringList({"Exercise#4", "0", "0", "0", "1,5", "0", "0"}));
    QCOMPARE(lines.at(4 + 10), QStringList({"Exercise#11", "2", "-10", "-5", "5", "0,13", "-25,63"}));
}

void TestPrintedRanking::numbersFollowTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("average");
    QTest::addColumn<QString>("score");
    QTest::newRow("en") << "en"
                        << "2.5"
                        << "4.07";
    QTest::newRow("de") << "de"
                        << "2,5"
                        << "4,07";
    QTest::newRow("fr") << "fr"
                        << "2,5"
                        << "4,07";
}

// With the system's separator a point, German and French write the decimal
// comma, in the rows and in the heading.
void TestPrintedRanking::numbersFollowTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, average);
    QFETCH(QString, score);
    Texts.Open(QDir(SHIPPED_LANGUAGES).filePath("mox.lng." + language));
    SetResults("Anna", "Exercise#4", 2, 5);
    const Layout layout = FakeLayout({"Anna"}, TallPage);
    QStringList texts;
    for (const PlacedText &text : layout.Texts)
        texts << text.Text;
    QVERIFY2(texts.contains(average), qPrintable(texts.join(u' ')));
    QVERIFY2(texts.last().endsWith(QLatin1Char(' ') + score + QLatin1Char(')')), qPrintable(texts.last()));
}

void TestPrintedRanking::noPlayersPrintTitleAndDate()
{
    const QList<PdfPage> pages = PrintToPdf({});
    QCOMPARE(pages.size(), 1);
    QCOMPARE(
        pages.at(0).Texts(),
        QStringList({"Varnel", "Offline", "Ranking", QLocale().toString(QDate::currentDate(), QLocale::ShortFormat)}));
}

void TestPrintedRanking::columnsFitThePaper_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("identifier"); // of the loaded file
    const QString path = QStringLiteral("/home/anna/Documents/Varnel exercises/knight forks for beginners.vnx");
    QTest::newRow("A4") << int(QPageSize::A4) << "Openings";
    QTest::newRow("Letter") << int(QPageSize::Letter) << "Openings";
    QTest::newRow("A5") << int(QPageSize::A5) << "Openings";
    QTest::newRow("A4, a file's path") << int(QPageSize::A4) << path;
    QTest::newRow("A5, a file's path") << int(QPageSize::A5) << path;
}

void TestPrintedRanking::columnsFitThePaper()
{
    // On A5 the Score column was left out and Bonus sat at the edge; a file
    // without an Author printed its full path over Answers and Points.
    QFETCH(int, size);
    QFETCH(QString, identifier);
    Loaded->SetName(identifier);
    ResultsStore::SaveResults(*File, "Anna", ExerciseAt(11), {9, 45});
    const Paper paper{QPageSize::PageSizeId(size), 600};
    const QList<PdfPage> pages = PrintToPdf({"Anna"}, paper);
    QCOMPARE(pages.size(), 1);
    QPrinter printer(QPrinter::HighResolution);
    PdfTo(Dir->filePath("unused.pdf"), paper)(printer);
    const QRectF area = printer.pageLayout().paintRect(QPageLayout::Point);
    const double margin = RankingPrinter::DeviceTextMeasure(&printer).Width("Exerci", TextFont) * 72.0 / 600;

    const QList<QStringList> lines = pages.first().Lines();
    const QStringList headers{"Exercise", "Answers", "Points", "Average", "Factor", "Bonus", "Score"};
    QVERIFY2(lines.contains(headers), qPrintable(pages.first().Texts().join(u' ')));
    // The built-in exercises stay told apart.
    QVERIFY2(pages.first().Texts().contains("Exercise#10"), qPrintable(pages.first().Texts().join(u' ')));
    double answersLeft = 0;
    for (const Word &word : pages.first().Words) {
        QVERIFY2(word.XMax <= area.right() - margin + 0.5,
                 qPrintable(QStringLiteral("%1 reaches %2, past %3").arg(word.Text).arg(word.XMax).arg(area.right())));
        if (word.Text == u"Answers")
            answersLeft = word.XMin;
    }
    // The loaded exercise's row: its identifier within its column, then 9 and 45.
    const QStringList row = lines.at(lines.size() - 1);
    QCOMPARE(row.mid(row.size() - 6), (QStringList{"9", "45", "5", "0", "0.4", "2"}));
    const QString shown = row.mid(0, row.size() - 6).join(u' ');
    if (shown != identifier) {
        QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
        QVERIFY(identifier.startsWith(shown.chopped(1)));
    }
    double lastTop = 0;
    for (const Word &word : pages.first().Words)
        lastTop = std::max(lastTop, word.YMin);
    for (const Word &word : pages.first().Words) {
        if (qAbs(word.YMin - lastTop) < 0.5 && word.XMin < answersLeft)
            QVERIFY2(word.XMax < answersLeft, qPrintable(word.Text));
    }
}

void TestPrintedRanking::longListStaysAboveTheBottomMargin_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<bool>("landscape");
    // The fixed gaps of a few pixels weigh more at a lower resolution.
    QTest::newRow("A4, 300 dpi") << int(QPageSize::A4) << 300 << false;
    QTest::newRow("Letter, 300 dpi") << int(QPageSize::Letter) << 300 << false;
    QTest::newRow("A5, 1200 dpi") << int(QPageSize::A5) << 1200 << false;
    QTest::newRow("A5, 300 dpi") << int(QPageSize::A5) << 300 << false;
    QTest::newRow("A5 landscape, 600 dpi") << int(QPageSize::A5) << 600 << true;
}

void TestPrintedRanking::longListStaysAboveTheBottomMargin()
{
    QFETCH(int, size);
    QFETCH(int, dpi);
    QFETCH(bool, landscape);
    const Paper paper{QPageSize::PageSizeId(size), dpi, landscape ? QPageLayout::Landscape : QPageLayout::Portrait};
    const QList<PdfPage> pages = PrintToPdf(Names(20), paper);
    QVERIFY(!pages.isEmpty());

    QPrinter printer(QPrinter::HighResolution);
    PdfTo(Dir->filePath("unused.pdf"), paper)(printer);
    const double margin = RankingPrinter::DeviceTextMeasure(&printer).Width("Exerci", TextFont) * 72.0 / dpi;
    const double bottom = printer.pageLayout().paintRect(QPageLayout::Point).bottom() - margin;
    int headings = 0;
    for (const PdfPage &page : pages) {
        for (const Word &word : page.Words) {
            QVERIFY2(word.YMax <= bottom,
                     qPrintable(QStringLiteral("%1 reaches %2, below %3").arg(word.Text).arg(word.YMax).arg(bottom)));
            headings += word.Text == QLatin1String("(Score") ? 1 : 0;
        }
    }
    QCOMPARE(headings, 20);
}

void TestPrintedRanking::proposesTheTitleAsPdfFile_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("documents");
    QTest::addColumn<QString>("file");
    QTest::newRow("no language file") << "" << true << "Documents/Varnel Offline Ranking.pdf";
    QTest::newRow("German") << "de" << true << "Documents/Varnel-Offline-Rangliste.pdf";
    // A file in a folder that does not exist could not be written.
    QTest::newRow("no documents folder") << "" << false << "Varnel Offline Ranking.pdf";
}

void TestPrintedRanking::proposesTheTitleAsPdfFile()
{
    QFETCH(QString, language);
    QFETCH(bool, documents);
    QFETCH(QString, file);
    const QByteArray home = qgetenv("HOME");
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    auto restore = qScopeGuard([&] {
        qputenv("HOME", home);
        qputenv("XDG_CONFIG_HOME", config);
    });
    qputenv("HOME", QFile::encodeName(Dir->path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(Dir->filePath(".config")));
    if (documents)
        QVERIFY(QDir(Dir->path()).mkdir("Documents"));

    Language translation;
    if (!language.isEmpty())
        translation.Open(QDir(SHIPPED_LANGUAGES).filePath("mox.lng." + language));
    QPrinter printer;
    RankingPrinter::PreparePrinter(printer, translation);
    QCOMPARE(printer.docName(), QStringLiteral("Varnel"));
    QCOMPARE(printer.outputFileName(), QDir(Dir->path()).filePath(file));
}

void TestPrintedRanking::cancelSavesAndPrintsNothing()
{
    SetResults("Anna", "Exercise#1", 3, 30);
    const QByteArray before = Bytes(File->FileName());
    int saves = 0;
    bool asked = false;
    RankingPrinter::Interaction interaction;
    interaction.ChoosePrinter = [&](QPrinter &printer) {
        asked = true;
        printer.setOutputFileName(Dir->filePath("ranking.pdf"));
        return false;
    };
    const bool printed = RankingPrinter::PrintOfflineRanking(
        nullptr, *File, {"Anna"}, Texts,
        [&] {
            ++saves;
            ResultsStore::SaveResults(*File, "Anna", ExerciseAt(0), {4, 40});
        },
        interaction);
    QVERIFY(asked);
    QVERIFY(!printed);
    QCOMPARE(saves, 0);
    QCOMPARE(Bytes(File->FileName()), before);
    QVERIFY(!QFile::exists(Dir->filePath("ranking.pdf")));
}

void TestPrintedRanking::failedJobIsReportedWithItsFile()
{
    const QString pdf = Dir->filePath("gone/ranking.pdf");
    QByteArray saved;
    QStringList errors;
    RankingPrinter::Interaction interaction;
    interaction.ChoosePrinter = PdfTo(pdf);
    interaction.ShowPrintError = [&](const QString &message) { errors << message; };
    const bool printed = RankingPrinter::PrintOfflineRanking(
        nullptr, *File, {"Anna"}, Texts,
        [&] {
            ResultsStore::SaveResults(*File, "Anna", ExerciseAt(0), {4, 40});
            saved = Bytes(File->FileName());
        },
        interaction);
    QVERIFY(!printed);
    QCOMPARE(errors, QStringList("The offline ranking could not be printed.\r" + QDir::toNativeSeparators(pdf)));
    QVERIFY(!saved.isEmpty());
    QCOMPARE(Bytes(File->FileName()), saved);
}

void TestPrintedRanking::failedSaveStopsBeforePrinting()
{
    const QString pdf = Dir->filePath("ranking.pdf");
    QStringList errors;
    RankingPrinter::Interaction interaction;
    interaction.ChoosePrinter = PdfTo(pdf);
    interaction.ShowSaveError = [&](const QString &message) { errors << message; };
    interaction.ShowPrintError = [&](const QString &message) { errors << message; };
    const bool printed = RankingPrinter::PrintOfflineRanking(
        nullptr, *File, {"Anna"}, Texts, [&] { throw IniFileError(File->FileName(), "disk full"); }, interaction);
    QVERIFY(!printed);
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().contains("disk full"), qPrintable(errors.first()));
    QVERIFY(!QFile::exists(pdf));
}

// A PDF chosen in a folder shared with others, where another user put a link
// under its name to a file of this user's: the file is left as it is, and the
// job is reported as failed.
void TestPrintedRanking::pdfFollowsNoLinkOfAnotherUser()
{
    if (::geteuid() != 0)
        QSKIP("Files of other users need root");
    const QString own = Dir->filePath("notes.txt");
    {
        QFile notes(own);
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("mine\n");
    }
    const QString shared = Dir->filePath("shared");
    QVERIFY(QDir().mkpath(shared));
    // Everyone may write the folder, and no sticky bit protects what is in it.
    QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 0777), 0);
    const QString pdf = shared + "/ranking.pdf";
    QVERIFY(QFile::link(own, pdf));
    QCOMPARE(::lchown(QFile::encodeName(pdf).constData(), OtherUser::Mallory, OtherUser::Club), 0);
    QStringList errors;
    RankingPrinter::Interaction interaction;
    interaction.ChoosePrinter = PdfTo(pdf);
    interaction.ShowPrintError = [&](const QString &message) { errors << message; };
    QVERIFY(!RankingPrinter::PrintOfflineRanking(nullptr, *File, {"Anna"}, Texts, nullptr, interaction));
    QCOMPARE(errors.size(), 1);
    QCOMPARE(Bytes(own), QByteArray("mine\n"));
    QVERIFY(QFileInfo(pdf).isSymLink());
}

QTEST_MAIN(TestPrintedRanking)
#include "tst_printedranking.moc"
