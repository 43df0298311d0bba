#pragma once

#include "editorcore.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The question dialog (Tqedit): one question's text, its answer and its
// position, entered piece by piece or as a FEN, with the diagram of the
// position. The main window makes it once and prepares it before each use;
// the piece, file and rank choices carry over from one use to the next.
class Tqedit : public QDialog
{
    Q_OBJECT
public:
    explicit Tqedit(QWidget *parent = nullptr);

    // Prepares the dialog for an exercise of an answer kind and a question:
    // its text, its answer (for the colour and yes/no kinds the choice of
    // EditorCore::AnswerChoice(), none when no button answers it), and its
    // board string.
    void Prepare(AnswerKind kind, const EditorCore::TQO &question);

    // The question as the dialog holds it: text, answer by kind and board
    // string. The answer of the colour and yes/no kinds is the prepared one
    // while its choice is the prepared one, else the chosen answer's letter
    // (EditorCore::ChoiceAnswer); for the typed kind the typed text.
    EditorCore::TQO Result() const;

    QString BoardString() const;
    // Replaces the board list by the lines of a board string.
    void FillBoard(const QString &board);
    // Replaces the board list by a FEN's piece placement. A FEN with faults
    // is reported in a message box and changes nothing; returns whether the
    // list was replaced.
    bool UseFen(const QString &fen);

    void baClick();
    void bdClick();

    // Ok: a FEN typed into the FEN field that differs from the board list is
    // applied first; one with faults is shown, and the dialog closes with the
    // list as it is only when the user says so.
    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void bayChange();
    void bClick();
    void SetLines(const QList<EditorCore::BoardLine> &lines);
    QList<EditorCore::BoardLine> Lines() const;
    void BoardChanged();

    AnswerKind Kind = AnswerColour;
    QString PreparedAnswer;
    QLineEdit *q;
    QLineEdit *at;
    QComboBox *ayn;
    QComboBox *abw;
    QListWidget *b;
    QComboBox *bat;
    QComboBox *bax;
    QComboBox *bay;
    QPushButton *ba;
    QPushButton *bd;
    QLineEdit *fen;
    QPushButton *bf;
    QLabel *ci;
};
