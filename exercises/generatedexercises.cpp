/*
 * Makes up chess board questions by drawing random squares and working out the answer from their
 * file and rank indices. Each NewQuestion draws its squares, redraws those that break the
 * exercise's conditions, and then fills the question, answer and board texts from the same
 * squares, so the three agree. Where "Yes" would be rare, a first draw decides whether the squares
 * must satisfy the asked relation. The optional weights set on the base class change how likely
 * squares are, while the relations in Squares alone decide the answer.
 */
#include "generatedexercises.h"

#include "clock.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Equality compares both file and rank, which the redraw loops rely on to tell a repeated square.
struct Square
{
    int f = 0;
    int r = 0;
    bool operator==(const Square &) const = default;
};

// Every square is drawn as two draws below 8: the file first, then the rank.
// With weights (cumulative, see TGeneratedExercise::Weights) it is one draw
// below their sum instead.
Square DrawSquare(const std::optional<SquareWeights> &cumulative)
{
    Square s;
    if (cumulative) {
        const int pick = Clock::DrawBelow(cumulative->back());
        // Finds the first running sum greater than pick, so each square owns as many picks as its
        // weight. With weights 3, 1, ... the sums start 3, 4: picks 0 to 2 give index 0 and pick 3
        // gives index 1.
        const auto at = std::upper_bound(cumulative->begin(), cumulative->end(), pick);
        const int index = static_cast<int>(at - cumulative->begin());
        // Undoes file * 8 + rank: index 10 gives file 1 and rank 2, the square b3.
        s.f = index / 8;
        s.r = index % 8;
        return s;
    }
    s.f = Clock::DrawBelow(8);
    s.r = Clock::DrawBelow(8);
    return s;
}

QString Name(Square s)
{
    return Squares::Name(s.f, s.r);
}

bool Diagonal(Square a, Square b)
{
    return Squares::OnCommonDiagonal(a.f, a.r, b.f, b.r);
}

QString YesNo(bool yes)
{
    return yes ? QStringLiteral("Yes") : QStringLiteral("No");
}

} // namespace

namespace Squares {

// There is no range check, so both indices must be 0 to 7; file 4 and rank 3 give "e4".
QString Name(int file, int rank)
{
    return QString(QChar(u'a' + file)) + QChar(u'1' + rank);
}

// An odd sum means light: a1 is 0 + 0 and dark, h1 is 7 + 0 and light.
bool IsLight(int file, int rank)
{
    return (file + rank) % 2 == 1;
}

// Holds for both diagonal directions, and also for a square with itself (0 == 0), so callers must
// rule out equal squares first.
bool OnCommonDiagonal(int f1, int r1, int f2, int r2)
{
    return std::abs(f1 - f2) == std::abs(r1 - r2);
}

// From g1 (6, 0) to f3 (5, 2) the distances are 1 and 2, so it holds; equal squares give 0 and 0
// and fail.
bool IsKnightMove(int f1, int r1, int f2, int r2)
{
    const int df = std::abs(f1 - f2);
    const int dr = std::abs(r1 - r2);
    return (df == 1 && dr == 2) || (df == 2 && dr == 1);
}

} // namespace Squares

// The headline is inserted last, so a percent sign in it could not be taken for a place marker.
QString TGeneratedExercise::GetMenuCaption() const
{
    return QStringLiteral("Exercise #&%1 \"%2\"").arg(Number).arg(GetHeadline());
}

void TGeneratedExercise::SetSquareWeights(const SquareWeights &weights)
{
    SquareWeights cumulative{};
    int sum = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        // The lower bound makes the sums strictly increasing, so every square keeps at least one
        // pick and redraw loops can still reach it. The upper bound keeps the total at 64,000,000
        // or less, which fits an int.
        sum += std::clamp(weights[i], 1, MaxSquareWeight);
        cumulative[i] = sum;
    }
    Weights = cumulative;
}

// Works because the two possible answers of an exercise start with different letters: "Yes" and
// "No", or "White" and "Black". New answer texts must keep that.
bool TGeneratedExercise::CheckAnswer(const TMOXQuestion &question, const QString &answer) const
{
    return CheckFirstLetter(question, answer);
}

// --- Colour of one square

TExercise1::TExercise1()
    : TGeneratedExercise(1, AnswerColour, 1.0, "What is the colour ?",
                         "This one is really easy. You have to visualize the given square.Once that is "
                         "done you have to tell the program if that square is white or black by clicking "
                         "\"White\" or \"Black\".")
{
}

void TExercise1::NewQuestion(TMOXQuestion &question)
{
    const Square s = DrawSquare(Weights);
    question.Question = Name(s);
    question.Answer = Squares::IsLight(s.f, s.r) ? QStringLiteral("White") : QStringLiteral("Black");
    question.Board = QStringLiteral("ST") + Name(s);
}

// --- Two squares, same colour

TExercise2::TExercise2()
    : TGeneratedExercise(2, AnswerYesNo, 1.0, "Two squares - same colour ?",
                         "Just a little harder, this time there are two given squares. You have to "
                         "visualize them and to tell the program if they are the same colour with saying "
                         "yes or no by typing \"y\" or \"n\".")
{
}

