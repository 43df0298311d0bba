#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

class Language;

// The keys that tell, on demand, the position of the current or last
// question (by pieces, by rank, by file), the seconds of the question and the
// score. Each has an entry in section "Key" of the language file whose value
// is the key in Qt's portable form ("F5", "Ctrl+P"); without an entry its
// default, an empty value gives it no key. They are plain function keys by
// default, clear of the answer letters and of the menus' Alt keys.
namespace TellKeys {

enum class Tell { None, PositionByPieces, PositionByRanks, PositionByFiles, Seconds, Score };

struct Entry
{
    QString Key; // entry of section "Key"
    QString Default; // portable key text
    Tell What;
};

QList<Entry> Entries();

// The key of entry in language; an empty sequence for none, or a value that is not a key.
QKeySequence KeyOf(const Language &language, const Entry &entry);

// What the key (a Qt::Key) with modifiers tells in language; None when it tells nothing.
Tell ForKey(const Language &language, int key, Qt::KeyboardModifiers modifiers);

} // namespace TellKeys
