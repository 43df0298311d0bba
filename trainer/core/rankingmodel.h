#pragma once

#include <QAbstractTableModel>
#include <QStringList>

// The rows of the ranking's players grid: per player, the name and the
// ranking score, texts as Ranking::ComputeRanking() gives them. A view shows
// the rows it paints, so that a ranking of many players costs no item per
// cell. Read only: the cells are selectable, never editable.
class RankingModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit RankingModel(QObject *parent = nullptr);

    // Replaces every row (a model reset, which clears a view's current row):
    // names and scores in the same order; a missing score shows empty.
    // detailsRow is the row whose details the ranking shows, -1 for none.
    void SetRows(const QStringList &players, const QStringList &scores, int detailsRow);
    // The details now shown are those of row, whose score is brought up to
    // date with them. Nothing happens for a row out of range.
    void SetDetails(int row, const QString &score);
    // The row whose details the ranking shows; -1 for none.
    int DetailsRow() const { return ShownDetails; }
    // The name on row; empty out of range.
    QString Player(int row) const { return Players.value(row); }

    // The texts of the two column headers.
    void SetHeaders(const QString &player, const QString &score);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QStringList Players;
    QStringList Scores;
    QString Headers[2];
    int ShownDetails = -1;
};
