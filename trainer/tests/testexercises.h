#pragma once

#include "exercise.h"

// A stand-in exercise with a name and factor the test chooses.
class FakeExercise : public TExercise
{
public:
    FakeExercise(const QString &name, double factor)
        : Name(name)
        , Factor(factor)
    {
    }

    AnswerKind GetAnswerKind() const override { return AnswerYesNo; }
    QString GetHeadline() const override { return QString(); }
    QString GetDescription() const override { return QString(); }
    QString GetName() const override { return Name; }
    QString GetMenuCaption() const override { return Name; }
    double GetFactor() const override { return Factor; }
    void NewQuestion(TMOXQuestion &question) override { question = {}; }
    bool CheckAnswer(const TMOXQuestion &, const QString &) const override { return false; }

    // The exercise loaded from a file changes its identifier with each file.
    void SetName(const QString &name) { Name = name; }
    void SetFactor(double factor) { Factor = factor; }

private:
    QString Name;
    double Factor;
};

// Fills the (process-wide) registry once with the trainer's layout: eleven
// exercises "Exercise#1" to "Exercise#11" with their factors, then the
// loaded-file exercise (factor 0, no identifier until a file is "loaded").
// Returns that last one.
FakeExercise *RegisterTestExercises();
