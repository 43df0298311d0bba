#include "rankingmodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

class TestRankingModel : public QObject
{
    Q_OBJECT

private slots:
    void rowsAsTheRankingGivesThem();
    void detailsOfAnotherRow();
    void headers();
};

namespace {

QStringList Column(const QAbstractItemModel &model, int column)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.index(row, column).data().toString();
    return texts;
}

} // namespace

void TestRankingModel::rowsAsTheRankingGivesThem()
{
    RankingModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    model.SetRows({"Anna", "Ben", "Cleo"}, {"12", "0,5"}, 1);
    QCOMPARE(resets.count(), 1);
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.columnCount(), 2);
    QCOMPARE(Column(model, 0), (QStringList{"Anna", "Ben", "Cleo"}));
    // A score the ranking did not give shows empty, as the grid's cell did.
    QCOMPARE(Column(model, 1), (QStringList{"12", "0,5", ""}));
    QCOMPARE(model.DetailsRow(), 1);
    QCOMPARE(model.Player(2), QStringLiteral("Cleo"));
    QCOMPARE(model.Player(3), QString());
    QCOMPARE(model.index(0, 0).data(Qt::EditRole).toString(), QStringLiteral("Anna"));
    QVERIFY(!model.index(0, 0).data(Qt::FontRole).isValid());
    // Selectable for the row that the details follow, never editable.
    QCOMPARE(model.flags(model.index(0, 1)), Qt::ItemIsSelectable | Qt::ItemIsEnabled);

    model.SetRows({"Anna"}, {"1"}, 1);
    QCOMPARE(model.DetailsRow(), -1);
    QCOMPARE(Column(model, 0), QStringList{"Anna"});
    model.SetRows({}, {}, 0);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.DetailsRow(), -1);
}

// The page refills only the details on a row change: the row's own score is
// the one cell that changes, and the row becomes the one the details are of.
void TestRankingModel::detailsOfAnotherRow()
{
    RankingModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.SetRows({"Anna", "Ben", "Cleo"}, {"12", "5", "7"}, 0);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    model.SetDetails(2, "7,25");
    QCOMPARE(model.DetailsRow(), 2);
    QCOMPARE(Column(model, 1), (QStringList{"12", "5", "7,25"}));
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.at(0).at(0).value<QModelIndex>(), model.index(2, 1));
    QCOMPARE(changes.at(0).at(1).value<QModelIndex>(), model.index(2, 1));

    model.SetDetails(1, "5");
    QCOMPARE(model.DetailsRow(), 1);
    QCOMPARE(changes.count(), 1);

    model.SetDetails(3, "1");
    model.SetDetails(-1, "1");
    QCOMPARE(model.DetailsRow(), 1);
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(Column(model, 1), (QStringList{"12", "5", "7,25"}));
}

void TestRankingModel::headers()
{
    RankingModel model;
    QSignalSpy changes(&model, &QAbstractItemModel::headerDataChanged);
    model.SetHeaders("Spieler", "Wertung");
    QCOMPARE(changes.count(), 1);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Spieler"));
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Wertung"));
    model.SetHeaders("Spieler", "Wertung");
    QCOMPARE(changes.count(), 1);
}

QTEST_GUILESS_MAIN(TestRankingModel)
#include "tst_rankingmodel.moc"
