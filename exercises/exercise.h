#pragma once

#include "exercisefile.h"

#include <QString>
#include <QtGlobal>

// One question: the board string drawn after the answer, the question text
// (may hold %word% placeholders and line breaks) and the correct answer.
struct TMOXQuestion
{
    QString Board;
    QString Question;
    QString Answer;
};

// A training task. Exercises keep no state between calls: NewQuestion depends
// only on the exercise's data and on random draws, CheckAnswer only on its
// arguments (and, for typed answers, on the current language's chess words).
class TExercise
{
public:
    virtual ~TExercise() = default;

    virtual AnswerKind GetAnswerKind() const = 0;
    virtual QString GetHeadline() const = 0;
    virtual QString GetDescription() const = 0;
    // The identifier: section of the language file, stem of the result keys.
    // Always ask anew: the loaded exercise changes it with each file.
    virtual QString GetName() const = 0;
    // Caption of the Exercises menu item; "&" marks the access key.
    virtual QString GetMenuCaption() const = 0;
    virtual double GetFactor() const = 0;
    // Sets all three fields of question.
    virtual void NewQuestion(TMOXQuestion &question) = 0;
    virtual bool CheckAnswer(const TMOXQuestion &question, const QString &answer) const = 0;
};

// The rule shared by the colour and yes/no kinds: the answer, ASCII letters in
// capitals, equals the first character of the question's answer in capitals.
bool CheckFirstLetter(const TMOXQuestion &question, const QString &answer);
// The rule of the typed kind: the answer equals the stored answer or its
// placeholder expansion with the current chess words, ASCII case ignored.
bool CheckTypedAnswer(const TMOXQuestion &question, const QString &answer);
