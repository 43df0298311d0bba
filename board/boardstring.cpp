/*
 * Reads board strings in one forward pass over a bounded prefix, with a single code table serving
 * both directions between text and PieceCode.
 */
#include "boardstring.h"

namespace {

constexpr const char16_t *Codes[PieceCodeCount] = {
    u"wD", u"wK", u"wL", u"wS", u"wT", u"wB", u"sD", u"sK", u"sL", u"sS", u"sT", u"sB", u"ST",
};

} // namespace

QString PieceCodeText(PieceCode code)
{
    if (code < 0 || code >= PieceCodeCount)
        return QString();
    return QString::fromUtf16(Codes[code]);
}

int PieceCodeFromText(QStringView text)
{
    for (int i = 0; i < PieceCodeCount; ++i) {
        if (text == QStringView(Codes[i]))
            return i;
    }
    return -1;
}

BoardReading ReadBoardString(const QString &board)
{
    BoardReading reading;
    // Both views point into board without copying, so position is simply the length already
    // consumed.
    const QStringView read = QStringView(board).left(MaxBoardStringLength);
    QStringView rest = read;
    while (rest.size() > 3) {
        const QStringView item = rest.left(4);
        const qsizetype position = read.size() - rest.size();
        // An item with its separator takes five characters; with four or five left, nothing can
        // follow and the loop ends.
        rest = rest.size() > 5 ? rest.mid(5) : QStringView();
        const int code = PieceCodeFromText(item.left(2));
        if (code < 0)
            continue;
        char16_t file = item[2].unicode();
        // Only a to z is folded; other characters keep their distance from 'A', so '1' gives 49 -
        // 65 = -16.
        if (file >= u'a' && file <= u'z')
            file -= u'a' - u'A';
        const char16_t rank = item[3].unicode();
        if (rank < u'0' || rank > u'9') {
            reading.ConversionFailed = true;
            reading.FailedAt = position;
            break;
        }
        reading.Items.append(
            BoardItem{static_cast<PieceCode>(code), int(file) - int(u'A'), int(rank - u'0'), position});
    }
    return reading;
}
