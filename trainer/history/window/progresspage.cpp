#include "progresspage.h"

#include "diskfile.h"
#include "chartwords.h"
#include "historystore.h"
#include "historytexts.h"
#include "language.h"
#include "progress.h"
#include "questiondisplay.h"
#include "shadedboard.h"
#include "weaksquares.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// As many labels as fit below a chart, dates being the widest.
constexpr int MaxAxisLabels = 9;
constexpr qsizetype MaxMarkedPoints = 30;

// One chart: the values per bucket, drawn as points joined by a line (so
// that a single bucket shows too; up to MaxMarkedPoints), their trend line, and below them the
// labels of the buckets (labels[i] for bucket i + 1; those of
// Progress::LabelledBuckets only).
void FillChart(QChart *chart, const QString &title, const QString &axisTitle, const QString &trendName,
               const QList<double> &values, const QStringList &labels)
{
    chart->removeAllSeries(); // deletes them
    // A removed axis is the caller's: without the delete, every refill of
    // the charts (each change of exercise or grouping) would leave two behind.
    for (QAbstractAxis *axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
    chart->setTitle(title);
    auto *series = new QLineSeries;
    series->setName(title);
    // Markers where they can be told apart; many points make a line.
    series->setPointsVisible(values.size() <= MaxMarkedPoints);
    series->setMarkerSize(values.size() <= 3 ? 7 : 5);
    QList<QPointF> points;
    points.reserve(values.size());
    double low = 0, high = 0;
    for (qsizetype i = 0; i < values.size(); ++i) {
        points << QPointF(double(i + 1), values[i]);
        low = std::min(low, values[i]);
        high = std::max(high, values[i]);
    }
    series->replace(points);
    const Progress::Trend trend = Progress::LinearTrend(values);
    auto *trendLine = new QLineSeries;
    trendLine->setName(trendName);
    trendLine->append(1, trend.At(0));
    trendLine->append(double(std::max<qsizetype>(values.size(), 1)), trend.At(double(values.size() - 1)));
    QPen dashed(QColor(200, 60, 40));
    dashed.setStyle(Qt::DashLine);
    dashed.setWidth(2);
    trendLine->setPen(dashed);
    chart->addSeries(series);
    chart->addSeries(trendLine);
    // Labels of text at the buckets' places: a value axis would label places
    // between them, and write one number several times.
    auto *x = new QCategoryAxis;
    x->setTitleText(axisTitle);
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    x->setRange(0.5, double(values.size()) + 0.5);
    x->setStartValue(0.5);
    for (int bucket : Progress::LabelledBuckets(int(values.size()), MaxAxisLabels))
        x->append(labels.value(bucket - 1), double(bucket));
    auto *y = new QValueAxis;
    y->setRange(low, high > low ? high : low + 1);
    y->applyNiceNumbers();
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QLineSeries *s : {series, trendLine}) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
}

QChartView *NewChartView(QWidget *parent)
{
    auto *chart = new QChart;
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));
    auto *view = new QChartView(chart, parent);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumHeight(190);
    return view;
}

QPixmap LegendSwatch(const QColor &colour, Qt::BrushStyle style)
{
    QPixmap swatch(16, 16);
    swatch.fill(Qt::white);
    QPainter painter(&swatch);
    painter.fillRect(swatch.rect(), QBrush(colour, style));
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, 15, 15);
    return swatch;
}

} // namespace

