// libFuzzer target for the board string: any bytes as a board string (as
// UTF-8, the way a question's board reaches the readers after decoding), read
// and drawn as a diagram. Besides crashes it stops on broken promises: only
// the first MaxBoardStringLength characters count, every item holds a piece
// code, items are never more than the string has room for, and the drawing
// stops exactly where the reading does.

#include "boardstring.h"
#include "diagram.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // The piece pictures need a QGuiApplication; nothing is shown.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString board = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const BoardReading reading = ReadBoardString(board);
    Check(ReadBoardString(board.left(MaxBoardStringLength)).Items.size() == reading.Items.size());
    Check(reading.Items.size() <= (std::min(board.size(), MaxBoardStringLength) + 1) / 5);
    for (const BoardItem &item : reading.Items) {
        Check(item.Code >= 0 && item.Code < PieceCodeCount);
        Check(PieceCodeFromText(PieceCodeText(item.Code)) == item.Code);
    }

    static QImage image(Diagram::Extent, Diagram::Extent, QImage::Format_RGB32);
    QPainter painter(&image);
    Check(DrawBoard(painter, PieceImages::Standard(), QPoint(0, 0), board) == !reading.ConversionFailed);
    return 0;
}
