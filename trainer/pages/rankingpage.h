#pragma once

#include "ranking.h"

#include <QWidget>

class IniFile;
class Language;
class QTableView;
class QTableWidget;
class PictureBook;
class RankingModel;

// The ranking page ("Stats"): the players with their ranking scores, and the
// details of the selected player per exercise. The grids are the heaviest
// controls of the window and only this page shows them, so they are made when
// the ranking is first filled (GridsMade then tells).
class RankingPage : public QWidget
{
    Q_OBJECT
public:
    RankingPage(PictureBook *pictures, QWidget *parent);

    // Gives the page's controls the captions of language
    // (MainWindowPages::ApplyCaptions); the grids take theirs when filled.
    void ApplyTexts(const Language &language);

    // Fills the grids with the ranking of players (in their order) from
    // playerFile, headed in language, and the details of the selected row's
    // player. The selected row stays between fillings (the first player's to
    // begin with, and when the list has become shorter); its selection is no
    // change of row.
    void FillRanking(const Language &language, const IniFile &playerFile, const QStringList &players);
    // The player of the selected row; false when the row is not filled.
    bool SelectedPlayer(QString *player) const;
    // Shows details as the selected player's and brings that row's score up to date.
    void ShowSelectedDetails(const Ranking::PlayerDetails &details);

signals:
    // The grids have just been made, on the first filling.
    void GridsMade();
    // The user moved the selection to another row (by click, drag or key).
    void PlayerRowChosen();

private:
    friend class TrainerProbe;

    void BuildRankingGrids();
    void FillDetails(const QList<Ranking::DetailRow> &details);

    QTableView *stats_player = nullptr;
    RankingModel *StatsPlayers = nullptr; // the rows of stats_player
    QTableWidget *stats_details = nullptr;
};