void TExercise2::NewQuestion(TMOXQuestion &question)
{
    const Square s1 = DrawSquare(Weights);
    Square s2 = DrawSquare(Weights);
    // Only the second square is redrawn; two equal squares would make the answer trivially "Yes".
    while (s2 == s1)
        s2 = DrawSquare(Weights);
    question.Question = Name(s1) + QStringLiteral(", ") + Name(s2);
    // Squares share a colour when their index sums have the same parity: a1 (0) and c1 (2) do, a1
    // and b1 (1) do not.
    question.Answer = YesNo((s1.f + s1.r) % 2 == (s2.f + s2.r) % 2);
    question.Board = QStringLiteral("ST") + Name(s1) + QStringLiteral(",ST") + Name(s2);
}

// --- Two squares, same diagonal

TExercise3::TExercise3()
    : TGeneratedExercise(3, AnswerYesNo, 1.0, "Two squares - same diagonal ?",
                         "Again we have two given squares. You have to visualize them and to tell the "
                         "program if they are on the same diagonal by saying yes or no with typing \"y\" "
                         "or \"n\".")
{
}

void TExercise3::NewQuestion(TMOXQuestion &question)
{
    // Half of the questions are forced onto a diagonal, so that "Yes" is not rare.
    const bool forced = Clock::DrawBelow(4) >= 2;
    Square s1;
    Square s2;
    do {
        s1 = DrawSquare(Weights);
        // Squares sharing a file or rank are never on one diagonal unless they are equal, so this
        // drops both the obvious "No" and the repeated square that Diagonal would accept.
        do {
            s2 = DrawSquare(Weights);
        } while (s2.f == s1.f || s2.r == s1.r);
    } while (forced && !Diagonal(s1, s2));
    question.Question = Name(s1) + QStringLiteral(", ") + Name(s2);
    // Computed from the squares rather than from forced, since an unforced pair may lie on a
    // diagonal by chance.
    question.Answer = YesNo(Diagonal(s1, s2));
    question.Board = QStringLiteral("ST") + Name(s1) + QStringLiteral(",ST") + Name(s2);
}

// --- Three squares, same diagonal

TExercise4::TExercise4()
    : TGeneratedExercise(4, AnswerYesNo, 1.5, "Three squares - same diagonal ?",
                         "Now we have three given squares. You have to visualize them and to tell the "
                         "program if they are on the same diagonal by saying yes or no with typing \"y\" "
                         "or \"n\".")
{
}

void TExercise4::NewQuestion(TMOXQuestion &question)
{
    // One question in three is forced onto a diagonal; free triples almost never are.
    const bool forced = Clock::DrawBelow(6) >= 4;
    Square s1;
    Square s2;
    Square s3;
    bool allOnDiagonals = false;
    do {
        s1 = DrawSquare(Weights);
        do {
            s2 = DrawSquare(Weights);
        } while (s2.f == s1.f || s2.r == s1.r);
        // The third square is checked against both earlier ones, so all three differ in file and
        // in rank.
        do {
            s3 = DrawSquare(Weights);
        } while (s3.f == s1.f || s3.f == s2.f || s3.r == s1.r || s3.r == s2.r);
        // All three pairs are needed, because two diagonals can meet in the middle square: a3, c1
        // and f4 pass the first two tests, but a3 and f4 are 5 files and 1 rank apart.
        allOnDiagonals = Diagonal(s1, s2) && Diagonal(s2, s3) && Diagonal(s1, s3);
    } while (forced && !allOnDiagonals);
    question.Question = Name(s1) + QStringLiteral(", ") + Name(s2) + QStringLiteral(", ") + Name(s3);
    question.Answer = YesNo(allOnDiagonals);
    question.Board
        = QStringLiteral("ST") + Name(s1) + QStringLiteral(",ST") + Name(s2) + QStringLiteral(",ST") + Name(s3);
}

// --- Knight move

TExercise5::TExercise5()
    : TGeneratedExercise(5, AnswerYesNo, 2.0, "Knight moves to ... (1 move)?",
                         "Here we have a knight on a given square. You have to visualize that knight and "
                         "to tell the program if he is able to go to the second given square in 1 move by "
                         "yes or no with typing \"y\" or \"n\".")
{
}

void TExercise5::NewQuestion(TMOXQuestion &question)
{
    // Half of the questions are forced to a knight move.
    const bool forced = Clock::DrawBelow(6) >= 3;
    Square s1;
    Square s2;
    do {
        s1 = DrawSquare(Weights);
        // Only equal squares are rejected here, so an unforced question may still show two squares
        // on one file or rank, with the answer "No".
        do {
            s2 = DrawSquare(Weights);
        } while (s2 == s1);
    } while (forced && !Squares::IsKnightMove(s1.f, s1.r, s2.f, s2.r));
    question.Question = Name(s1) + QStringLiteral(" -> ") + Name(s2);
    question.Answer = YesNo(Squares::IsKnightMove(s1.f, s1.r, s2.f, s2.r));
    question.Board = QStringLiteral("sS") + Name(s1) + QStringLiteral(",ST") + Name(s2);
}
