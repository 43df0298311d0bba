#include "referencepage.h"

#include "pagecontrols.h"
#include "pagetexts.h"
#include "textkeys.h"
#include "widgets.h"

using namespace MainWindowPages;

ReferencePage::ReferencePage(PictureBook *pictures, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(PageIm);
    PlaceBackground(new Picture(pictures, QStringLiteral(":/images/background.svg"), PictureBook::KeepRendered, this),
                    *this);

    // The texts stand in TextKeys with the other captions; language files may replace them.
    auto caption = [](const char *name) {
        for (const TextKeys::Component &component : TextKeys::Components()) {
            if (component.Name == QLatin1String(name))
                return component.DefaultCaption;
        }
        return QString();
    };
    RxLabel *heading = MakeLabel(this, "L_IM0", QRect(4, 16, 533, 25), ArialPixels(16, true),
                                 Qt::AlignHCenter | Qt::AlignTop, caption("L_IM0"));
    heading->SetShadow(QColor(192, 192, 192));
    MakeLabel(this, "L_IM1", QRect(96, 56, 437, 121), ArialPixels(13), Qt::AlignLeft | Qt::AlignTop, caption("L_IM1"));
    MakeLabel(this, "L_IM2", QRect(12, 180, 517, 177), ArialPixels(13), Qt::AlignLeft | Qt::AlignTop, caption("L_IM2"));
    RxLabel *link = MakeLabel(this, "L_IM", QRect(364, 336, 167, 14), ArialPixels(11), Qt::AlignRight | Qt::AlignTop,
                              caption("L_IM"));
    QFont underlined = link->font();
    underlined.setUnderline(true);
    link->setFont(underlined);
    link->setCursor(Qt::PointingHandCursor);
    // Reached by Tab too, and followed with Space or Enter.
    link->setFocusPolicy(Qt::TabFocus);
    connect(link, &RxLabel::clicked, this, &ReferencePage::LinkClicked);
    // A seldom seen page: its portrait costs no memory while it is hidden.
    auto *portrait = new Picture(pictures, QStringLiteral(":/images/portrait.svg"), PictureBook::DrawEachTime, this);
    portrait->setObjectName(QStringLiteral("Image1"));
    portrait->setGeometry(12, 60, 75, 100);
}

void ReferencePage::ApplyTexts(const Language &language)
{
    MainWindowPages::ApplyCaptions(*this, language);
}
