#pragma once

#include "exercisefile.h"

#include <QWidget>

class Language;
class QAbstractButton;
class QLineEdit;
class PictureBook;
class RxLabel;
class SpeedButton;

// The exercise page ("Ex"): the exercise's name, headline and description, the
// question, its stopwatch and the answer controls the exercise's answer kind
// calls for. It tells the answer given in Answered; it keeps no state of the
// question cycle.
class ExercisePage : public QWidget
{
    Q_OBJECT
public:
    // Makes the page in parent (a page stack) with no answer controls shown.
    ExercisePage(PictureBook *pictures, QWidget *parent);

    // Gives the page's controls the captions of language (MainWindowPages::ApplyCaptions).
    void ApplyTexts(const Language &language);

    // Shows an exercise's texts, each at the largest size up to the one its
    // length calls for at which it fits, and the answer controls of answerKind:
    // White and Black, Yes and No, or the typed answer with its Ok button (the
    // question then stands higher). An answer kind without controls shows none.
    void ShowExercise(const QString &name, const QString &headline, const QString &description, AnswerKind answerKind);
    // Shows a question's text (placeholders already expanded) at the largest
    // size up to the one its length calls for at which the whole text fits.
    void ShowQuestionText(const QString &text);
    // Shows the seconds on the stopwatch.
    void ShowSeconds(qint64 seconds);
    void ClearAnswer();
    // The typed answer as it stands.
    QString TypedAnswer() const;
    // Tells assistive tools the question: it becomes the description of each
    // answer control, so that a screen reader reads it with the control that
    // has the focus; the typed answer's field is named answerName.
    void DescribeQuestion(const QString &question, const QString &answerName);
    // Gives the keyboard focus to the typed answer, when it is shown.
    void FocusTypedAnswer();

    // The question's label and the typed answer's Ok button, for reading aloud.
    QWidget *QuestionLabel() const;
    QAbstractButton *AnswerButton() const;

signals:
    // An answer button was clicked: its answer letter (AnswerLetter::Given),
    // or the typed answer for Ok.
    void Answered(const QString &answer);

private:
    friend class TrainerProbe;

    RxLabel *ename = nullptr;
    RxLabel *qtitle = nullptr;
    RxLabel *qdesc = nullptr;
    RxLabel *q = nullptr;
    RxLabel *time = nullptr;
    SpeedButton *Btn_White = nullptr;
    SpeedButton *Btn_Black = nullptr;
    SpeedButton *Btn_Yes = nullptr;
    SpeedButton *Btn_No = nullptr;
    SpeedButton *Btn_Answer = nullptr;
    QLineEdit *T_Answer = nullptr;
};
