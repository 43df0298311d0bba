#include "rankingmodel.h"

RankingModel::RankingModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void RankingModel::SetRows(const QStringList &players, const QStringList &scores, int detailsRow)
{
    beginResetModel();
    Players = players;
    Scores = scores;
    ShownDetails = detailsRow >= 0 && detailsRow < Players.size() ? detailsRow : -1;
    endResetModel();
}

void RankingModel::SetDetails(int row, const QString &score)
{
    if (row < 0 || row >= Players.size())
        return;
    ShownDetails = row;
    if (Scores.size() < Players.size())
        Scores.resize(Players.size());
    if (Scores.at(row) == score)
        return;
    Scores[row] = score;
    const QModelIndex cell = index(row, 1);
    emit dataChanged(cell, cell, {Qt::DisplayRole, Qt::EditRole});
}

void RankingModel::SetHeaders(const QString &player, const QString &score)
{
    if (Headers[0] == player && Headers[1] == score)
        return;
    Headers[0] = player;
    Headers[1] = score;
    emit headerDataChanged(Qt::Horizontal, 0, 1);
}

int RankingModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(Players.size());
}

int RankingModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant RankingModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= Players.size() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    return index.column() == 0 ? Players.at(index.row()) : Scores.value(index.row());
}

QVariant RankingModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section >= 0 && section < 2
        && (role == Qt::DisplayRole || role == Qt::EditRole))
        return Headers[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags RankingModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}
