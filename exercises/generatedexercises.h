#pragma once

#include "exercise.h"

#include <array>
#include <optional>

// The five exercises that make up every question at random from squares of
// the board. Each holds no state; all texts are constants.

// Square names and the relations the exercises ask about. A square is a file
// index f and a rank index r, both 0 to 7 (0 is the a-file and rank 1).
namespace Squares {
QString Name(int file, int rank);
bool IsLight(int file, int rank);
bool OnCommonDiagonal(int f1, int r1, int f2, int r2);
bool IsKnightMove(int f1, int r1, int f2, int r2);
} // namespace Squares

// Relative weights of the 64 squares for the draws of the generated
// exercises, indexed file * 8 + rank. A square is drawn with probability
// weight / sum of weights; every weight is at least 1, so no square is ever
// excluded.
using SquareWeights = std::array<int, 64>;
constexpr int MaxSquareWeight = 1000000;

// Base of the five: constant texts, answers judged by their first letter.
class TGeneratedExercise : public TExercise
{
public:
    AnswerKind GetAnswerKind() const override { return Kind; }
    QString GetHeadline() const override { return QString::fromLatin1(Headline); }
    QString GetDescription() const override { return QString::fromLatin1(Description); }
    QString GetName() const override { return QStringLiteral("Exercise#%1").arg(Number); }
    // "Exercise #&n" and the headline in double quotes.
    QString GetMenuCaption() const override;
    double GetFactor() const override { return Factor; }
    bool CheckAnswer(const TMOXQuestion &question, const QString &answer) const override;

    // Draws every square of the following questions by these weights (one
    // draw below their sum per square) instead of as a file and a rank drawn
    // uniformly; weights below 1 count as 1, above MaxSquareWeight as MaxSquareWeight. Without weights (the default,
    // and after ClearSquareWeights) the draws are the uniform ones, draw for
    // draw. The answers, and how they are judged, do not change.
    void SetSquareWeights(const SquareWeights &weights);
    void ClearSquareWeights() { Weights.reset(); }
    bool HasSquareWeights() const { return Weights.has_value(); }

protected:
    TGeneratedExercise(int number, AnswerKind kind, double factor, const char *headline, const char *description)
        : Number(number)
        , Kind(kind)
        , Factor(factor)
        , Headline(headline)
        , Description(description)
    {
    }

private:
    int Number;
    AnswerKind Kind;
    double Factor;
    const char *Headline;
    const char *Description;

protected:
    // Cumulative weights of the squares, when set.
    std::optional<SquareWeights> Weights;
};

// The colour of one square.
class TExercise1 : public TGeneratedExercise
{
public:
    TExercise1();
    void NewQuestion(TMOXQuestion &question) override;
};

// Two squares of the same colour.
class TExercise2 : public TGeneratedExercise
{
public:
    TExercise2();
    void NewQuestion(TMOXQuestion &question) override;
};

// Two squares on one diagonal.
class TExercise3 : public TGeneratedExercise
{
public:
    TExercise3();
    void NewQuestion(TMOXQuestion &question) override;
};

// Three squares on one diagonal.
class TExercise4 : public TGeneratedExercise
{
public:
    TExercise4();
    void NewQuestion(TMOXQuestion &question) override;
};

// A knight's move from one square to another.
class TExercise5 : public TGeneratedExercise
{
public:
    TExercise5();
    void NewQuestion(TMOXQuestion &question) override;
};
