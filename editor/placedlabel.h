#pragma once

class QLabel;
class QString;
class QWidget;

// A label of the editor's windows: text (an "&" marks the access key) at
// left, top on parent, in its natural size, giving the focus to buddy.
QLabel *PlacedLabel(QWidget *parent, const QString &text, int left, int top, QWidget *buddy);
