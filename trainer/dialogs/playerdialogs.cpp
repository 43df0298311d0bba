#include "playerdialogs.h"

#include "accounts.h"
#include "language.h"
#include "messagedialog.h"
#include "textkeys.h"

#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>

namespace {

// Password fields mask with '*' on every platform; most styles draw a bullet.
class AsteriskStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

constexpr Qt::WindowFlags DialogFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
    | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

void SetUpDialog(QDialog *dialog, const char *name, int width, int height)
{
    dialog->setObjectName(QLatin1String(name));
    dialog->setModal(true);
    dialog->setFont(DialogFont());
    dialog->setFixedSize(width, height);
}

QLabel *MakeLabel(QWidget *parent, const char *name, const QRect &place, Qt::Alignment alignment)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(place);
    label->setAlignment(alignment);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLineEdit *MakeEdit(QWidget *parent, const char *name, const QRect &place, bool password)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(place);
    if (password)
        edit->setEchoMode(QLineEdit::Password);
    return edit;
}

// Made after the fields, so that it outlives them when the dialog's children
// are deleted in order.
void MaskWithAsterisks(QDialog *dialog, std::initializer_list<QLineEdit *> edits)
{
    auto *style = new AsteriskStyle;
    style->setParent(dialog);
    for (QLineEdit *edit : edits)
        edit->setStyle(style);
}

void MakeButtons(QDialog *dialog, const Language &language, const QPoint &okPlace, QPushButton *&okBtn,
                 QPushButton *&cancelBtn)
{
    okBtn = new QPushButton(language.Core(TextKeys::Text::Ok), dialog);
    okBtn->setObjectName(QStringLiteral("OKBtn"));
    okBtn->setGeometry(okPlace.x(), okPlace.y(), 75, 25);
    okBtn->setDefault(true);
    cancelBtn = new QPushButton(language.Core(TextKeys::Text::Cancel), dialog);
    cancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    cancelBtn->setGeometry(okPlace.x() + 81, okPlace.y(), 75, 25);
    QObject::connect(okBtn, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancelBtn, &QPushButton::clicked, dialog, &QDialog::reject);
}

QString WithColon(const Language &language, const QString &key)
{
    return language.Core(key) + QLatin1Char(':');
}

constexpr Qt::Alignment BesideField = Qt::AlignRight | Qt::AlignVCenter;

} // namespace

TAddPlayerDlg::TAddPlayerDlg(const Language &language, QWidget *parent)
    : QDialog(parent, DialogFlags)
{
    SetUpDialog(this, "AddPlayerDlg", 278, 137);
    setWindowTitle(language.Core(TextKeys::Text::AddPlayer));

    L_username = MakeLabel(this, "L_username", QRect(4, 12, 128, 21), BesideField);
    user = MakeEdit(this, "user", QRect(136, 12, 134, 21), false);
    user->setMaxLength(Accounts::MaxNameLength);
    L_NewPass1 = MakeLabel(this, "L_NewPass1", QRect(4, 40, 128, 21), BesideField);
    newPass1 = MakeEdit(this, "newPass1", QRect(136, 40, 134, 21), true);
    L_NewPass2 = MakeLabel(this, "L_NewPass2", QRect(4, 68, 128, 21), BesideField);
    newPass2 = MakeEdit(this, "newPass2", QRect(136, 68, 134, 21), true);
    MaskWithAsterisks(this, {newPass1, newPass2});
    MakeButtons(this, language, QPoint(114, 104), OKBtn, CancelBtn);

    // Each field is named by its label.
    L_username->setBuddy(user);
    L_NewPass1->setBuddy(newPass1);
    L_NewPass2->setBuddy(newPass2);
    L_username->setText(WithColon(language, TextKeys::Text::UserName));
    L_NewPass1->setText(WithColon(language, TextKeys::Text::NewPassword));
    L_NewPass2->setText(WithColon(language, TextKeys::Text::RepeatNewPassword));
    user->setFocus();
    CentreOnScreen(this);
}

QString TAddPlayerDlg::UserName() const
{
    return user->text();
}

QString TAddPlayerDlg::NewPassword1() const
{
    return newPass1->text();
}

QString TAddPlayerDlg::NewPassword2() const
{
    return newPass2->text();
}

TPasswordDlg::TPasswordDlg(const Language &language, Purpose purpose, QWidget *parent)
    : QDialog(parent, DialogFlags)
{
    SetUpDialog(this, "PasswordDlg", 233, 93);
    const QString prompt = language.Core(TextKeys::Text::EnterPassword);
    setWindowTitle(prompt);

    Label1 = MakeLabel(this, "Label1", QRect(8, 8, 217, 16), Qt::AlignLeft | Qt::AlignVCenter);
    Label1->setText(purpose == Remove ? prompt + QLatin1Char(':') : prompt);
    Password = MakeEdit(this, "Password", QRect(8, 26, 217, 21), true);
    Label1->setBuddy(Password);
    MaskWithAsterisks(this, {Password});
    MakeButtons(this, language, QPoint(69, 60), OKBtn, CancelBtn);
    Password->setFocus();
    CentreOnScreen(this);
}

QString TPasswordDlg::Text() const
{
    return Password->text();
}

TPasswordChg::TPasswordChg(const Language &language, QWidget *parent)
    : QDialog(parent, DialogFlags)
{
    SetUpDialog(this, "PasswordChg", 264, 137);
    setWindowTitle(language.Core(TextKeys::Text::ChangePassword));

    L_oldPass = MakeLabel(this, "L_oldPass", QRect(4, 12, 128, 21), BesideField);
    oldPass = MakeEdit(this, "oldPass", QRect(136, 12, 120, 21), true);
    L_NewPass1 = MakeLabel(this, "L_NewPass1", QRect(4, 40, 128, 21), BesideField);
    newPass1 = MakeEdit(this, "newPass1", QRect(136, 40, 120, 21), true);
    L_NewPass2 = MakeLabel(this, "L_NewPass2", QRect(4, 68, 128, 21), BesideField);
    newPass2 = MakeEdit(this, "newPass2", QRect(136, 68, 120, 21), true);
    MaskWithAsterisks(this, {oldPass, newPass1, newPass2});
    MakeButtons(this, language, QPoint(100, 104), OKBtn, CancelBtn);

    L_oldPass->setBuddy(oldPass);
    L_NewPass1->setBuddy(newPass1);
    L_NewPass2->setBuddy(newPass2);
    L_oldPass->setText(WithColon(language, TextKeys::Text::OldPassword));
    L_NewPass1->setText(WithColon(language, TextKeys::Text::NewPassword));
    L_NewPass2->setText(WithColon(language, TextKeys::Text::RepeatNewPassword));
    oldPass->setFocus();
    CentreOnScreen(this);
}

void TPasswordChg::DisableOldPassword()
{
    oldPass->setEnabled(false);
    QPalette grey = oldPass->palette();
    grey.setColor(QPalette::Base, QColor(128, 128, 128));
    oldPass->setPalette(grey);
    newPass1->setFocus();
}

QString TPasswordChg::OldPassword() const
{
    return oldPass->text();
}

QString TPasswordChg::NewPassword1() const
{
    return newPass1->text();
}

QString TPasswordChg::NewPassword2() const
{
    return newPass2->text();
}
