#pragma once

#include <QWidget>

class PictureBook;

// The reference page ("im"): a heading, two paragraphs, a portrait and a link,
// whose click is LinkClicked. Its texts are captions that language files may
// replace.
class ReferencePage : public QWidget
{
    Q_OBJECT
public:
    ReferencePage(PictureBook *pictures, QWidget *parent);

signals:
    void LinkClicked();
};
