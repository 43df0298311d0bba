#include "editorcore.h"

#include "boardstring.h"
#include "exercisefile.h"
#include "inidocument.h"
#include "inifile.h"
#include "installsettings.h"
#include "textcodec.h"
#include "version.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <array>

namespace EditorCore {

namespace {

// FEN letters in the order of the piece codes (the star has none).
constexpr std::array<char, 12> FenLetters = {'Q', 'K', 'B', 'N', 'R', 'P', 'q', 'k', 'b', 'n', 'r', 'p'};

// Expects an item of four characters, two for the piece and two for the square, and shows the
// square exactly as written. The piece number must be a valid index into PieceNames.
BoardLine LineOfItem(int piece, const QString &item)
{
    return {PieceNames().at(piece) + u'@' + item.mid(2, 2), item};
}

} // namespace

// The words around each slash follow the choice numbers of ChoiceAnswer: Black and Yes are choice
// 0, White and No are choice 1.
QStringList TypeNames()
{
    return {QStringLiteral("Black / White"), QStringLiteral("Yes / No"), QStringLiteral("Input Answer")};
}

// Compares only the first character, ignoring ASCII case, so a longer answer counts by its
// initial. An empty answer, or a kind without two fixed choices, gives -1.
int AnswerChoice(AnswerKind kind, const QString &answer)
{
    const QString first = TextCodec::AsciiUpper(answer.left(1));
    for (int choice = 0; choice < 2; ++choice) {
        const QString stored = ChoiceAnswer(kind, choice);
        if (!stored.isEmpty() && first == TextCodec::AsciiUpper(stored))
            return choice;
    }
    return -1;
}

// The inverse of AnswerChoice. An empty text means that the kind has no fixed choices, and
// AnswerChoice relies on that to skip it. Any choice other than 0 counts as the second one.
QString ChoiceAnswer(AnswerKind kind, int choice)
{
    if (kind == AnswerYesNo)
        return AnswerLetter::Stored(choice == 0 ? AnswerLetter::Yes : AnswerLetter::No);
    if (kind == AnswerColour)
        return AnswerLetter::Stored(choice == 0 ? AnswerLetter::Black : AnswerLetter::White);
    return QString();
}

OpenResult Open(const QString &path)
{
    OpenResult result;
    const QFileInfo info(path);
    const QString shown = QDir::toNativeSeparators(path);
    if (info.isDir()) {
        result.Error = QStringLiteral("%1 is a folder, not an exercise file.").arg(shown);
        return result;
    }
    if (!info.exists() || !info.isReadable()) {
        result.Error = QStringLiteral("%1 cannot be read.").arg(shown);
        return result;
    }
    const IniFile file(path);
    // A device, a pipe or a link that is not followed is no exercise file.
    if (const QString unreadable = file.ReadError(); !unreadable.isEmpty()) {
        result.Error = unreadable;
        return result;
    }
    const ExerciseFile::MainSection main = ExerciseFile::ReadMain(file, ExerciseFile::Reader::Editor);
    if (main.Count > ExerciseFile::MaxQuestions) {
        result.Error = QStringLiteral("%1 claims %2 questions; an exercise holds at most %3. "
                                      "The file was not opened.")
                           .arg(shown, QLocale(QLocale::English, QLocale::UnitedStates).toString(main.Count),
                                QLocale(QLocale::English, QLocale::UnitedStates).toString(ExerciseFile::MaxQuestions));
        return result;
    }
    result.TypeLocked = main.Count != 0;
    Exercise &data = result.Data;
    data.Language = main.Language;
    data.Type = ExerciseFile::IsAnswerKind(main.Type) ? main.Type : -1;
    data.Headline = main.Headline;
    data.Description = main.Text;
    data.Author = main.Author;
    data.AuthorURL = main.AuthorURL;
    file.Read([&](const IniDocument &doc) { data.Utf8 = doc.IsUtf8(); });
    const QStringList cut = ExerciseFile::CutValues(file, main.Count);
    if (!cut.isEmpty())
        result.Warning = QStringLiteral("Some texts of %1 are longer than %2 bytes, all that can be read back, and "
                                        "were opened cut: %3. Saving keeps them cut.")
                             .arg(shown)
                             .arg(ExerciseFile::MaxValueBytes)
                             .arg(cut.join(QStringLiteral(", ")));
    data.Questions = ExerciseFile::ReadQuestions(file, main, ExerciseFile::Reader::Editor);
    return result;
}

// A text that fits code page 1252 takes one byte per character unless the file is UTF-8. An "é"
// therefore counts 1 byte in the first case and 2 in the second. A text that does not fit is
// counted in UTF-8 either way.
qsizetype ValueBytes(const QString &text, bool utf8)
{
    return !utf8 && TextCodec::FitsCp1252(text) ? text.size() : text.toUtf8().size();
}

// Shortens the text until it fits and moves the cursor position along with it. Text after the
// cursor is kept as long as there is something before it to drop. The size is measured anew after
// each step, because removing the last character outside code page 1252 can shrink the byte count
// of all the rest.
QString FitValue(const QString &text, int &position, bool utf8)
{
    QString fitted = text;
    position = std::clamp(position, 0, int(fitted.size()));
    qsizetype bytes = ValueBytes(fitted, utf8);
    while (bytes > ExerciseFile::MaxValueBytes) {
        // Drop what was typed last; with nothing before the cursor, the end.
        // A pasted text may be long: drop in steps no larger than the excess
        // (a character of UTF-16 takes at most three bytes of UTF-8).
        const qsizetype excess = bytes - ExerciseFile::MaxValueBytes;
        const bool singleBytes = !utf8 && TextCodec::FitsCp1252(fitted);
        const int at = position > 0 ? position : int(fitted.size());
        // In single bytes the excess is the exact number of characters to drop. In UTF-8 an excess
        // of 7 drops 7 / 3 = 2 units, at most 6 bytes, and the loop goes round again. An excess of
        // 1 or 2 still drops one unit, so the loop always advances.
        int length = int(std::min<qsizetype>(at, singleBytes ? excess : std::max<qsizetype>(1, excess / 3)));
        // Never leaves half a surrogate pair behind. With a pair at indexes 1 and 2, at = 3 and
        // length = 1, the cut would begin on the low half, so length grows to 2 and both halves
        // go.
        if (at - length > 0 && fitted.at(at - length).isLowSurrogate() && fitted.at(at - length - 1).isHighSurrogate())
            ++length;
        fitted.remove(at - length, length);
        // The removed text lay directly before the cursor. When the cut was made at the end
        // instead, the position stays 0.
        if (position > 0)
            position -= length;
        bytes = ValueBytes(fitted, utf8);
    }
    return fitted;
}

QString SaveRefusal(const Exercise &exercise)
{
    if (exercise.Language.isEmpty() || exercise.Headline.isEmpty() || exercise.Description.isEmpty()
        || exercise.Questions.isEmpty())
        return QStringLiteral("Language code, headline, description and at least one question must be "
                              "entered for saving");
    QList<QPair<QString, QString>> texts = {{QStringLiteral("The language code"), exercise.Language},
                                            {QStringLiteral("The headline"), exercise.Headline},
                                            {QStringLiteral("The description"), exercise.Description},
                                            {QStringLiteral("The author"), exercise.Author},
                                            {QStringLiteral("The author URL"), exercise.AuthorURL}};
    for (qsizetype i = 0; i < exercise.Questions.size(); ++i) {
        const TQO &question = exercise.Questions.at(i);
        texts.append({QStringLiteral("The text of question %1").arg(i + 1), question.Q});
        texts.append({QStringLiteral("The answer of question %1").arg(i + 1), question.A});
        texts.append({QStringLiteral("The position of question %1").arg(i + 1), question.B});
    }
    // The file becomes UTF-8 as a whole when one text needs it.
    bool utf8 = exercise.Utf8;
    for (const auto &text : texts)
        utf8 = utf8 || !TextCodec::FitsCp1252(text.second);
    for (const auto &text : texts) {
        if (ValueBytes(OneLine(text.second), utf8) > ExerciseFile::MaxValueBytes)
            return QStringLiteral("%1 takes %2 bytes in the file, more than the %3 that can be read back. "
                                  "Shorten it for saving.")
                .arg(text.first)
                .arg(ValueBytes(OneLine(text.second), utf8))
                .arg(ExerciseFile::MaxValueBytes);
    }
    return {};
}

void Save(const QString &path, const Exercise &exercise)
{
    ExerciseFile::MainSection main;
    main.Language = OneLine(exercise.Language);
    main.Headline = OneLine(exercise.Headline);
    main.Type = exercise.Type;
    main.Text = OneLine(exercise.Description);
    main.Author = OneLine(exercise.Author);
    main.AuthorURL = OneLine(exercise.AuthorURL);
    QList<TQO> questions;
    questions.reserve(exercise.Questions.size());
    for (const TQO &question : exercise.Questions)
        questions.append({OneLine(question.Q), OneLine(question.A), OneLine(question.B)});
    // No lock file is left beside the user's exercise files.
    IniFile file(path, IniFile::Locking::NoLockFile);
    ExerciseFile::Write(file, main, questions);
}

QString OneLine(const QString &text)
{
    if (!text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    QString line = text;
    // The pair must go first. Otherwise each half would be replaced separately and "a\r\nb" would
    // get two spaces instead of one.
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    line.replace(u'\r', u' ');
    line.replace(u'\n', u' ');
    return line;
}

// The setting is read at each call, and a missing address is replaced by a hint on where to set
// it.
QString AboutText()
{
    const QString address = InstallSettings::Read(QStringLiteral("Online"), QStringLiteral("ProjectAddress"));
    const QString shownAddress = address.isEmpty()
        ? QStringLiteral("The project's web address is not configured "
                         "(setting ProjectAddress in section [Online] of varnel.ini).")
        : address;
    return QStringLiteral("Varnel Exercise Editor\nVersion ") + QLatin1String(Version::Text) + QStringLiteral("\n\n")
        + shownAddress;
}

// The order is that of the piece codes and of FenLetters, because the same number indexes all
// three. The star comes last, at index 12, where FenLetters has no entry. Reordering one list
// alone would mislabel pieces.
QStringList PieceNames()
{
    return {QStringLiteral("white Queen"),  QStringLiteral("white King"), QStringLiteral("white Bishop"),
            QStringLiteral("white Knight"), QStringLiteral("white Rook"), QStringLiteral("white Pawn"),
            QStringLiteral("black Queen"),  QStringLiteral("black King"), QStringLiteral("black Bishop"),
            QStringLiteral("black Knight"), QStringLiteral("black Rook"), QStringLiteral("black Pawn"),
            QStringLiteral("Star")};
}

// File and rank both count from 0 here, unlike the rank of a BoardItem, which starts at 1. Piece 1
// with file 4 and rank 0 gives the label "white King@E1" and an item ending in "e1". Only the
// label uses a capital file letter.
BoardLine AddedLine(int piece, int file, int rank)
{
    const QString code = PieceCodeText(static_cast<PieceCode>(piece));
    const QChar fileLetter(u'a' + file);
    const QChar rankDigit(u'1' + rank);
    return {PieceNames().at(piece) + u'@' + fileLetter.toUpper() + rankDigit, code + fileLetter + rankDigit};
}

QList<BoardLine> LinesOf(const QString &board)
{
    // The list shows the items as written. One whose rank is no digit, where
    // a diagram of the string ends, is listed too, and the list goes on after it.
    QList<BoardLine> lines;
    const QString text = board.left(MaxBoardStringLength);
    qsizetype start = 0;
    while (start < text.size()) {
        // Each pass reads from start onwards, so the positions it returns are relative to start
        // and need it added before they index the whole text.
        const BoardReading reading = ReadBoardString(text.mid(start));
        for (const BoardItem &item : reading.Items)
            lines.append(LineOfItem(item.Code, text.mid(start + item.Position, 4)));
        if (!reading.ConversionFailed)
            break;
        const qsizetype failed = start + reading.FailedAt;
        lines.append(LineOfItem(PieceCodeFromText(QStringView(text).mid(failed, 2)), text.mid(failed, 4)));
        // Skips the four characters of the item and its separator. An item that fails at position
        // 5 makes the next pass start at 10, and since start always grows, the loop ends.
        start = failed + 5;
    }
    return lines;
}

// Joins the items with single commas, the spacing of five characters per item that LinesOf steps
// by. An empty list gives an empty string.
QString BoardStringOf(const QList<BoardLine> &lines)
{
    QStringList items;
    items.reserve(lines.size());
    for (const BoardLine &line : lines)
        items.append(line.Item);
    return items.join(u',');
}

// Uses only the first field, the piece placement. Side to move and counters may be present or
// absent and are ignored. The check covers the form of the ranks, not whether the position is
// possible in a game.
FenReading ReadFen(const QString &fen)
{
    FenReading reading;
    const QString placement = fen.trimmed().section(u' ', 0, 0, QString::SectionSkipEmpty);
    if (placement.isEmpty()) {
        reading.Error = QStringLiteral("The FEN is empty.");
        return reading;
    }
    const QStringList ranks = placement.split(u'/');
    if (ranks.size() != 8) {
        reading.Error = QStringLiteral("A FEN needs 8 ranks separated by \"/\"; this one has %1.").arg(ranks.size());
        return reading;
    }
    QList<BoardLine> lines;
    for (int row = 0; row < 8; ++row) {
        // A FEN starts with rank 8, so row 0 is rank 8 and row 7 is rank 1.
        const int rank = 8 - row;
        int file = 0;
        for (const QChar c : ranks[row]) {
            // In "4K3" the 4 moves file to 4, the king is placed on the e-file and moves it to 5,
            // and the 3 brings it to 8, a full rank.
            if (c >= u'1' && c <= u'8') {
                file += c.unicode() - u'0';
            } else {
                const auto letter = std::find(FenLetters.begin(), FenLetters.end(), c.toLatin1());
                if (c.unicode() > 127 || letter == FenLetters.end()) {
                    reading.Error = QStringLiteral("Rank %1 of the FEN holds \"%2\", which is no piece letter "
                                                   "(KQRBNP, kqrbnp) or number of empty squares (1 to 8).")
                                        .arg(rank)
                                        .arg(c);
                    return reading;
                }
                // A piece beyond the h-file is counted but not listed. In "8p" the pawn raises
                // file to 9, which ends the scan and is reported below as too many squares.
                if (file < 8) {
                    const int piece = int(letter - FenLetters.begin());
                    const QString item
                        = PieceCodeText(static_cast<PieceCode>(piece)) + QChar(u'a' + file) + QChar(u'0' + rank);
                    lines.append(LineOfItem(piece, item));
                }
                ++file;
            }
            if (file > 8)
                break;
        }
        if (file != 8) {
            reading.Error = QStringLiteral("Rank %1 of the FEN covers %2 squares instead of 8.")
                                .arg(rank)
                                .arg(file > 8 ? QStringLiteral("more than 8") : QString::number(file));
            return reading;
        }
    }
    // Handed over only after all eight ranks have passed, so a reading with an error carries no
    // partial list.
    reading.Lines = lines;
    return reading;
}

// Returns the piece placement only, without side to move or counters. When two items name the same
// square, the later one wins.
QString FenOf(const QList<BoardLine> &lines)
{
    // The braces set every square to 0, which marks it as empty further down.
    std::array<std::array<char, 8>, 8> board{}; // [rank index][file]
    const BoardReading reading = ReadBoardString(BoardStringOf(lines));
    for (const BoardItem &item : reading.Items) {
        // The star has to be skipped before FenLetters is indexed, as that array ends with the
        // black pawn. The range test does the same for the board array.
        if (item.Code == StarMarker || item.File < 0 || item.File > 7 || item.Rank < 1 || item.Rank > 8)
            continue;
        board[std::size_t(item.Rank - 1)][std::size_t(item.File)] = FenLetters[item.Code];
    }
    QString fen;
    for (int rank = 8; rank >= 1; --rank) {
        int empty = 0;
        for (int file = 0; file < 8; ++file) {
            const char piece = board[std::size_t(rank - 1)][std::size_t(file)];
            if (piece == 0) {
                ++empty;
                continue;
            }
            // A run of empty squares is written just before the piece that ends it, or after the
            // loop when it reaches the h-file. A lone white king on e1 gives "4K3", and an empty
            // rank gives "8".
            if (empty > 0)
                fen += QString::number(empty);
            empty = 0;
            fen += QChar::fromLatin1(piece);
        }
        if (empty > 0)
            fen += QString::number(empty);
        if (rank > 1)
            fen += u'/';
    }
    return fen;
}

} // namespace EditorCore
