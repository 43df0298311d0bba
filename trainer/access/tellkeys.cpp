#include "tellkeys.h"

#include "language.h"
#include "textkeys.h"

namespace TellKeys {

QList<Entry> Entries()
{
    using namespace TextKeys::TellKey;
    return {{PositionByPieces, QStringLiteral("F5"), Tell::PositionByPieces},
            {PositionByRanks, QStringLiteral("F6"), Tell::PositionByRanks},
            {PositionByFiles, QStringLiteral("F7"), Tell::PositionByFiles},
            {Seconds, QStringLiteral("F8"), Tell::Seconds},
            {Score, QStringLiteral("F9"), Tell::Score}};
}

QKeySequence KeyOf(const Language &language, const Entry &entry)
{
    QString text = language.Lookup(entry.Key, TextKeys::Key);
    if (text == entry.Key)
        text = entry.Default;
    const QKeySequence sequence = QKeySequence::fromString(text.trimmed(), QKeySequence::PortableText);
    // One key stroke only: the keys act when they come up, one at a time.
    if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown)
        return QKeySequence();
    return sequence;
}

Tell ForKey(const Language &language, int key, Qt::KeyboardModifiers modifiers)
{
    const Qt::KeyboardModifiers held
        = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const QKeyCombination stroke(held, Qt::Key(key));
    for (const Entry &entry : Entries()) {
        const QKeySequence sequence = KeyOf(language, entry);
        if (!sequence.isEmpty() && sequence[0] == stroke)
            return entry.What;
    }
    return Tell::None;
}

} // namespace TellKeys
