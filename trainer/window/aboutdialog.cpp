#include "aboutdialog.h"

#include "language.h"
#include "messagedialog.h"
#include "textkeys.h"
#include "version.h"
#include "widgets.h"

#include <QPushButton>

namespace {

constexpr int BoxWidth = 543;
constexpr int BoxHeight = 365;
constexpr int BevelWidth = 2;
constexpr QSize PictureSize(535, 357);
// Where a label's text must end: the picture's right edge, less a margin.
constexpr int TextRight = 527;

// Shows text in a label of the design, which gives only its left and top: the
// label takes the width the text needs, and wraps only a text too wide for
// the picture.
void ShowText(RxLabel *label, const QString &text)
{
    label->setWordWrap(false);
    label->setText(text);
    label->adjustSize();
    const int room = TextRight - label->x();
    if (label->width() > room) {
        label->setWordWrap(true);
        label->resize(room, label->heightForWidth(room));
    }
}

RxLabel *MakeLabel(QWidget *parent, const char *name, QPoint place, const QFont &font, const QString &text)
{
    auto *label = new RxLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(font);
    label->move(place);
    ShowText(label, text);
    return label;
}

} // namespace

TAboutDlg::TAboutDlg(const Language &language, const QString &versionText, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("AboutDlg"));
    setModal(true);
    setFixedSize(BoxWidth, BoxHeight);

    Panel1 = new Panel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setLineWidth(BevelWidth);
    Panel1->setGeometry(0, 0, BoxWidth, BoxHeight);

    // Seldom shown: drawn from its SVG at each paint, kept nowhere.
    Pictures = new PictureBook(this);
    Image1 = new Picture(Pictures, QStringLiteral(":/images/about.svg"), PictureBook::DrawEachTime, Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(
        QRect(QPoint((BoxWidth - PictureSize.width()) / 2, (BoxHeight - PictureSize.height()) / 2), PictureSize));

    VersionLabel
        = MakeLabel(Panel1, "VersionLabel", QPoint(128, 56), ArialPixels(11), QStringLiteral("Version ") + versionText);
    RxLabel4 = MakeLabel(Panel1, "RxLabel4", QPoint(12, 268), ArialPixels(13, true), QStringLiteral("Creative Staff"));
    RxLabel2 = MakeLabel(Panel1, "RxLabel2", QPoint(12, 288), ArialPixels(13), QStringLiteral("The Varnel developers"));
    RxLabel3 = MakeLabel(Panel1, "RxLabel3", QPoint(13, 340), ArialPixels(9),
                         QStringLiteral("Varnel %1, made with Qt for chess players who train without a board.")
                             .arg(QLatin1String(Version::Short)));

    lang_head = MakeLabel(Panel1, "lang_head", QPoint(180, 268), ArialPixels(13, true), QString());
    lang_name = MakeLabel(Panel1, "lang_name", QPoint(180, 288), ArialPixels(13), QString());
    const QString translator = language.Lookup(TextKeys::LangKey::Translator, TextKeys::Lang);
    // Lookup gives the key back when there is no such entry, and without a
    // language file.
    const bool credited = translator != TextKeys::LangKey::Translator;
    if (credited) {
        ShowText(lang_head,
                 language.Lookup(TextKeys::LangKey::Name, TextKeys::Lang) + QLatin1Char(' ')
                     + language.Core(TextKeys::Text::Translation));
        ShowText(lang_name, translator);
    }
    lang_head->setVisible(credited);
    lang_name->setVisible(credited);

    BitBtn1 = new QPushButton(language.Core(TextKeys::Text::Ok), Panel1);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setFont(DialogFont());
    BitBtn1->setGeometry(452, 320, 75, 25);
    BitBtn1->setDefault(true);
    // Escape rejects a QDialog by itself; the one button answers both keys.
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    CentreOnScreen(this);
}
