#include "puzzlereaders.h"

#include <charconv>

using namespace ChessRules;

bool HasWord(std::string_view list, std::string_view word)
{
    std::size_t at = 0;
    while (at < list.size()) {
        const std::size_t end = std::min(list.find(' ', at), list.size());
        if (list.substr(at, end - at) == word)
            return true;
        at = end + 1;
    }
    return false;
}

bool HasMateTheme(std::string_view themes)
{
    std::size_t at = 0;
    while (at < themes.size()) {
        const std::size_t end = std::min(themes.find(' ', at), themes.size());
        const std::string_view theme = themes.substr(at, end - at);
        if (theme == "mate" || (theme.size() > 6 && theme.substr(0, 6) == "mateIn"))
            return true;
        at = end + 1;
    }
    return false;
}

bool ImportFilter::ThemesPass(std::string_view themes, bool hasThemes) const
{
    if (!hasThemes)
        return true;
    if (MateThemeOnly && !HasMateTheme(themes))
        return false;
    if (Themes.empty())
        return true;
    for (const std::string &theme : Themes) {
        if (HasWord(themes, theme))
            return true;
    }
    return false;
}

namespace PuzzleReaders {

namespace {

// The pieces a FEN's placement names, without reading it.
int PlacementPieces(std::string_view placement)
{
    int count = 0;
    for (const char c : placement) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            ++count;
    }
    return count;
}

bool IsSkipped(std::string_view line)
{
    return line.empty() || line.front() == '#';
}

// The SAN without check and mate signs and annotations.
std::string_view Core(std::string_view san)
{
    while (!san.empty() && (san.back() == '+' || san.back() == '#' || san.back() == '!' || san.back() == '?'))
        san.remove_suffix(1);
    return san;
}

} // namespace

std::string_view Trimmed(std::string_view text)
{
    const std::size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos)
        return {};
    const std::size_t end = text.find_last_not_of(" \t\r\n");
    return text.substr(start, end - start + 1);
}

std::optional<Move> MoveFromSan(const Position &position, std::string_view san)
{
    std::string wanted(Core(Trimmed(san)));
    if (wanted.empty() || wanted.size() > 16)
        return std::nullopt;
    if (wanted == "0-0" || wanted == "0-0-0")
        for (char &c : wanted)
            c = c == '0' ? 'O' : c;
    // "e8Q" and "e8=q" for "e8=Q".
    if (wanted.size() >= 3 && wanted.find('=') == std::string::npos
        && std::string("QRBN").find(wanted.back()) != std::string::npos && wanted[wanted.size() - 2] >= '1'
        && wanted[wanted.size() - 2] <= '8')
        wanted.insert(wanted.size() - 1, 1, '=');
    if (wanted.size() >= 2 && wanted[wanted.size() - 2] == '=')
        wanted.back() = static_cast<char>(std::toupper(static_cast<unsigned char>(wanted.back())));
    for (const Move &move : position.LegalMoves()) {
        if (Core(position.San(move)) == wanted)
            return move;
    }
    return std::nullopt;
}

