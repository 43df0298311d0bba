#pragma once

#include <QString>

class Language;

// Question and verdict texts as they are spoken: written for the ear, in the
// words of section "Speech" of the current language file (SpeechWords).
//
// Placeholders are expanded (the piece letters and the sides into their
// spoken words, any other %word% as the placeholder expansion gives it);
// squares, moves and castling become words: "%N%f3+" gives "knight F-three
// check", "exd5" "E-four takes D-five" ... in English; "d2 -> g1" gives
// "D-two to G-one"; a line break ends a sentence. Every other text (the words
// of an exercise file's own question) is spoken as it stands.
namespace SpokenText {

// The text of a question (TMOXQuestion::Question, before the placeholder
// expansion) as it is spoken.
QString Question(const Language &language, const QString &question);

// A correct answer as it is spoken: "White", "Black", "Yes" and "No" as their
// words, any other answer as its entry in section "Common" (when there is one)
// or as it stands, converted like a question.
QString Answer(const Language &language, const QString &answer);

// The verdict: "correct, 10 points" ("correct, 1 point") or "wrong: the
// answer was" and the answer.
QString Verdict(const Language &language, bool correct, int points, const QString &answer);

} // namespace SpokenText
