#include "pagecontrols.h"

#include "widgets.h"

namespace MainWindowPages {

RxLabel *MakeLabel(QWidget *parent, const char *name, QRect place, const QFont &font, Qt::Alignment alignment,
                   const QString &caption)
{
    auto *label = new RxLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(place);
    label->setFont(font);
    label->setAlignment(alignment);
    label->setText(caption);
    return label;
}

RxLabel *MakeAutoLabel(QWidget *parent, const char *name, QPoint place, const QFont &font, const QString &caption)
{
    RxLabel *label = MakeLabel(parent, name, QRect(place, QSize(1, 1)), font, Qt::AlignLeft | Qt::AlignTop, caption);
    label->setWordWrap(false);
    label->adjustSize();
    label->setProperty("autoSize", true);
    return label;
}

SpeedButton *MakeSpeedButton(QWidget *parent, const char *name, QRect place, const QString &caption, const QFont &font)
{
    auto *button = new SpeedButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(place);
    button->setFont(font);
    button->setText(caption);
    QPalette p = button->palette();
    p.setColor(QPalette::ButtonText, Qt::white);
    button->setPalette(p);
    return button;
}

void PlaceBackground(Picture *background, const QWidget &page)
{
    background->setObjectName(QStringLiteral("bg_") + page.objectName().toLower());
    background->setGeometry(0, 0, ClientWidth, PageHeight);
    background->lower();
}

} // namespace MainWindowPages
