#pragma once

#include <QDialog>

class Language;
class QLabel;
class QPushButton;

// Message kinds of ShowMessageDialog.
enum MessageKind : int {
    MessageError = 1, // one button "Cancel"; Enter and Escape both answer it
    MessageInformation = 2, // one button "Ok", the default
    MessageConfirmation = 3, // "Btn_Yes" (default, Enter) and "Btn_No" (Escape)
};

// Results of ShowMessageDialog, numbered like the classic modal results.
enum MessageResult : int {
    MessageResultOk = 1,
    MessageResultCancel = 2,
    MessageResultYes = 6,
    MessageResultNo = 7,
};

// The trainer's message dialog: a word-wrapped centred text and up to three
// buttons, all hidden until Configure() shows the ones of a kind. Its result
// (QDialog::result()) is one of MessageResult; closing it by the close box
// gives MessageResultCancel whatever the kind.
class TmyMessageDlg : public QDialog
{
    Q_OBJECT

public:
    explicit TmyMessageDlg(QWidget *parent = nullptr);

    // Sets the text (a carriage return, alone or beside a line feed, breaks the
    // line) and shows the buttons of kind with their captions from section
    // "Core". A value outside the kinds is shown as an error.
    void Configure(const Language &language, const QString &text, MessageKind kind);

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // By their component names, which are also their objectNames.
    QLabel *msg;
    QPushButton *yes;
    QPushButton *ok;
    QPushButton *no;
    MessageResult EscapeResult = MessageResultCancel;
};

// Shows text in a modal TmyMessageDlg titled "Varnel" with the buttons of kind
// and returns the result.
MessageResult ShowMessageDialog(QWidget *owner, const Language &language, const QString &text, MessageKind kind);

// Places window in the middle of the screen it is on (of the primary screen
// when it is on none yet). The trainer's dialogs open this way.
void CentreOnScreen(QWidget *window);
// The dialogs' font: "MS Sans Serif" at 11 pixels where it is installed, else
// Arial, the face of the main window.
QFont DialogFont();
