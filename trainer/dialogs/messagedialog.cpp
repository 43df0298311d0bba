#include "messagedialog.h"

#include "language.h"
#include "textkeys.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {

QPushButton *MakeButton(QWidget *parent, const char *name, const QRect &place)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(place);
    button->hide();
    return button;
}

// Texts use a carriage return (alone, or paired with a line feed) as a line
// break; the label breaks at line feeds only.
QString WithLineFeeds(QString text)
{
    text.replace(QLatin1String("\n\r"), QLatin1String("\n"));
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

QFont DialogFont()
{
    // Where the classic Windows face is missing, Arial stands in: asked for an
    // unknown name, the system would pick some other default face instead.
    const QString classic = QStringLiteral("MS Sans Serif");
    QFont font(QFontDatabase::families().contains(classic, Qt::CaseInsensitive) ? classic : QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

void CentreOnScreen(QWidget *window)
{
    QScreen *screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

TmyMessageDlg::TmyMessageDlg(QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                  | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("myMessageDlg"));
    setWindowTitle(QStringLiteral("Varnel"));
    setFont(DialogFont());
    setFixedSize(383, 120);

    msg = new QLabel(this);
    msg->setObjectName(QStringLiteral("msg"));
    msg->setGeometry(9, 8, 366, 65);
    msg->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    msg->setWordWrap(true);
    msg->setTextFormat(Qt::PlainText);

    yes = MakeButton(this, "yes", QRect(22, 88, 92, 25));
    ok = MakeButton(this, "ok", QRect(147, 88, 92, 25));
    no = MakeButton(this, "no", QRect(271, 88, 88, 25));
    connect(yes, &QPushButton::clicked, this, [this] { done(MessageResultYes); });
    connect(no, &QPushButton::clicked, this, [this] { done(MessageResultNo); });

    CentreOnScreen(this);
}

void TmyMessageDlg::Configure(const Language &language, const QString &text, MessageKind kind)
{
    msg->setText(WithLineFeeds(text));
    // A screen reader reads the focused button with the dialog's message.
    setAccessibleDescription(msg->text());
    for (QPushButton *button : {yes, ok, no})
        button->setAccessibleDescription(msg->text());
    disconnect(ok, &QPushButton::clicked, this, nullptr);
    yes->hide();
    ok->hide();
    no->hide();
    yes->setDefault(false);
    ok->setDefault(false);

    if (kind == MessageConfirmation) {
        yes->setText(language.Core(TextKeys::Text::BtnYes));
        no->setText(language.Core(TextKeys::Text::BtnNo));
        yes->show();
        no->show();
        yes->setDefault(true);
        yes->setFocus();
        EscapeResult = MessageResultNo;
    } else if (kind == MessageInformation) {
        ok->setText(language.Core(TextKeys::Text::Ok));
        ok->show();
        ok->setDefault(true);
        ok->setFocus();
        connect(ok, &QPushButton::clicked, this, [this] { done(MessageResultOk); });
        EscapeResult = MessageResultCancel;
    } else {
        ok->setText(language.Core(TextKeys::Text::Cancel));
        ok->show();
        ok->setFocus();
        connect(ok, &QPushButton::clicked, this, [this] { done(MessageResultCancel); });
        EscapeResult = MessageResultCancel;
    }
}

void TmyMessageDlg::reject()
{
    // The close box (and anything else that rejects) means cancel in every kind.
    done(MessageResultCancel);
}

void TmyMessageDlg::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        done(EscapeResult);
        return;
    }
    QDialog::keyPressEvent(event);
}

void TmyMessageDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    CentreOnScreen(this);
}

MessageResult ShowMessageDialog(QWidget *owner, const Language &language, const QString &text, MessageKind kind)
{
    TmyMessageDlg dialog(owner);
    dialog.setWindowTitle(QStringLiteral("Varnel"));
    dialog.Configure(language, text, kind);
    return MessageResult(dialog.exec());
}
