#pragma once

#include <QString>

#include <functional>

// Placeholders: "%word%" in a question or answer stands for the chess word of
// that name ("%K%", "%White%"), which the current language translates.

using ChessWordLookup = std::function<QString(const QString &word)>;

// Replaces each %word% by chessWord(word), again and again from the start of
// the text until no "%" is left. A lone "%" is dropped, "%%" disappears, an
// empty word gives nothing. Values that bring back their own placeholder end
// after a fixed number of passes (or once the text grows past a limit); what
// is left then loses its "%" signs, so the result never holds one.
QString ExpandPlaceholders(QString text, const ChessWordLookup &chessWord);

// The chess words of the current language. Until the trainer installs a
// source every word stands for itself ("%K%" becomes "K").
void SetChessWordSource(ChessWordLookup source);
QString ExpandWithCurrentChessWords(const QString &text);
