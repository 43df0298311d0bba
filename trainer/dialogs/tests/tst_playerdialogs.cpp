#include "language.h"
#include "namedchild.h"
#include "messagedialog.h"
#include "playerdialogs.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// Runs action on the modal dialog once it is open.
void WhenModalOpens(std::function<void(QWidget *)> action)
{
    QTimer::singleShot(0, [action] {
        QWidget *dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        action(dialog);
    });
}

// A key as the user presses it: it goes to the widget with the focus.
void Press(QWidget *dialog, Qt::Key key)
{
    QWidget *target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
    QTest::keyClick(target, key);
}

QStringList VisibleButtons(QWidget *dialog)
{
    QStringList shown;
    for (const char *name : {"yes", "ok", "no"}) {
        auto *button = dialog->findChild<QPushButton *>(name);
        if (button && button->isVisibleTo(dialog))
            shown << QString::fromLatin1(name) + '=' + button->text();
    }
    return shown;
}

} // namespace

class TestPlayerDialogs : public QObject
{
    Q_OBJECT

private slots:
    void messageDialogLayout();
    void messageDialogAnswers_data();
    void messageDialogAnswers();
    void messageDialogTranslatedAndLineBreaks();
    void addPlayerDialog();
    void addPlayerDialogKeys_data();
    void addPlayerDialogKeys();
    void passwordDialogPrompts();
    void changePasswordWithoutOldPassword();
};

void TestPlayerDialogs::messageDialogLayout()
{
    TmyMessageDlg dialog;
    QCOMPARE(dialog.size(), QSize(383, 120));
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    QCOMPARE(NamedChild<QLabel>(&dialog, "msg")->geometry(), QRect(9, 8, 366, 65));
    QVERIFY(NamedChild<QLabel>(&dialog, "msg")->wordWrap());
    QCOMPARE(NamedChild<QPushButton>(&dialog, "yes")->geometry(), QRect(22, 88, 92, 25));
    QCOMPARE(NamedChild<QPushButton>(&dialog, "ok")->geometry(), QRect(147, 88, 92, 25));
    QCOMPARE(NamedChild<QPushButton>(&dialog, "no")->geometry(), QRect(271, 88, 88, 25));
    QVERIFY(VisibleButtons(&dialog).isEmpty());
    QCOMPARE(dialog.font().pixelSize(), 11);
}

void TestPlayerDialogs::messageDialogAnswers_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<int>("result");

    const QStringList error{"ok=Cancel"};
    const QStringList information{"ok=Ok"};
    const QStringList confirmation{"yes=Btn_Yes", "no=Btn_No"};
    QTest::newRow("error: button") << 1 << "click ok" << error << 2;
    QTest::newRow("error: Escape") << 1 << "Escape" << error << 2;
    QTest::newRow("error: Enter") << 1 << "Enter" << error << 2;
    QTest::newRow("error: close box") << 1 << "close" << error << 2;
    QTest::newRow("information: button") << 2 << "click ok" << information << 1;
    QTest::newRow("information: Enter") << 2 << "Enter" << information << 1;
    QTest::newRow("information: close box is cancel") << 2 << "close" << information << 2;
    QTest::newRow("confirmation: yes") << 3 << "click yes" << confirmation << 6;
    QTest::newRow("confirmation: no") << 3 << "click no" << confirmation << 7;
    QTest::newRow("confirmation: Enter is yes") << 3 << "Enter" << confirmation << 6;
    QTest::newRow("confirmation: Escape is no") << 3 << "Escape" << confirmation << 7;
    QTest::newRow("confirmation: close box is cancel") << 3 << "close" << confirmation << 2;
}

void TestPlayerDialogs::messageDialogAnswers()
{
    QFETCH(int, kind);
    QFETCH(QString, action);
    QFETCH(QStringList, buttons);
    QFETCH(int, result);

    QStringList shown;
    QString title;
    WhenModalOpens([&](QWidget *dialog) {
        shown = VisibleButtons(dialog);
        title = dialog->windowTitle();
        if (action == "Enter")
            Press(dialog, Qt::Key_Return);
        else if (action == "Escape")
            Press(dialog, Qt::Key_Escape);
        else if (action == "close")
            dialog->close();
        else
            QTest::mouseClick(dialog->findChild<QPushButton *>(action.mid(6)), Qt::LeftButton);
    });
    const Language language;
    QCOMPARE(int(ShowMessageDialog(nullptr, language, "Really delete Player ?\rAnna", MessageKind(kind))), result);
    QCOMPARE(shown, buttons);
    QCOMPARE(title, QStringLiteral("Varnel"));
}

