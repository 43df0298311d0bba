#pragma once

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>

class IniFile;
class Language;

// The printed offline ranking as plain layout: every text of the printout with
// its page and position in printer pixels, worked out from the player file and
// the exercise registry. Painting it is left to the caller, so the layout can be
// checked without a printer.
//
// The printout: the title and the date, then per player a heading with the
// name and the score and a table of seven columns (exercise, answers, points,
// average, factor, bonus, score), one row per registered exercise. Unlike the
// ranking on screen, every exercise with answers counts, the one loaded from a
// file (factor 0) too: its average times its bonus.
namespace PrintedRanking {

// Arial at a size in points, regular or bold.
struct FontStyle
{
    int Points = 10;
    bool Bold = false;
    friend bool operator==(const FontStyle &, const FontStyle &) = default;
};

inline constexpr FontStyle TitleFont{22, true};
inline constexpr FontStyle TextFont{10, false}; // date, column headers and rows
inline constexpr FontStyle HeadingFont{12, true}; // a player's name and score
inline constexpr FontStyle HeadingSpaceFont{18, true}; // the space reserved for the heading

// Measures a single line of text in printer pixels, with Arial at the
// printer's resolution.
class TextMeasure
{
public:
    virtual ~TextMeasure() = default;
    virtual int Width(const QString &text, const FontStyle &font) const = 0;
    // The line height: the same for every text of a font.
    virtual int Height(const QString &text, const FontStyle &font) const = 0;
};

// One text of the printout. (X, Top) is the top-left corner of its line, in
// printer pixels from the top-left corner of the page's printable area.
struct PlacedText
{
    int Page = 0; // from 0
    int X = 0;
    int Top = 0;
    FontStyle Font;
    QString Text;
};

struct Layout
{
    int Margin = 0; // M: the width of "Exerci" in the text font
    // W: the width of "Exercise#100---", the pitch of the columns; the
    // exercise column is FirstColumnWidth wide, so column j from 1 starts at
    // M + FirstColumnWidth + (j - 1) x W (M + j x W where all fits).
    int ColumnPitch = 0;
    int FirstColumnWidth = 0;
    int PageCount = 1;
    // In printing order, page by page: the title and the date; per player its
    // column headers, its rows (left to right, top to bottom) and then its heading.
    QList<PlacedText> Texts;
};

// The layout for the players in list order, read from file (stored values that
// are not integers read as 0), with the texts translated by language, date in
// the locale's short format and numbers as the ranking shows them (at most two
// decimals, the separator of the language's Language::NumberLocale()).
//
// The title stands at (M, M); the first page holds the first two players and
// every further page three. A player whose table would reach below
// pageHeight - M (the printable height less a bottom margin as wide as the top
// one) starts a new page as well, unless its page holds nothing yet: a page too
// short for one table gets it anyway.
//
// The seven columns fit within pageWidth - M (the printable width less a
// right margin as wide as the left one). Where seven columns of the usual
// pitch do not, the six number columns narrow to what their headers and
// numbers need, as far as the exercise column keeps room for "Exercise#10",
// and the exercise column takes the rest. An identifier or a header wider
// than its column less a gap of "--" is cut and ends in "…".
Layout ComputeLayout(const IniFile &file, const QStringList &players, const Language &language, const QDate &date,
                     const TextMeasure &measure, int pageHeight, int pageWidth, const QLocale &locale = QLocale());

// text as it fits into width with font: whole, or its longest start followed
// by "…" that fits ("…" alone, should not even that fit).
QString Elided(const QString &text, int width, const FontStyle &font, const TextMeasure &measure);

} // namespace PrintedRanking
