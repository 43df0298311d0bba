#pragma once

#include "exercise.h"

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
