#include "rankingpage.h"

#include "language.h"
#include "pagecontrols.h"
#include "pagetexts.h"
#include "rankingmodel.h"
#include "registry.h"
#include "textkeys.h"
#include "widgets.h"

#include <QHeaderView>
#include <QTableWidget>

using namespace MainWindowPages;

RankingPage::RankingPage(PictureBook *pictures, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(PageStats);
    PlaceBackground(new Picture(pictures, QStringLiteral(":/images/background.svg"), PictureBook::KeepRendered, this),
                    *this);
    MakeLabel(this, "L_Stats", QRect(8, 12, 521, 41), ArialPixels(29, true), Qt::AlignHCenter | Qt::AlignTop,
              QStringLiteral("Ranking"));
}

void RankingPage::BuildRankingGrids()
{
    auto setUp = [](QTableView *grid, const char *name, QRect place, int columnWidth) {
        grid->setObjectName(QLatin1String(name));
        grid->setGeometry(place);
        grid->setFont(ArialPixels(11));
        grid->verticalHeader()->hide();
        grid->verticalHeader()->setDefaultSectionSize(18);
        grid->verticalHeader()->setMinimumSectionSize(18);
        grid->horizontalHeader()->setFixedHeight(19);
        grid->horizontalHeader()->setDefaultSectionSize(columnWidth);
        grid->horizontalHeader()->setMinimumSectionSize(10);
        grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->show();
    };
    // A ranking of many players gets no item per cell: the view paints what
    // it shows from the model.
    stats_player = new QTableView(this);
    StatsPlayers = new RankingModel(stats_player);
    stats_player->setModel(StatsPlayers);
    setUp(stats_player, "stats_player", QRect(16, 52, 173, 289), 100);
    stats_player->setSelectionBehavior(QAbstractItemView::SelectRows);
    stats_player->setSelectionMode(QAbstractItemView::SingleSelection);
    stats_details = new QTableWidget(0, 7, this);
    setUp(stats_details, "stats_details", QRect(200, 52, 325, 289), 64);
    stats_details->setSelectionMode(QAbstractItemView::SingleSelection);
    // The details describe the selected player however the row moves: by
    // click, drag or key. The row that a filling selects has its details already.
    connect(stats_player->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current, const QModelIndex &) {
                if (current.isValid() && current.row() != StatsPlayers->DetailsRow())
                    emit PlayerRowChosen();
            });
    emit GridsMade();
}

void RankingPage::FillRanking(const Language &language, const IniFile &playerFile, const QStringList &players)
{
    if (!stats_player)
        BuildRankingGrids();
    stats_player->setColumnWidth(1, 64);
    stats_player->setAccessibleName(language.Core(TextKeys::Text::PlayersAndScores));
    stats_details->setAccessibleName(language.Core(TextKeys::Text::ResultsByExercise));
    StatsPlayers->SetHeaders(language.Core(TextKeys::Text::Player), language.Core(TextKeys::Text::Score));
    QStringList detailHeaders;
    for (const QString &key :
         {TextKeys::Text::Exercise, TextKeys::Text::Answers, TextKeys::Text::Points, TextKeys::Text::Average,
          TextKeys::Text::Factor, TextKeys::Text::Bonus, TextKeys::Text::Score})
        detailHeaders << language.Core(key);
    stats_details->setHorizontalHeaderLabels(detailHeaders);

    // The selected row stays between fillings; the first player's to begin with.
    int selected = stats_player->currentIndex().row();
    if (selected < 0 || selected >= players.size())
        selected = players.isEmpty() ? -1 : 0;
    const Ranking::Table table = Ranking::ComputeRanking(playerFile, players, selected, language.NumberLocale());

    // The row set here is the one these details are for: no second filling.
    StatsPlayers->SetRows(table.Players, table.Scores, selected);
    if (selected >= 0)
        stats_player->setCurrentIndex(StatsPlayers->index(selected, 0));
    FillDetails(table.Details);
}

void RankingPage::FillDetails(const QList<Ranking::DetailRow> &details)
{
    stats_details->setRowCount(ExerciseCount());
    for (int row = 0; row < details.size(); ++row) {
        const Ranking::DetailRow &d = details[row];
        const QString cells[7] = {d.Exercise, d.Answers, d.Points, d.Average, d.Factor, d.Bonus, d.Score};
        for (int column = 0; column < 7; ++column)
            stats_details->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
}

bool RankingPage::SelectedPlayer(QString *player) const
{
    const int row = stats_player->currentIndex().row();
    if (row < 0 || row >= StatsPlayers->rowCount())
        return false;
    *player = StatsPlayers->Player(row);
    return true;
}

void RankingPage::ShowSelectedDetails(const Ranking::PlayerDetails &details)
{
    StatsPlayers->SetDetails(stats_player->currentIndex().row(), details.Score);
    FillDetails(details.Details);
}

void RankingPage::ApplyTexts(const Language &language)
{
    MainWindowPages::ApplyCaptions(*this, language);
}
