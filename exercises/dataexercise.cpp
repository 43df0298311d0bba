#include "dataexercise.h"

#include "clock.h"
#include "textcodec.h"

TExerciseD::TExerciseD(const TExData &data)
    : Data(data)
{
}

void TExerciseD::NewQuestion(TMOXQuestion &question)
{
    if (!Data.Questions || Data.QuestionCount < 1) {
        question = TMOXQuestion();
        return;
    }
    // Only the lowest eight bits of the draw count, which keeps every index
    // inside a bank of up to 256 questions.
    const int index = Clock::DrawBelow(Data.QuestionCount) & 0xFF;
    const TExBankEntry &entry = Data.Questions[index];
    question.Question = TextCodec::DecodeCp1252(QByteArray(entry.Question));
    question.Board = TextCodec::DecodeCp1252(QByteArray(entry.Board));
    question.Answer = AnswerFromStored(Data.AnswerKind, TextCodec::DecodeCp1252(QByteArray(entry.Answer)));
}

bool TExerciseD::CheckAnswer(const TMOXQuestion &question, const QString &answer) const
{
    if (Data.AnswerKind == AnswerTyped)
        return CheckTypedAnswer(question, answer);
    return CheckFirstLetter(question, answer);
}

QString AnswerFromStored(AnswerKind answerKind, const QString &stored)
{
    // Compared whole and with letter case: "Y" or "yes" stay as they are.
    if (answerKind == AnswerYesNo) {
        if (stored == AnswerLetter::Stored(AnswerLetter::No))
            return QStringLiteral("No");
        if (stored == AnswerLetter::Stored(AnswerLetter::Yes))
            return QStringLiteral("Yes");
    } else if (answerKind == AnswerColour) {
        if (stored == AnswerLetter::Stored(AnswerLetter::Black))
            return QStringLiteral("Black");
        if (stored == AnswerLetter::Stored(AnswerLetter::White))
            return QStringLiteral("White");
    }
    return stored;
}
