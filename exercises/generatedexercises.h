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

// Base of the five: the answer is a colour or yes/no, judged by its first letter.
class TGeneratedExercise : public TExercise
{
public:
    QString GetMenuCaption() const override;
    bool CheckAnswer(const TMOXQuestion &question, const QString &answer) const override;

protected:
    // The exercise's number, 1 to 5, as in its identifier "Exercise#n".
    virtual int Number() const = 0;
};

class TExercise1 : public TGeneratedExercise
{
public:
    quint8 GetAnswerKind() const override { return AnswerColour; }
    QString GetHeadline() const override;
    QString GetDescription() const override;
    QString GetName() const override;
    double GetFactor() const override { return 1.0; }
    void NewQuestion(TMOXQuestion &question) override;

protected:
    int Number() const override { return 1; }
};

class TExercise2 : public TGeneratedExercise
{
public:
    quint8 GetAnswerKind() const override { return AnswerYesNo; }
    QString GetHeadline() const override;
    QString GetDescription() const override;
    QString GetName() const override;
    double GetFactor() const override { return 1.0; }
    void NewQuestion(TMOXQuestion &question) override;

protected:
    int Number() const override { return 2; }
};

class TExercise3 : public TGeneratedExercise
{
public:
    quint8 GetAnswerKind() const override { return AnswerYesNo; }
    QString GetHeadline() const override;
    QString GetDescription() const override;
    QString GetName() const override;
    double GetFactor() const override { return 1.0; }
    void NewQuestion(TMOXQuestion &question) override;

protected:
    int Number() const override { return 3; }
};

class TExercise4 : public TGeneratedExercise
{
public:
    quint8 GetAnswerKind() const override { return AnswerYesNo; }
    QString GetHeadline() const override;
    QString GetDescription() const override;
    QString GetName() const override;
    double GetFactor() const override { return 1.5; }
    void NewQuestion(TMOXQuestion &question) override;

protected:
    int Number() const override { return 4; }
};

class TExercise5 : public TGeneratedExercise
{
public:
    quint8 GetAnswerKind() const override { return AnswerYesNo; }
    QString GetHeadline() const override;
    QString GetDescription() const override;
    QString GetName() const override;
    double GetFactor() const override { return 2.0; }
    void NewQuestion(TMOXQuestion &question) override;

protected:
    int Number() const override { return 5; }
};
