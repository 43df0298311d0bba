#include "bankwriter.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// The members are text because they are pasted into generated source: Array, AnswerKind and Factor
// go out bare, as identifiers and a number, the others as string literals.
struct ExerciseText
{
    const char *Array; // name of the bank's array in the written file
    const char *AnswerKind; // enumerator of the answer kind
    const char *Name;
    const char *MenuCaption;
    const char *Headline;
    const char *Description;
    const char *Factor;
};

// The exercises' own texts. They are UTF-8 here; the written file spells every
// character outside ASCII as a universal character name, so the acute accent
// (character 180 of the Windows Western code page) becomes U+00B4.
const char *const MateDescription = "You have to \"see\" the position and to tell the program if Black is \"dead\" "
                                    "or not. To say yes Black is mate click \"yes\" otherwise \"no\"";

// Entry b describes bank b, so reordering here means reordering the banks too. The "s" after
// \xC2\xB4 ends the hexadecimal escape; a following letter from a to f would be drawn into it.
const ExerciseText Texts[6] = {
    {"KnightInTwoMoves", "AnswerYesNo", "Exercise#6", "Exercise #&6 \"Knight moves to ... (2 moves)?\"",
     "Knight moves to ... (2 moves)?",
     "This time we again have a knight on a given square. You have to visualize that knight and to tell the "
     "program if he is able to go to another given square in now 2 moves by yes or no.",
     "2.0"},
    {"MateRook", "AnswerYesNo", "Exercise#7", "Exercise #&7 \"Is this mate (1 Rook) ?\"", "Is this mate (1 Rook) ?",
     MateDescription, "2.0"},
    {"MateRookPawn", "AnswerYesNo", "Exercise#8", "Exercise #&8 \"Is this mate (1 white Rook, 1 black pawn) ?\"",
     "Is this mate (1 white Rook, 1 black pawn) ?", MateDescription, "2.5"},
    {"MateRookBishopPawn", "AnswerYesNo", "Exercise#9",
     "Exercise #&9 \"Is this mate (1 white Rook and Bishop, 1 black pawn) ?\"",
     "Is this mate (1 white Rook and Bishop, 1 black pawn) ?", MateDescription, "3.5"},
    {"MateRookKnightPawn", "AnswerYesNo", "Exercise#10",
     "Exercise #&10 \"Is this mate (1 white Rook and Knight, 1 black pawn) ?\"",
     "Is this mate (1 white Rook and Knight, 1 black pawn) ?", MateDescription, "3.5"},
    {"BestMove", "AnswerTyped", "Exercise#11", "Exercise #&11 \"White\xC2\xB4s best move is\" ?",
     "White\xC2\xB4s best move is (Easy not more then 12 pieces on the board) ?",
     "Here it gets difficult, you have to visualize the best move for white. Many different positions. More "
     "options then \"only\" looking for mate. You have to \"see\" the position and to tell the program what the "
     "best move for white is. You do this by using the short algebraic notation. (e.g. h3, Ke8, Qf7, Rc6, Ba2, "
     "Nh1 if you think white\xC2\xB4s best move is to capture an opponents piece use an \"x\" e.g. axb3, Kxh5, "
     "Qxe7, Nxc4. In addition you have to tell if it is check \"+\" or checkmate \"#\" e.g. Bxa4+, Qe1#, Nf4+, "
     "Rxh1#. A promotion is written with \"=\" and the new piece e.g. e8=Q, gxh8=Q, a8=N+. I think you get it)",
     "5.0"},
};

// A C++ string literal for single-byte bank text: only ASCII is expected.
std::string Literal(const std::string &text)
{
    // A question holds a line feed and a carriage return between its two lines; written raw they
    // would break the literal.
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        default:
            out += c;
        }
    }
    return out + "\"";
}

// QStringLiteral pieces for UTF-8 text, cut into lines of moderate length.
std::string TextLiteral(const std::string &utf8, const std::string &indent)
{
    std::string out = "QStringLiteral(";
    std::string line = "\"";
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        // Plain char may be signed; a byte of 0xC2 would then be negative and never equal the
        // constant.
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c == 0xC2 && i + 1 < utf8.size()) {
            // Two-byte UTF-8 for U+0080 to U+00BF: the only non-ASCII we use.
            char buffer[16];
            std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned char>(utf8[++i]));
            line += buffer;
        } else if (c == '"' || c == '\\') {
            line += '\\';
            line += static_cast<char>(c);
        } else {
            line += static_cast<char>(c);
        }
        // Cuts come only after a space, so never inside an escape, and the compiler joins the
        // adjacent literals again. The last character gets no cut, which would leave an empty
        // literal behind.
        if (line.size() > 72 && c == ' ' && i + 1 < utf8.size()) {
            out += line + "\"\n" + indent;
            line = "\"";
        }
    }
    return out + line + "\")";
}

} // namespace

bool WriteQuestionBanks(const std::string &path, const std::vector<std::vector<BankEntry>> &banks, unsigned seed)
{
    std::ostringstream out;
    out << "// The six built-in exercises that draw their questions from a bank.\n"
           "//\n"
           "// Written by the bank generator (tools/bankgen) from seed "
        << seed
        << ". Do not\n"
           "// edit by hand: change the generator and run it again. The note behind each\n"
           "// entry says what kind of question it is.\n\n"
           "#include \"questionbanks.h\"\n\n"
           "namespace {\n\n";
    for (std::size_t b = 0; b < banks.size(); ++b) {
        out << "const TExBankEntry " << Texts[b].Array << "[" << banks[b].size() << "] = {\n";
        for (const BankEntry &entry : banks[b]) {
            out << "    {" << Literal(entry.Question) << ", " << Literal(entry.Answer) << ", " << Literal(entry.Board)
                << "}, // " << entry.Note << "\n";
        }
        out << "};\n\n";
    }
    out << "template<std::size_t Count>\n"
           "TExData Record(AnswerKind answerKind, QString name, QString menuCaption, QString headline, QString "
           "description,\n"
           "               double factor, const TExBankEntry (&questions)[Count])\n"
           "{\n"
           "    TExData data;\n"
           "    data.AnswerKind = answerKind;\n"
           "    data.Name = std::move(name);\n"
           "    data.MenuCaption = std::move(menuCaption);\n"
           "    data.Headline = std::move(headline);\n"
           "    data.Description = std::move(description);\n"
           "    data.Factor = factor;\n"
           "    data.QuestionCount = static_cast<qint32>(Count);\n"
           "    data.Questions = questions;\n"
           "    return data;\n"
           "}\n\n"
           "} // namespace\n\n"
           "std::array<TExData, 6> BuiltInExerciseData()\n"
           "{\n"
           "    return {\n";
    const std::string indent(15, ' ');
    for (std::size_t b = 0; b < banks.size(); ++b) {
        const ExerciseText &text = Texts[b];
        out << "        Record(" << text.AnswerKind << ", " << TextLiteral(text.Name, indent) << ",\n"
            << indent << TextLiteral(text.MenuCaption, indent) << ",\n"
            << indent << TextLiteral(text.Headline, indent) << ",\n"
            << indent << TextLiteral(text.Description, indent + std::string(15, ' ')) << ",\n"
            << indent << text.Factor << ", " << text.Array << "),\n";
    }
    out << "    };\n"
           "}\n";
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file)
        return false;
    file << out.str();
    return static_cast<bool>(file);
}
