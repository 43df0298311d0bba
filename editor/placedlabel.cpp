#include "placedlabel.h"

#include <QLabel>

QLabel *PlacedLabel(QWidget *parent, const QString &text, int left, int top, QWidget *buddy)
{
    auto *label = new QLabel(text, parent);
    label->move(left, top);
    label->setBuddy(buddy);
    return label;
}
