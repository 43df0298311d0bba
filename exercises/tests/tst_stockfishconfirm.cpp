// Confirms with Stockfish that each stored answer of the best-move bank is
// still the engine's clear choice: its first line, ahead of the second line
// by the bank's margin (or the only mate in one), at the bank's fixed search.
// Skipped, saying so, where Stockfish is not installed.

#include "chessrules.h"
#include "placeholders.h"
#include "questionbanks.h"
#include "uciengine.h"

#include <QFileInfo>
#include <QTest>

#include <memory>

using namespace ChessRules;

namespace {

const QString EngineProgram = QStringLiteral("/usr/games/stockfish");

const TExData &BestMoveData()
{
    static const std::array<TExData, 6> data = BuiltInExerciseData();
    return data[5];
}

} // namespace

class TestStockfishConfirm : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void storedMoveIsTheEnginesClearChoice_data();
    void storedMoveIsTheEnginesClearChoice();

private:
    std::unique_ptr<UciEngine> Engine;
};

void TestStockfishConfirm::initTestCase()
{
    if (!QFileInfo(EngineProgram).isExecutable())
        QSKIP("Stockfish is not installed at /usr/games/stockfish (Debian package \"stockfish\"); "
              "the best moves are not confirmed by the engine");
    Engine = std::make_unique<UciEngine>(EngineProgram);
    QString error;
    QVERIFY2(Engine->Start(&error), qPrintable(error));
}

void TestStockfishConfirm::storedMoveIsTheEnginesClearChoice_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("answer");
    const TExData &data = BestMoveData();
    for (int i = 0; i < data.QuestionCount; ++i) {
        const TExBankEntry &entry = data.Questions[i];
        QTest::addRow("%d %s", i, entry.Answer)
            << QString::fromLatin1(entry.Board) << QString::fromLatin1(entry.Answer);
    }
}

void TestStockfishConfirm::storedMoveIsTheEnginesClearChoice()
{
    QFETCH(QString, board);
    QFETCH(QString, answer);
    const std::optional<Position> position = Position::FromBoardString(board.toStdString(), Side::White);
    QVERIFY(position);
    const std::string san = ExpandPlaceholders(answer, [](const QString &word) { return word; }).toStdString();
    std::optional<Move> stored;
    for (const Move &move : position->LegalMoves()) {
        if (position->San(move) == san)
            stored = move;
    }
    QVERIFY2(stored, "the stored answer is no legal move");
    const auto lines = Engine->Analyse(position->ToFen(), UciEngine::ConfirmNodes);
    QVERIFY2(lines, "the engine stopped answering");
    std::string why;
    QVERIFY2(IsClearlyBest(*lines, Position::ToUci(*stored), UciEngine::MarginCentipawns, &why), why.c_str());
}

QTEST_GUILESS_MAIN(TestStockfishConfirm)
#include "tst_stockfishconfirm.moc"