void TestPlayerDialogs::messageDialogTranslatedAndLineBreaks()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("mox.lng.de");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Core]\r\nBtn_Yes=Ja\r\nBtn_No=Nein\r\nCancel=\r\n");
    file.close();
    Language language;
    language.Open(path);

    TmyMessageDlg dialog;
    dialog.Configure(language, QString::fromLatin1("Spieler wirklich l\xf6schen ?\rAnna"), MessageConfirmation);
    QCOMPARE(VisibleButtons(&dialog), (QStringList{"yes=Ja", "no=Nein"}));
    QCOMPARE(NamedChild<QLabel>(&dialog, "msg")->text(), QString::fromLatin1("Spieler wirklich l\xf6schen ?\nAnna"));
    dialog.Configure(language, "a\n\rb\r\nc", MessageError);
    QCOMPARE(VisibleButtons(&dialog), QStringList{"ok="});
    QCOMPARE(NamedChild<QLabel>(&dialog, "msg")->text(), QStringLiteral("a\nb\nc"));
}

void TestPlayerDialogs::addPlayerDialog()
{
    const Language language;
    TAddPlayerDlg dialog(language);
    QCOMPARE(dialog.size(), QSize(278, 137));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Add Player"));
    QCOMPARE(NamedChild<QLabel>(&dialog, "L_username")->text(), QStringLiteral("user name:"));
    QCOMPARE(NamedChild<QLabel>(&dialog, "L_NewPass2")->text(), QStringLiteral("repeat new password:"));
    QCOMPARE(NamedChild<QPushButton>(&dialog, "OKBtn")->text(), QStringLiteral("Ok"));
    QVERIFY(NamedChild<QLabel>(&dialog, "L_username")->alignment() & Qt::AlignRight);
    QVERIFY(NamedChild<QLabel>(&dialog, "L_username")->geometry().right()
            < NamedChild<QLineEdit>(&dialog, "user")->geometry().left());

    dialog.show();
    QTest::keyClicks(NamedChild<QLineEdit>(&dialog, "user"), QString(35, 'n'));
    QCOMPARE(dialog.UserName(), QString(30, 'n'));
    QTest::keyClicks(NamedChild<QLineEdit>(&dialog, "newPass1"), "abc");
    QCOMPARE(dialog.NewPassword1(), QStringLiteral("abc"));
    QCOMPARE(NamedChild<QLineEdit>(&dialog, "newPass1")->displayText(), QStringLiteral("***"));
}

void TestPlayerDialogs::addPlayerDialogKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    QTest::newRow("Enter is OK") << int(Qt::Key_Return) << int(QDialog::Accepted);
    QTest::newRow("Escape is Cancel") << int(Qt::Key_Escape) << int(QDialog::Rejected);
}

void TestPlayerDialogs::addPlayerDialogKeys()
{
    QFETCH(int, key);
    QFETCH(int, result);
    const Language language;
    TAddPlayerDlg dialog(language);
    WhenModalOpens([key](QWidget *open) {
        QTest::keyClicks(open->focusWidget(), "Anna");
        Press(open, Qt::Key(key));
    });
    QCOMPARE(dialog.exec(), result);
    QCOMPARE(dialog.UserName(), QStringLiteral("Anna"));
}

void TestPlayerDialogs::passwordDialogPrompts()
{
    const Language language;
    TPasswordDlg login(language, TPasswordDlg::Login);
    TPasswordDlg remove(language, TPasswordDlg::Remove);
    QCOMPARE(login.size(), QSize(233, 93));
    QCOMPARE(login.windowTitle(), QStringLiteral("Enter password"));
    QCOMPARE(NamedChild<QLabel>(&login, "Label1")->text(), QStringLiteral("Enter password"));
    QCOMPARE(NamedChild<QLabel>(&remove, "Label1")->text(), QStringLiteral("Enter password:"));
    QVERIFY(NamedChild<QLabel>(&login, "Label1")->geometry().bottom()
            < NamedChild<QLineEdit>(&login, "Password")->geometry().top());
    QCOMPARE(NamedChild<QLineEdit>(&login, "Password")->echoMode(), QLineEdit::Password);
}

void TestPlayerDialogs::changePasswordWithoutOldPassword()
{
    const Language language;
    TPasswordChg dialog(language);
    QCOMPARE(dialog.size(), QSize(264, 137));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Change password"));
    QCOMPARE(NamedChild<QLabel>(&dialog, "L_oldPass")->text(), QStringLiteral("old password:"));
    dialog.DisableOldPassword();
    WhenModalOpens([](QWidget *open) {
        QTest::keyClicks(open->focusWidget(), "new");
        Press(open, Qt::Key_Return);
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QVERIFY(!NamedChild<QLineEdit>(&dialog, "oldPass")->isEnabled());
    QCOMPARE(NamedChild<QLineEdit>(&dialog, "oldPass")->palette().color(QPalette::Base), QColor(128, 128, 128));
    QCOMPARE(dialog.NewPassword1(), QStringLiteral("new"));
    QCOMPARE(dialog.OldPassword(), QString());
}

QTEST_MAIN(TestPlayerDialogs)
#include "tst_playerdialogs.moc"