ProgressPage::ProgressPage(HistoryStore *store, const Language &texts, const QString &player,
                           const QList<Choice> &choices, const QString &current, QWidget *parent)
    : QDialog(parent)
    , Store(store)
    , Texts(texts)
    , Player(player)
{
    setObjectName(QStringLiteral("ProgressPage"));
    setWindowTitle(Text(HistoryTexts::Title).arg(player));
    auto *layout = new QVBoxLayout(this);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(Text(HistoryTexts::Exercise), this));
    ExerciseList = new QComboBox(this);
    ExerciseList->setObjectName(QStringLiteral("ExerciseList"));
    for (const Choice &choice : choices)
        ExerciseList->addItem(choice.Shown, choice.Id);
    top->addWidget(ExerciseList, 1);
    Grouping = new QComboBox(this);
    Grouping->setObjectName(QStringLiteral("Grouping"));
    Grouping->addItem(Text(HistoryTexts::BySession));
    Grouping->addItem(Text(HistoryTexts::ByDay));
    top->addWidget(Grouping);
    layout->addLayout(top);

    Body = new QStackedWidget(this);
    Body->setObjectName(QStringLiteral("Body"));
    EmptyText = new QLabel(Text(HistoryTexts::NoHistory).arg(player), Body);
    EmptyText->setObjectName(QStringLiteral("EmptyText"));
    EmptyText->setWordWrap(true);
    EmptyText->setAlignment(Qt::AlignCenter);
    Body->addWidget(EmptyText);

    auto *content = new QWidget(Body);
    auto *columns = new QHBoxLayout(content);
    columns->setContentsMargins(0, 0, 0, 0);
    auto *left = new QVBoxLayout;
    SummaryText = new QLabel(content);
    SummaryText->setObjectName(QStringLiteral("SummaryText"));
    SummaryText->setWordWrap(true);
    left->addWidget(SummaryText);
    for (const char *name : {"PointsChart", "SecondsChart", "RightAnswersChart"}) {
        Charts << NewChartView(content);
        Charts.back()->setObjectName(QLatin1String(name));
        left->addWidget(Charts.back(), 1);
    }
    columns->addLayout(left, 1);

    BoardPanel = new QWidget(content);
    BoardPanel->setObjectName(QStringLiteral("BoardPanel"));
    auto *right = new QVBoxLayout(BoardPanel);
    auto *boardTitle
        = new QLabel(QStringLiteral("<b>%1</b>").arg(Text(HistoryTexts::WeakSquaresTitle).toHtmlEscaped()), BoardPanel);
    right->addWidget(boardTitle);
    BoardPicture = new QLabel(BoardPanel);
    BoardPicture->setObjectName(QStringLiteral("BoardPicture"));
    BoardPicture->setFixedSize(Diagram::Extent, Diagram::Extent);
    right->addWidget(BoardPicture);
    const struct
    {
        QColor Colour;
        Qt::BrushStyle Style;
        QString Key;
    } legend[] = {{ShadedBoard::ValueColour(0), Qt::SolidPattern, HistoryTexts::LegendStrong},
                  {ShadedBoard::ValueColour(1), Qt::SolidPattern, HistoryTexts::LegendWeak},
                  {ShadedBoard::NoValueColour, Qt::BDiagPattern, HistoryTexts::LegendNone}};
    for (const auto &entry : legend) {
        auto *row = new QHBoxLayout;
        auto *swatch = new QLabel(BoardPanel);
        swatch->setPixmap(LegendSwatch(entry.Colour, entry.Style));
        row->addWidget(swatch);
        row->addWidget(new QLabel(Text(entry.Key), BoardPanel), 1);
        right->addLayout(row);
    }
    WeakestText = new QLabel(BoardPanel);
    WeakestText->setObjectName(QStringLiteral("WeakestText"));
    WeakestText->setWordWrap(true);
    WeakestText->setMaximumWidth(Diagram::Extent);
    right->addWidget(WeakestText);
    right->addStretch(1);
    columns->addWidget(BoardPanel);
    Body->addWidget(content);
    layout->addWidget(Body, 1);

    auto *bottom = new QHBoxLayout;
    ExportButton = new QPushButton(Text(HistoryTexts::Export), this);
    ExportButton->setObjectName(QStringLiteral("ExportButton"));
    bottom->addWidget(ExportButton);
    bottom->addStretch(1);
    auto *close = new QPushButton(Text(HistoryTexts::Close), this);
    close->setObjectName(QStringLiteral("CloseButton"));
    bottom->addWidget(close);
    layout->addLayout(bottom);

    connect(ExerciseList, &QComboBox::currentIndexChanged, this, [this] { Refresh(); });
    connect(Grouping, &QComboBox::currentIndexChanged, this, [this] { Refresh(); });
    connect(ExportButton, &QPushButton::clicked, this, [this] { ExportClick(); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    resize(1000, 760);

    const int index = ExerciseList->findData(current);
    if (index >= 0)
        ExerciseList->setCurrentIndex(index);
    Refresh();
}

QString ProgressPage::Text(const QString &key) const
{
    return Texts.Lookup(key, HistoryTexts::Section);
}

void ProgressPage::ShowExercise(const QString &id)
{
    const int index = ExerciseList->findData(id);
    if (index >= 0)
        ExerciseList->setCurrentIndex(index);
}

void ProgressPage::ShowByDay(bool byDay)
{
    Grouping->setCurrentIndex(byDay ? 1 : 0);
}

void ProgressPage::Refresh()
{
    const QString exercise = ExerciseList->currentData().toString();
    const bool squares = QuestionKey::IsSquareExercise(exercise);
    const HistoryStore::ExerciseFigures figures = Store && ExerciseList->count() > 0
        ? Store->Figures(Player, exercise, squares)
        : HistoryStore::ExerciseFigures();
    ExportButton->setEnabled(ExerciseList->count() > 0);
    if (figures.Sums.Parts.isEmpty()) {
        Body->setCurrentWidget(EmptyText);
        return;
    }
    Body->setCurrentIndex(1);
    const Progress::Summary s = Progress::Summarise(figures.Sums);
    const QLocale locale = NumberLocale();
    auto number = [&locale](double value) { return locale.toString(value, 'f', 1); };
    SummaryText->setText(Text(HistoryTexts::Summary)
                             .arg(locale.toString(s.Answers), locale.toString(qRound(s.ShareRight * 100)),
                                  number(s.MeanPoints), number(s.BestPoints), number(s.RecentPoints),
                                  number(s.MeanSeconds), number(s.BestSeconds), number(s.RecentSeconds)));
    FillCharts(figures.Sums.Parts);
    FillBoard(squares, figures.SquareGroups);
}

QLocale ProgressPage::NumberLocale() const
{
    // Numbers as the language of the texts writes them.
    const QString code = Texts.Lookup(TextKeys::LangKey::ID, TextKeys::Lang);
    return code == TextKeys::LangKey::ID ? QLocale(QLocale::English) : QLocale(code);
}

void ProgressPage::FillCharts(const QList<Progress::Part> &parts)
{
    const bool byDay = Grouping->currentIndex() == 1;
    const QList<Progress::Bucket> buckets = byDay ? Progress::ByDay(parts) : Progress::BySession(parts);
    const QLocale locale = NumberLocale();
    QList<double> points, seconds, right;
    QStringList labels;
    for (const Progress::Bucket &b : buckets) {
        points << b.MeanPoints;
        seconds << b.MeanSeconds;
        right << b.ShareRight * 100;
        labels << (byDay ? locale.toString(b.Day, QLocale::ShortFormat) : locale.toString(labels.size() + 1));
    }
    const QString axis = Text(byDay ? HistoryTexts::Day : HistoryTexts::Session);
    const QString trend = Text(HistoryTexts::Trend);
    for (QChartView *view : Charts) {
        view->chart()->setLocalizeNumbers(true);
        view->chart()->setLocale(locale);
    }
    FillChart(Charts[0]->chart(), Text(HistoryTexts::PointsPerAnswer), axis, trend, points, labels);
    FillChart(Charts[1]->chart(), Text(HistoryTexts::SecondsPerAnswer), axis, trend, seconds, labels);
    FillChart(Charts[2]->chart(), Text(HistoryTexts::ShareRight), axis, trend, right, labels);
    // A screen reader reads each chart's title and numbers.
    const QList<double> *numbers[] = {&points, &seconds, &right};
    for (int i = 0; i < 3; ++i) {
        Charts[i]->setAccessibleName(Charts[i]->chart()->title());
        Charts[i]->setAccessibleDescription(ChartWords::Describe(axis, *numbers[i], NumberLocale()));
    }
}

void ProgressPage::FillBoard(bool squares, const QList<WeakSquares::Group> &groups)
{
    BoardPanel->setVisible(squares);
    if (!squares)
        return;
    WeakSquares::Board board;
    for (const WeakSquares::Group &group : groups)
        board.Add(group);
    std::array<double, 64> values = WeakSquares::Weakness(board);
    for (size_t i = 0; i < values.size(); ++i) {
        if (board.Squares[i].Answers == 0)
            values[i] = -1;
    }
    QPixmap picture(Diagram::Extent, Diagram::Extent);
    QPainter painter(&picture);
    ShadedBoard::Draw(painter, PieceImages::Standard(), QPoint(0, 0), values);
    painter.end();
    BoardPicture->setPixmap(picture);
    QStringList names;
    for (int index : WeakSquares::Weakest(board))
        names << WeakSquares::SquareName(index);
    WeakestText->setText(names.isEmpty() ? Text(HistoryTexts::NoWeakSquares)
                                         : Text(HistoryTexts::Weakest).arg(names.join(QStringLiteral(", "))));
    // The board tells which squares are weak, as the line below it does.
    BoardPicture->setAccessibleName(Text(HistoryTexts::WeakSquaresTitle));
    BoardPicture->setAccessibleDescription(WeakestText->text());
}

bool ProgressPage::ExportTo(const QString &path)
{
    // The questions as the player saw them, in the language of the page.
    const QByteArray csv
        = HistoryCsv(Store ? Store->Answers(Player) : QList<AnswerRecord>(),
                     [this](const QString &question) { return QuestionCycle::DisplayText(Texts.Expand(question)); });
    QString why = Store ? Store->Error() : QString();
    // Replaced the way the player file is: a link in the chosen place is
    // followed only where no other user can have put it.
    if (why.isEmpty())
        why = DiskFile::Replace(path, csv);
    const QString message = why.isEmpty() ? Text(HistoryTexts::ExportDone).arg(Player, QDir::toNativeSeparators(path))
                                          : Text(HistoryTexts::ExportFailed).arg(QDir::toNativeSeparators(path), why);
    if (Inform)
        Inform(message);
    else
        QMessageBox::information(this, windowTitle(), message);
    return why.isEmpty();
}

void ProgressPage::ExportClick()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString suggested = QDir(folder).filePath(QStringLiteral("mox-history-%1.csv").arg(Player));
    const QString path = ChooseExportFile
        ? ChooseExportFile(suggested)
        : QFileDialog::getSaveFileName(this, Text(HistoryTexts::ExportTitle), suggested, QStringLiteral("CSV (*.csv)"));
    if (!path.isEmpty())
        ExportTo(path);
}
