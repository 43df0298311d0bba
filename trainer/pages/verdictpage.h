#pragma once

#include <QWidget>

class Language;
class QFrame;
class QLabel;
class QPushButton;
class PictureBook;
class RxLabel;

// A verdict page: the board of the question answered, the stopwatch with the
// answer's seconds, the verdict's figures and Continue. The page of a correct
// answer ("Corr") shows the seconds and the points earned, the page of a wrong
// one ("Err") the correct answer and the points lost.
class VerdictPage : public QWidget
{
    Q_OBJECT
public:
    enum Kind { Correct, Wrong };

    // Makes the page of kind in parent (a page stack), its controls named as
    // that kind's component names.
    VerdictPage(Kind kind, PictureBook *pictures, QWidget *parent);

    // Gives the page's controls the captions of language (MainWindowPages::ApplyCaptions).
    void ApplyTexts(const Language &language);

    // Shows seconds on the stopwatch.
    void ShowSeconds(qint64 seconds);
    // Draws board (a board string) as the page's diagram, then shows the
    // figures: on the page of a correct answer points and seconds, on the page
    // of a wrong one the correct answer as the language shows it. A board
    // string with a fault leaves the diagram partly drawn.
    void ShowVerdict(const QString &board, qint64 seconds, int points);
    void ShowVerdict(const QString &board, const QString &correctAnswer);
    // On the page of a wrong answer: shows line under the correct answer (a
    // typed answer that is the right move written otherwise); an empty line
    // hides it.
    void ShowRightMove(const QString &line);
    // Tells assistive tools what the page shows: the diagram's name and, as
    // its description, the position in words; Continue, which takes the
    // focus when the page shows, is named with the verdict as the page's
    // labels say it (right or wrong, seconds and points or the correct answer)
    // and its caption, and described by the position too, so that a screen
    // reader reads the verdict and the position as soon as the page shows.
    // Call after ShowVerdict.
    void DescribeVerdict(const QString &diagramName, const QString &position);
    // Shows or hides the board with its frame.
    void SetBoardShown(bool shown);

signals:
    void ContinueClicked();

private:
    friend class TrainerProbe;

    void DrawDiagram(const QString &board);

    QFrame *BoardPanel = nullptr; // Panel4 or Panel2
    QLabel *BoardImage = nullptr; // cb2 or cb1
    RxLabel *Seconds = nullptr; // time2 or time3
    // The page of a correct answer.
    RxLabel *L_time = nullptr;
    RxLabel *L_points = nullptr;
    // The page of a wrong answer.
    RxLabel *L_cAnswer = nullptr;
    RxLabel *L_rightMove = nullptr;
    QPushButton *Continue = nullptr; // B_Continue1 or B_Continue2
    // The labels that say the verdict, in reading order, by sentence.
    QList<QList<QLabel *>> VerdictSentences;
};
