#pragma once

#include <QDialog>

class Language;
class QLabel;
class QLineEdit;
class QPushButton;

// The account dialogs of the Player page. Each is modal, has a fixed size, opens
// in the middle of the screen and takes its texts from section "Core" of the
// language when it is made; create one per use. OKBtn (the default button)
// closes with QDialog::Accepted, CancelBtn, Escape and the close box with
// QDialog::Rejected. Password fields show a '*' per typed character. The
// controls are private; each carries its component name as its objectName.

// Add Player: user name (at most 30 characters) and the new password twice.
class TAddPlayerDlg : public QDialog
{
    Q_OBJECT

public:
    explicit TAddPlayerDlg(const Language &language, QWidget *parent = nullptr);

    QString UserName() const;
    QString NewPassword1() const;
    QString NewPassword2() const;

private:
    QLabel *L_username;
    QLineEdit *user;
    QLabel *L_NewPass1;
    QLineEdit *newPass1;
    QLabel *L_NewPass2;
    QLineEdit *newPass2;
    QPushButton *OKBtn;
    QPushButton *CancelBtn;
};

// The password asked at login and before a player is removed.
class TPasswordDlg : public QDialog
{
    Q_OBJECT

public:
    // At login the prompt reads "Enter password"; before a removal "Enter password:".
    enum Purpose { Login, Remove };
    TPasswordDlg(const Language &language, Purpose purpose, QWidget *parent = nullptr);

    QString Text() const;

private:
    QLabel *Label1;
    QLineEdit *Password;
    QPushButton *OKBtn;
    QPushButton *CancelBtn;
};

// Change Password: the old password and the new one twice.
class TPasswordChg : public QDialog
{
    Q_OBJECT

public:
    explicit TPasswordChg(const Language &language, QWidget *parent = nullptr);

    // For a player without a password: oldPass is disabled and grey (128, 128,
    // 128), and the input focus starts in newPass1.
    void DisableOldPassword();

    QString OldPassword() const;
    QString NewPassword1() const;
    QString NewPassword2() const;

private:
    QLabel *L_oldPass;
    QLineEdit *oldPass;
    QLabel *L_NewPass1;
    QLineEdit *newPass1;
    QLabel *L_NewPass2;
    QLineEdit *newPass2;
    QPushButton *OKBtn;
    QPushButton *CancelBtn;
};
