#pragma once

#include <QString>
#include <QtGlobal>

// How the question cycle's texts are shown: their sizes and line breaks.
namespace QuestionCycle {

// Character heights, in pixels, by the length of the text shown.
int QuestionFontPixels(qsizetype length); // 60, 29 or 22
int HeadlineFontPixels(qsizetype length); // 29 or 20
int DescriptionFontPixels(qsizetype length); // 13 or 10

// The program's line break is line feed followed by carriage return; labels
// show it, and a lone carriage return or line feed, as one line break.
QString DisplayText(const QString &text);

} // namespace QuestionCycle
