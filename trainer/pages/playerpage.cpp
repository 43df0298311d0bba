#include "playerpage.h"

#include "language.h"
#include "messagedialog.h"
#include "pagecontrols.h"
#include "pagetexts.h"
#include "textcodec.h"
#include "textkeys.h"
#include "widgets.h"

#include <QComboBox>

using namespace MainWindowPages;

PlayerPage::PlayerPage(PictureBook *pictures, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(PagePlayer);
    // The title picture is seldom seen after the login and is drawn each time.
    Title = new TitlePicture(pictures, QStringLiteral(":/images/title.svg"), this);
    PlaceBackground(Title, *this);

    QFont selectFont = DialogFont();
    selectFont.setPixelSize(24);
    selectFont.setBold(true);
    RxLabel *select = MakeLabel(this, "L_PlayerSelect", QRect(4, 276, 477, 29), selectFont,
                                Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Login: Select Player"));
    select->SetShadow(QColor(192, 192, 192));

    const QFont buttonFont = ArialPixels(11);
    B_addPlayer
        = MakeSpeedButton(this, "B_addPlayer", QRect(4, 316, 101, 37), QStringLiteral("Add Player"), buttonFont);
    B_removePlayer = MakeSpeedButton(this, "B_removePlayer", QRect(108, 316, 101, 37), QStringLiteral("Remove Player"),
                                     buttonFont);
    B_changePwd
        = MakeSpeedButton(this, "B_changePwd", QRect(212, 316, 101, 37), QStringLiteral("Change Password"), buttonFont);
    CB_Player = new QComboBox(this);
    CB_Player->setObjectName(QStringLiteral("CB_Player"));
    CB_Player->setGeometry(316, 316, 113, 32);
    CB_Player->setFont(ArialPixels(21));
    CB_Player->setEditable(false);
    B_Start
        = MakeSpeedButton(this, "B_Start", QRect(436, 316, 101, 37), QStringLiteral("Start"), ArialPixels(11, true));

    // The list is labelled by the label above it (on Linux a screen reader
    // reads the label with the list's item, elsewhere as its name). The login comes first
    // in the focus order, the accounts after it.
    select->setBuddy(CB_Player);

    setTabOrder(CB_Player, B_Start);
    setTabOrder(B_Start, B_addPlayer);
    setTabOrder(B_addPlayer, B_removePlayer);
    setTabOrder(B_removePlayer, B_changePwd);

    connect(B_addPlayer, &QToolButton::clicked, this, &PlayerPage::AddClicked);
    connect(B_removePlayer, &QToolButton::clicked, this, &PlayerPage::RemoveClicked);
    connect(B_changePwd, &QToolButton::clicked, this, &PlayerPage::ChangePasswordClicked);
    connect(B_Start, &QToolButton::clicked, this, &PlayerPage::StartClicked);
}

void PlayerPage::SetSubtitle(const QString &subtitle)
{
    Title->SetSubtitle(subtitle);
}

void PlayerPage::SetPlayers(const QStringList &players)
{
    CB_Player->clear();
    CB_Player->addItems(players);
    CB_Player->setCurrentIndex(CB_Player->count() > 0 ? 0 : -1);
}

QStringList PlayerPage::Players() const
{
    QStringList players;
    players.reserve(CB_Player->count());
    for (int i = 0; i < CB_Player->count(); ++i)
        players << CB_Player->itemText(i);
    return players;
}

void PlayerPage::ChoosePlayer(const QString &name)
{
    int chosen = -1;
    for (int i = 0; i < CB_Player->count(); ++i) {
        if (TextCodec::AsciiEqualsIgnoreCase(CB_Player->itemText(i), name))
            chosen = i;
    }
    CB_Player->setCurrentIndex(chosen);
}

bool PlayerPage::PlayerChosen() const
{
    return CB_Player->currentIndex() >= 0;
}

QString PlayerPage::ChosenPlayer() const
{
    return CB_Player->currentText();
}

void PlayerPage::ApplyTexts(const Language &language)
{
    MainWindowPages::ApplyCaptions(*this, language);
    SetSubtitle(language.Core(TextKeys::Text::Subtitle));
}
