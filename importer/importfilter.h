#pragma once

#include <climits>
#include <string>
#include <string_view>
#include <vector>

// Which puzzles an import takes: the pieces of the question's position
// (kings included), the themes and the rating range. Themes and ratings are
// those of the Lichess puzzle file; records of formats without them pass
// those two tests.
struct ImportFilter
{
    int MaxPieces = 32;
    std::vector<std::string> Themes; // any one of them; empty: every theme
    int RatingLow = 0;
    int RatingHigh = INT_MAX;
    // Only puzzles with a mate theme ("mate", "mateIn1", "mateIn2", ...).
    bool MateThemeOnly = false;

    bool RatingPasses(int rating) const { return rating < 0 || (rating >= RatingLow && rating <= RatingHigh); }
    // themes: the record's themes separated by blanks, as the file has them;
    // hasThemes false for a format without themes.
    bool ThemesPass(std::string_view themes, bool hasThemes) const;
};

// True when a word of the blank-separated list equals word.
bool HasWord(std::string_view list, std::string_view word);
// True when the blank-separated list holds a mate theme.
bool HasMateTheme(std::string_view themes);
