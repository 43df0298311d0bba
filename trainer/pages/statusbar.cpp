#include "statusbar.h"

#include "pagecontrols.h"
#include "pagetexts.h"
#include "widgets.h"

#include <QLabel>

using namespace MainWindowPages;

StatusBar::StatusBar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Panel1"));
    setGeometry(0, PageHeight, ClientWidth, StatusBarHeight);

    P_cPlayer = MakePanel("P_cPlayer", 0, QStringLiteral(" Current Player: "));
    L_cPlayer = MakeValueLabel(P_cPlayer, "L_cPlayer");
    P_cPoints = MakePanel("P_cPoints", 144, QStringLiteral(" Points:"));
    L_cPoints = MakeValueLabel(P_cPoints, "L_cPoints");

    // The rest of the bar, right of the two panels.
    L_saving = new QLabel(this);
    L_saving->setObjectName(QStringLiteral("L_saving"));
    L_saving->setGeometry(2 * 144 + 4, 0, ClientWidth - 2 * 144 - 8, StatusBarHeight);
    L_saving->setFont(ArialPixels(11, true));
    L_saving->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    connect(P_cPlayer, &Panel::clicked, this, &StatusBar::PlayerClicked);
    connect(L_cPlayer, &ClickLabel::clicked, this, &StatusBar::PlayerClicked);
    connect(P_cPoints, &Panel::clicked, this, &StatusBar::PointsClicked);
    connect(L_cPoints, &ClickLabel::clicked, this, &StatusBar::PointsClicked);
}

Panel *StatusBar::MakePanel(const char *name, int left, const QString &caption)
{
    auto *panel = new Panel(this);
    panel->setObjectName(QLatin1String(name));
    panel->setGeometry(left, 0, 144, StatusBarHeight);
    panel->SetCaption(caption);
    return panel;
}

ClickLabel *StatusBar::MakeValueLabel(Panel *panel, const char *name)
{
    // Right-aligned in the panel, clear of its right edge; the caption stands at the left.
    auto *label = new ClickLabel(panel);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(panel->contentsRect().adjusted(0, 0, -2, 0));
    label->setFont(ArialPixels(11, true));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

void StatusBar::ShowSaving(const QString &text, const QString &detail)
{
    L_saving->setText(L_saving->fontMetrics().elidedText(text, Qt::ElideRight, L_saving->width()));
    L_saving->setToolTip(detail);
    L_saving->setAccessibleDescription(detail);
}

void StatusBar::ShowStatus(const QString &player, const QString &points)
{
    // The name stands right-aligned over its panel, whose caption stands at the
    // left: a long name is cut short of the caption.
    constexpr int CaptionGap = 4;
    ShownPlayer = player;
    L_cPlayer->ShowElided(player, L_cPlayer->x() + L_cPlayer->width() - P_cPlayer->CaptionRight() - CaptionGap);
    L_cPoints->setText(points);
}

QString StatusBar::Said() const
{
    QString said = P_cPlayer->Caption().simplified() + QLatin1Char(' ') + ShownPlayer;
    if (!L_cPoints->text().isEmpty())
        said += QStringLiteral(". ") + P_cPoints->Caption().simplified() + QLatin1Char(' ') + L_cPoints->text();
    return said;
}

void StatusBar::ApplyTexts(const Language &language)
{
    MainWindowPages::ApplyCaptions(*this, language);
}
