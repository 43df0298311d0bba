#pragma once

#include "exercise.h"

// One question of a compiled-in question bank. The three texts are at most
// 128 single-byte characters each; note the order differs from TMOXQuestion.
struct TExBankEntry
{
    const char *Question; // "\n\r" separates White's line from Black's
    const char *Answer; // "y"/"n", or a move such as "%R%a8+"
    const char *Board;
};

// The description of a data-driven exercise: a built-in question bank, or
// (with Questions null) an exercise file.
struct TExData
{
    ::AnswerKind AnswerKind = AnswerColour;
    QString Name;
    QString MenuCaption;
    QString Headline;
    QString Description;
    double Factor = 0.0;
    qint32 QuestionCount = 0;
    const TExBankEntry *Questions = nullptr;
};

// An exercise that asks the questions of a bank. The bank is referred to, not
// copied, and is never changed.
class TExerciseD : public TExercise
{
public:
    explicit TExerciseD(const TExData &data);

    AnswerKind GetAnswerKind() const override { return Data.AnswerKind; }
    QString GetHeadline() const override { return Data.Headline; }
    QString GetDescription() const override { return Data.Description; }
    QString GetName() const override { return Data.Name; }
    QString GetMenuCaption() const override { return Data.MenuCaption; }
    double GetFactor() const override { return Data.Factor; }
    // Draws an entry with replacement (repeats are possible) and maps a stored
    // "y"/"n" (yes/no kind) or "w"/"b" (colour kind) to "Yes"/"No", "White"/"Black".
    void NewQuestion(TMOXQuestion &question) override;
    bool CheckAnswer(const TMOXQuestion &question, const QString &answer) const override;

    TExData Data;
};

// Maps a stored short answer to the text the question carries, by answer kind.
QString AnswerFromStored(AnswerKind answerKind, const QString &stored);
