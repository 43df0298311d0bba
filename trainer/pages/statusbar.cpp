#include "statusbar.h"

#include "pagecontrols.h"
#include "widgets.h"

using namespace MainWindowPages;

StatusBar::StatusBar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Panel1"));
    setGeometry(0, PageHeight, ClientWidth, StatusBarHeight);

    const QFont bold = ArialPixels(11, true);
    P_cPlayer = new Panel(this);
    P_cPlayer->setObjectName(QStringLiteral("P_cPlayer"));
    P_cPlayer->setGeometry(0, 0, 144, StatusBarHeight);
    P_cPlayer->SetCaption(QStringLiteral(" Current Player: "));
    L_cPlayer = new ClickLabel(P_cPlayer);
    L_cPlayer->setObjectName(QStringLiteral("L_cPlayer"));
    L_cPlayer->setGeometry(P_cPlayer->contentsRect().adjusted(0, 0, -2, 0));
    L_cPlayer->setFont(bold);
    L_cPlayer->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    P_cPoints = new Panel(this);
    P_cPoints->setObjectName(QStringLiteral("P_cPoints"));
    P_cPoints->setGeometry(144, 0, 144, StatusBarHeight);
    P_cPoints->SetCaption(QStringLiteral(" Points:"));
    L_cPoints = new ClickLabel(P_cPoints);
    L_cPoints->setObjectName(QStringLiteral("L_cPoints"));
    L_cPoints->setGeometry(P_cPoints->contentsRect().adjusted(0, 0, -2, 0));
    L_cPoints->setFont(bold);
    L_cPoints->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    connect(P_cPlayer, &Panel::clicked, this, &StatusBar::PlayerClicked);
    connect(L_cPlayer, &ClickLabel::clicked, this, &StatusBar::PlayerClicked);
    connect(P_cPoints, &Panel::clicked, this, &StatusBar::PointsClicked);
    connect(L_cPoints, &ClickLabel::clicked, this, &StatusBar::PointsClicked);
}

void StatusBar::ShowStatus(const QString &player, const QString &points)
{
    // The name stands right-aligned over its panel, whose caption stands at the
    // left: a long name is cut short of the caption.
    constexpr int CaptionGap = 4;
    L_cPlayer->ShowElided(player, L_cPlayer->x() + L_cPlayer->width() - P_cPlayer->CaptionRight() - CaptionGap);
    L_cPoints->setText(points);
}