Outcome ReadLichess(std::string_view line, const ImportFilter &filter, PuzzleRecord &record, std::string &why)
{
    line = Trimmed(line);
    if (line.empty() || line.substr(0, 9) == "PuzzleId,")
        return Outcome::Skip;
    std::string_view fields[8];
    std::size_t at = 0;
    for (int i = 0; i < 8; ++i) {
        if (at > line.size()) {
            why = "fewer than 8 fields separated by commas";
            return Outcome::Fault;
        }
        const std::size_t end = std::min(line.find(',', at), line.size());
        fields[i] = line.substr(at, end - at);
        at = end + 1;
    }
    const std::string_view fen = fields[1];
    const std::string_view moves = fields[2];
    const std::string_view ratingText = fields[3];
    const std::string_view themes = fields[7];

    int rating = -1;
    const auto [end, error] = std::from_chars(ratingText.data(), ratingText.data() + ratingText.size(), rating);
    if (error != std::errc() || end != ratingText.data() + ratingText.size() || rating < 0) {
        why = "the rating is no number";
        return Outcome::Fault;
    }
    // The opponent's move may take a piece: one more than the limit may do.
    const std::size_t placementEnd = std::min(fen.find(' '), fen.size());
    if (PlacementPieces(fen.substr(0, placementEnd)) > filter.MaxPieces + 1 || !filter.RatingPasses(rating)
        || !filter.ThemesPass(themes, true))
        return Outcome::Filtered;

    std::string fenError;
    const std::optional<Position> before = Position::FromFen(fen, &fenError);
    if (!before) {
        why = fenError;
        return Outcome::Fault;
    }
    const std::size_t blank = moves.find(' ');
    if (blank == std::string_view::npos) {
        why = "Moves holds no solution after the opponent's move";
        return Outcome::Fault;
    }
    const std::string_view opponentText = moves.substr(0, blank);
    const std::string_view rest = moves.substr(blank + 1);
    const std::string_view solutionText = rest.substr(0, std::min(rest.find(' '), rest.size()));
    const std::optional<Move> opponent = before->FromUci(opponentText);
    if (!opponent) {
        why = "the opponent's move " + std::string(opponentText) + " is not legal";
        return Outcome::Fault;
    }
    record.Position = before->After(*opponent);
    const std::optional<Move> solution = record.Position.FromUci(solutionText);
    if (!solution) {
        why = "the solution " + std::string(solutionText) + " is not legal";
        return Outcome::Fault;
    }
    record.Answers = {*solution};
    record.Rating = rating;
    record.Themes = std::string(themes);
    record.HasThemes = true;
    return Outcome::Record;
}

Outcome ReadEpd(std::string_view line, PuzzleRecord &record, std::string &why)
{
    line = Trimmed(line);
    if (IsSkipped(line))
        return Outcome::Skip;
    // The four position fields, then the operations.
    std::size_t at = 0;
    for (int field = 0; field < 4; ++field) {
        at = line.find_first_not_of(' ', at);
        at = at == std::string_view::npos ? line.size() : std::min(line.find(' ', at), line.size());
    }
    std::string error;
    const std::optional<Position> position = Position::FromFen(line.substr(0, at), &error);
    if (!position) {
        why = error;
        return Outcome::Fault;
    }
    std::string_view operations = line.substr(at);
    std::vector<Move> best;
    bool found = false;
    while (!operations.empty()) {
        // An operation ends at a ";" outside quotes.
        std::size_t end = 0;
        bool quoted = false;
        while (end < operations.size() && (quoted || operations[end] != ';')) {
            if (operations[end] == '"')
                quoted = !quoted;
            ++end;
        }
        const std::string_view operation = Trimmed(operations.substr(0, end));
        operations = operations.substr(std::min(end + 1, operations.size()));
        if (operation.substr(0, 3) != "bm " || found)
            continue;
        found = true;
        std::string_view moves = operation.substr(3);
        while (!(moves = Trimmed(moves)).empty()) {
            const std::size_t blank = std::min(moves.find(' '), moves.size());
            const std::string_view san = moves.substr(0, blank);
            const std::optional<Move> move = MoveFromSan(*position, san);
            if (!move) {
                why = "the best move " + std::string(san) + " is not legal";
                return Outcome::Fault;
            }
            best.push_back(*move);
            moves = moves.substr(blank);
        }
    }
    if (best.empty()) {
        why = "no best move (bm)";
        return Outcome::Fault;
    }
    record.Position = *position;
    record.Answers = std::move(best);
    return Outcome::Record;
}

Outcome ReadFenLine(std::string_view line, PuzzleRecord &record, std::string &why)
{
    line = Trimmed(line);
    if (IsSkipped(line))
        return Outcome::Skip;
    std::string error;
    const std::optional<Position> position = Position::FromFen(line, &error);
    if (!position) {
        why = error;
        return Outcome::Fault;
    }
    record.Position = *position;
    record.Answers.clear();
    return Outcome::Record;
}

} // namespace PuzzleReaders
